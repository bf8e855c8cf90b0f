// The two choices that the main menu offers about the next campaign level: which chapter, and whether a harder level.
#pragma once

#include "combat/campaign/ChapterConfig.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::menus {

// One option of a pick: the level's picture and what it pays. A harder level is opened by a video.
class PickOptionButton : public ui::Widget<PickOptionButton> {
public:
    // A rewarded option is taken by a video; any other shows `faceKey` where the video's button would be.
    static PickOptionButton& Create(ui::Parent parent, std::string_view name, const std::string& payIcon, bool rewarded,
                                    std::string_view faceKey = {});

    void Init(const combat::LevelConfig& level, const std::string& reward, std::function<void()> click);
    void RemoveAllListeners();
    // A chapter's option also names its weather and shows its target; a level's shows only its picture and pay.
    void ShowLevelOnly() { levelOnly = true; }

    Ref<ui::Text> multiplierText;  // on the harder option

private:
    void OnClick();

    Ref<ui::Button> button;
    Ref<core::RewardedButton> rvButton;
    Ref<ui::Image> levelImage;
    Ref<ui::Image> targetIcon;
    Ref<ui::Text> rewardText;
    Ref<ui::Text> environmentText;
    Ref<Object> selectedFeedback;
    std::function<void()> onClick;
    bool levelOnly = false;
};

// What both picks share: the way out once an option is chosen.
template <class Self>
class PickPopup : public ui::Widget<Self> {
public:
    void Hide() { this->GetObject().SetActive(false); }

protected:
    // The chosen option shows a moment; then the pop-up shrinks away and says that it has closed.
    Routine Close();

    std::function<void()> closed;
};

// At the start of a chapter: the normal chapter or its alternative, each paying its chapter's gems.
class UI_ChapterSelection : public PickPopup<UI_ChapterSelection> {
public:
    static constexpr core::Stored::Value<int> Occurrence{"ChapterSelection_Occurrence"};

    static UI_ChapterSelection& Create(ui::Parent parent, std::string_view name);

    void Init(const combat::LevelConfig& defaultLevel, const combat::LevelConfig& alternateLevel, int defaultGems,
              int alternateGems, std::function<void()> onClosed);

private:
    void Choose(bool alternate, const combat::LevelConfig& level);

    Ref<PickOptionButton> normalChapterButton;
    Ref<PickOptionButton> alternateChapterButton;
};

// The normal level for free, or a harder one for a video that pays many times the coins.
class UI_LevelSelection : public PickPopup<UI_LevelSelection> {
public:
    static constexpr core::Stored::Value<int> Occurrence{"LevelSelection_Occurrence"};
    static constexpr auto Placement = "PickHardLevelRV";

    static UI_LevelSelection& Create(ui::Parent parent, std::string_view name);

    // The pick is stored as it is made, for the mission with this index: a video that bought the harder level goes
    // to disk with it.
    void Init(const combat::LevelConfig& normalLevel, const combat::LevelConfig& harderLevel, int mission,
              std::function<void()> onClosed);

private:
    void Choose(bool harder);

    int mission = 0;

    Ref<PickOptionButton> normalLevelButton;
    Ref<PickOptionButton> harderLevelButton;
};

}  // namespace varnock::menus
