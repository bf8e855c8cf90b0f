#pragma once

#include "core/ui/PanelView.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "menus/path/PlayerPathSystem.h"

namespace varnock::core {
class ObjectFlow;
}
namespace varnock::economy {
class ProductItem;
}

namespace varnock::menus {

// The main menu's badge of the player's path: level, experience and the next reward. A new badge counts up from what
// the last one showed, so a level-up is seen when the menu comes back after a win.
class PlayerLevelInfo : public ui::Widget<PlayerLevelInfo> {
public:
    static PlayerLevelInfo& Create(ui::Parent parent, std::string_view name);

    void UpdateUI();

private:
    static constexpr float SfxInterval = 0.1f;

    void OnFirstRun() override;
    void Begin();
    void Refresh(int level, int exp);
    Routine Progress(int level, int exp);
    void DrawBar(float value, bool silent);
    void DrawBadge(int level, int exp, bool silent);

    Ref<ui::Text> levelText;
    Ref<ui::Text> expText;
    Ref<ui::Box> expBar;
    Ref<ui::Image> rewardIconImage;
    Ref<Object> claimObject;
    Ref<ui::Button> playerPathButton;
    Ref<core::ObjectFlow> expFlow;

    int lastLevel = 1;
    int lastExp = 0;
    int targetExp = 0;
    double lastSfxTime = 0;
    bool started = false;
    RoutineHandle expProgress;
};

// One reward of a step, on one track. Pressing it takes the reward when it is there to be taken.
class PathRewardItem : public ui::Widget<PathRewardItem> {
public:
    enum class State { Locked, Available, Collected };

    static PathRewardItem& Create(ui::Parent parent, std::string_view name);

    void Init(const RewardModel& model, PathType type, State state, int level, bool isLevelEnough,
              std::function<void()> collect);
    std::function<void()> clickFailEvent;  // the pass that would open it

private:
    void OnPressed();
    void Collected();
    void Failed();
    void CollectWeapon();

    Ref<ui::Image> icon;
    Ref<ui::Text> infoText;
    Ref<Object> lockObject;
    Ref<Object> collectedObject;
    Ref<Object> claimBackground;

    State itemState = State::Locked;
    RewardModel model;
    PathType rewardPathType = PathType::Free;
    std::function<void()> collectCallback;
    bool isLevelEnough = false;
    int level = 0;
};

// One step: its level and its three rewards.
class PathStepItem : public ui::Widget<PathStepItem> {
public:
    static PathStepItem& Create(ui::Parent parent, std::string_view name);

    void Init(int index, bool pointed, bool premium, bool vip);
    void FillProgression(float fill, bool animated);
    void HideProgressionBar() { progressionLine->GetObject().SetActive(false); }

    std::array<Ref<PathRewardItem>, 3> cells;  // by PathType

private:
    Ref<ui::Text> levelText;
    Ref<ui::Box> activeBackground;
    Ref<Object> pointLine;
    Ref<ui::Box> progressionLine;
    Tween fill;
};

// The whole path, one row for each step, with the two passes for sale at the top.
class PlayerPathPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

private:
    void OnCreated() override;
    void InitRow(int index, bool animated);
    void FillFirstItem();
    void OnPassPurchase(economy::ProductItem& item, bool premium);
    void PulsePass(bool premium);
    Routine Focus();
    Routine FocusCheck();

    Ref<ui::Text> levelText;
    Ref<ui::Text> expText;
    Ref<economy::ProductItem> vipProduct;
    Ref<economy::ProductItem> premiumProduct;
    Ref<ui::Button> backButton;
    Ref<ui::Button> focusButton;
    Ref<ui::ScrollView> scrollView;
    Ref<ui::Rect> contentParent;
    Ref<ui::Rect> firstItem;
    Ref<Object> firstItemPoint;
    Ref<ui::Box> firstProgressionImage;

    std::vector<Ref<PathStepItem>> rows;
    Ref<ui::Rect> pointedItem;
    RoutineHandle focus;
    RoutineHandle focusCheck;
};

}  // namespace varnock::menus
