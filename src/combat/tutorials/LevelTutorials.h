// The hints that teach a new player to shoot. None of them takes a touch.
#pragma once

#include "combat/damage/DamageReceiver.h"
#include "engine/ui/Ui.h"

namespace varnock::combat {

class LevelStep;

// Until the first level is won: a hand on the aim button while in cover, and one that drags while the finger aims off
// target.
class AimTutorial : public Component {
public:
    // Beside the button, which is already built.
    static void Build(ui::Parent canvas, ui::Rect& aimButton);

private:
    void OnCreated() override;
    void OnUpdate() override;

    Ref<Object> aimInfo;
    Ref<Object> dragInfo;
};

// Points at the switch button while the pistol is too short for the step's first target, until it has been followed.
class WeaponSwitchTutorial : public Component {
public:
    static void Build(ui::Parent canvas, ui::Rect& switchButton);

private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnWeaponSwitch();

    Ref<Object> switchTutorialObject;
};

// A sign over something to shoot, from a moment after its step has begun until it is hit or the step ends.
class TargetTutorial : public Component {
public:
    static void Build(Object& anchor, LevelStep& levelStep, DamageReceiver& connectedObject);

    float enableDelay = 2;

private:
    void OnUpdate() override;
    void OnStepStart();
    void DisableTutorial() { GetObject().DestroyNow(); }

    Ref<Object> canvas;
    Ref<Object> holder;  // shrinks the sign towards its arrow
    Ref<ui::Group> sign;
    Ref<Object> word;
};

}  // namespace varnock::combat
