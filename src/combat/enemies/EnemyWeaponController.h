#pragma once

#include "combat/weapons/GunController.h"

namespace varnock::combat {

class Figure;

// Fires an enemy's bursts from all the guns that it carries, and points them at their target.
class EnemyWeaponController : public Component {
public:
    struct Order {
        EnemyTargetInfo target;
        int fireCount = 1;  // shared among the guns; a remainder is not fired
        float fireInterval = 0;
        float sprayAngle = 0;
        int baseDamage = 0;
        bool isGuaranteedHit = false;
    };

    // Ends when every gun has fired its share. Stopping this component's routines cuts the burst off.
    Routine Fire(Order order);
    bool HoldsPistol() const { return !guns.empty() && guns[0]->weaponType == GunController::WeaponType::Pistol; }

    bool shouldFire = true;  // without it the enemy only goes through the motions

private:
    void OnCreated() override;
    void OnUpdate() override;

    std::vector<Ref<GunController>> guns;
    Ref<Figure> figure;
};

// Moves a soldier's gun into the hand on the side that his cover is shot from.
class EnemyWeaponHandSwitch : public Component {
public:
    Ref<Object> weapon;

private:
    void OnCreated() override;
};

}  // namespace varnock::combat
