#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "menus/path/PlayerPathSystem.h"

namespace varnock::menus {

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
    static constexpr float Height = 300;
    static constexpr float Spacing = 16;     // between the rows of the page's list
    static constexpr float PointGlow = 320;  // around the medal of the player's level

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

}  // namespace varnock::menus
