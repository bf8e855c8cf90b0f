#pragma once

#include "combat/weapons/WeaponViewController.h"
#include "engine/tween/Ease.h"

namespace varnock::combat {

class LevelController;

// Whether the first of the player's two carried weapons is the pistol.
bool IsPistolInHand();

// The player's two weapons: the trigger, the magazine, the switch and the zoom.
class WeaponController : public Component {
public:
    // Takes up the pistol, or the type that a CustomWeaponLevel asks for.
    void StartLevel(LevelController& level);
    void Fire();
    void SetFullMagazine();

    const WeaponModel* PrimaryWeaponModel() const { return viewController->PrimaryWeaponModel(); }
    WeaponStat PrimaryStats() const;
    // Where a shot would go now. It starts ahead of the camera, past the agent and their cover.
    static Ray LineOfFire();

    Ref<WeaponViewController> viewController;

private:
    void OnFirstRun() override;
    void OnLateUpdate() override;
    void EquipCarried();
    void SwitchWeapon();
    void Zoom(PlayerState state);

    double nextProbeTime = 0;
};

// On a gun: kicks the player's aim point up after each of their shots.
class GunResponseController : public Component {
public:
    Curve shotResponse{{{0, 0}, {0.18f, 1}, {1, 0}}};
    float angleMultiple = 0.5f;  // units by which the aim point rises
    float responseDuration = 0.25f;

private:
    void OnCreated() override;
    Routine Kick();
};

}  // namespace varnock::combat
