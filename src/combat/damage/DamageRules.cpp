/*
 * Works out the damage of one shot of the player's and reads back the stored choice of ammunition.
 * In PlayerShotDamage each bonus builds on the result of the one before. The critical chance is
 * shared state, which a headshot raises for its own roll.
 */
#include "combat/damage/DamageRules.h"

#include "core/remote/DVR.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Tuning.h"
#include "engine/base/Random.h"

namespace varnock::combat {
namespace {

constexpr int metroAmmoBonusPercent = 25;

}  // namespace

AmmoOfferType CurrentAmmo()
{
    // A stored number outside the enum reads as None.
    const int stored = CurrentAmmoOfferType.Get();
    return stored > 0 && stored <= static_cast<int>(AmmoOfferType::Power) ? static_cast<AmmoOfferType>(stored)
                                                                          : AmmoOfferType::None;
}

ShotDamage CriticalHitSystem::TryCriticalShot(float baseDamage) const
{
    // The roll starts at 1, so a chance of 0 never gives a critical hit.
    if (CriticalChance() < Random::Range(1, 101))
        return {baseDamage, false};
    return {baseDamage + DamageModifierSystem::GetDamageAddition(baseDamage, criticalDamageBoost), true};
}

ShotDamage PlayerShotDamage(float baseDamage, bool headshot, AmmoOfferType ammo)
{
    const auto& hub = core::GlobalBinder::Instance();
    auto& criticalHits = CriticalHitSystem::Instance();
    float damage = baseDamage;
    if (IsSpecial(ammo)) {
        const int percent = hub.currentLevelType == core::LevelType::Metro
                                ? metroAmmoBonusPercent
                                : core::DVR::PrelevelBoosterDamageMultiplier.Value();
        damage += DamageModifierSystem::GetDamageAddition(damage, static_cast<float>(percent));
    }
    if (!headshot)
        return criticalHits.TryCriticalShot(damage);

    // With a multiplier of 2 and a boost of 10, 50 becomes 100 and then 110.
    damage *= core::Tuning::Instance().headshotMultiplier;
    damage += damage * hub.headshotDamageBoost / 100;
    criticalHits.AddCriticalChance(hub.headshotCriticBonus);
    const ShotDamage result = criticalHits.TryCriticalShot(damage);
    // Without this the bonus would pile up from headshot to headshot.
    criticalHits.RemoveCriticalChance(hub.headshotCriticBonus);
    return result;
}

}  // namespace varnock::combat
