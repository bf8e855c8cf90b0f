#pragma once

#include "core/state/Bounties.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class ObjectFlow;
}

// The parts of the bounty page.
namespace varnock::modes {

// The card of one bounty: an open one starts its level, and a completed one is claimed.
class BountyItem : public ui::Widget<BountyItem> {
public:
    static constexpr float DefaultHeight = 270;

    static BountyItem& Create(ui::Parent list, const core::BountyData& bounty);

    void ShowCreateAnimation();
    void CompletedProgress() { AnimateTo(0); }

    core::BountyData data;
    int reward = 0;
    Ref<ui::Button> button;
    Ref<ui::Rect> pointerTarget;  // for the tutorials' hand

private:
    void AnimateTo(float presence);
    void SetPresence(float presence);

    Ref<ui::Group> canvasGroup;
};

// One step of the progression.
class BountyProgressItem : public ui::Widget<BountyProgressItem> {
public:
    enum class Status { Empty, Waiting, Ongoing, Done };

    static BountyProgressItem& Create(ui::Parent row);
    void SetStatus(Status next);

private:
    Ref<ui::Box> background;
    Ref<ui::Image> mark;
    Status status = Status::Empty;
};

// The steps towards the next prize of gems. It keeps its own step, which trails the system's until Progress has run.
class BountyRewardProgress : public ui::Widget<BountyRewardProgress> {
public:
    static BountyRewardProgress& Create(ui::Parent parent);

    // Catches up with the system at once.
    void Refresh();
    // Shows one more completed bounty, and the gems if that has paid any.
    Routine Progress(std::optional<int> gemsPaid);

private:
    void ShowPrize();
    void UpdateView();
    Routine RevealGems(int gems);

    Ref<ui::Rect> progressItemParent;
    std::vector<Ref<BountyProgressItem>> items;
    Ref<ui::Text> diamondRewardText;
    Ref<Object> diamondRewardIcon;
    Ref<core::ObjectFlow> diamondFlow;
    int step = 0;
};

}  // namespace varnock::modes
