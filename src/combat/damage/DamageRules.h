#pragma once

#include "combat/damage/DamageReceiver.h"
#include "core/save/Stored.h"

namespace varnock::combat {

// Boosts that are chosen outside the level.
inline constexpr core::Stored::Value<int> CurrentAmmoOfferType{"CurrentAmmoOfferType"};
inline constexpr core::Stored::Value<bool> MetroDamageResistanceBoost{"MetroEvent_DamageResistenceBoostActive"};

AmmoOfferType CurrentAmmo();
inline bool IsSpecial(AmmoOfferType ammo)
{
    return ammo != AmmoOfferType::None && ammo != AmmoOfferType::Declined;
}

struct DamageModifierSystem {
    static float GetDamageAddition(float damage, float percent) { return percent / 100 * damage; }
};

struct ShotDamage {
    float amount = 0;
    bool critical = false;
};

class CriticalHitSystem : public Service<CriticalHitSystem> {
public:
    // In percent. Bonuses are summed without a cap, so taking one away always restores the chance from before it.
    int CriticalChance() const { return std::clamp(chanceSum, 0, 100); }
    void AddCriticalChance(int points) { chanceSum += points; }
    void RemoveCriticalChance(int points) { chanceSum -= points; }

    ShotDamage TryCriticalShot(float baseDamage) const;

    SharedVariable<float> criticalDamageBoost{50};  // percent

private:
    int chanceSum = 5;
};

// One hit of the player's: special ammunition, then the headshot, then the roll for a critical hit.
ShotDamage PlayerShotDamage(float baseDamage, bool headshot, AmmoOfferType ammo);

}  // namespace varnock::combat
