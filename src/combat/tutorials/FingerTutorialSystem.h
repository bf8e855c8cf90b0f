#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {
class PointerView;
}
namespace varnock::ui {
class Rect;
}

namespace varnock::combat {

// Leads a new player through the menu with a pointing hand: to the first upgrade of a weapon and of the agent, to the
// second agent, and to the first bounty and its claim. Each showing of the navigation bar brings one hint at most. It
// stores nothing: a hint is due for as long as its task is undone.
class FingerTutorialSystem : public Service<FingerTutorialSystem> {
public:
    void LoadRemoteConfig();
    // For each menu scene, once its screens are built. The hints end with the host.
    void Init(Owner& host);

    // Other hands keep away meanwhile.
    bool Showing() const;

    int upgradeTutorialStartIndex = 2;  // the first mission at which the weapon upgrade is suggested

private:
    // Says where the hand belongs now.
    using Hint = std::function<Ref<ui::Rect>()>;

    void Enable();
    void Disable();
    Hint DueHint() const;
    bool ShouldShowWeaponUpgradeTutorial() const;
    bool ShouldShowAgentUpgradeTutorial() const;
    bool ShouldShowAgentUnlockTutorial() const;
    Routine ShowTutorials();

    bool tutorialHand = true;
    Ref<Owner> host;
    Ref<core::PointerView> pointerView;
    RoutineHandle running;
};

}  // namespace varnock::combat
