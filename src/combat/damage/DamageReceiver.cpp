/*
 * Applies hits to a health value and reports them through signals. PlayerDamageReceiver first
 * lowers the damage with DamageTaken, then passes it to the DamageReceiver on the same object.
 */
#include "combat/damage/DamageReceiver.h"

#include "combat/damage/DamageRules.h"
#include "core/analytics/AnalyticsController.h"
#include "core/state/GlobalBinder.h"

namespace varnock::combat {

bool DamageReceiver::Hit(int damage, bool headshot, Vec3 direction, AmmoOfferType ammoType)
{
    if (damageProf) {
        onDeflect.Raise();
        return false;
    }
    // Read before the damage lands, so that a body already at 0 or below does not count as killed
    // again.
    const int before = health->Get();
    const bool kill = before > 0 && before <= damage;
    health->Add(-damage);
    if (kill && headshot)
        core::GlobalBinder::Instance().currentHeadshotCount.Add(1);
    onHit.Raise({direction, headshot, kill, *this, ammoType});
    return true;
}

int DamageTaken(int damage, float resistance, bool metroBoost)
{
    constexpr float metroResistance = 0.25f;
    // Truncation favours the damage: 40 at 25 percent leaves 30, and the boost then takes 7 of the
    // 7.5, leaving 23. Resistance above 100 gives 0, not healing.
    const int taken = std::max(0, damage - Truncate(resistance / 100 * static_cast<float>(damage)));
    return metroBoost ? taken - Truncate(static_cast<float>(taken) * metroResistance) : taken;
}

bool PlayerDamageReceiver::Hit(int damage, bool headshot, Vec3 direction)
{
    DamageReceiver& receiver = *GetObject().Get<DamageReceiver>();
    const int taken = DamageTaken(damage, *damageResistance, MetroDamageResistanceBoost.Get());
    const int health = *receiver.health;
    // A deflected hit must not cost a kit, hence the check of damageProf.
    if (taken < health || receiver.damageProf || reviveKitAmount->Get() <= 0)
        return receiver.Hit(taken, headshot, direction);

    // Leaves exactly 1 health: at 30, the hit is cut to 29.
    const bool applied = receiver.Hit(health - 1, headshot, direction);
    reviveKitAmount->Add(-1);
    core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Sink, "soft", 1, "revive_kit",
                                                  "player_death");
    return applied;
}

}  // namespace varnock::combat
