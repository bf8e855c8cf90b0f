/*
 * Runs one perk from its JSON definition, between Enable and Disable. The two damage effects
 * listen to the fire event and add to the player's damage shot by shot, checking the condition
 * each time. The other effects go through FollowCondition, which watches the state behind the
 * condition and lets SetBoost add the amount once and take it back once. isBoostActive and
 * connections record what Disable has to undo.
 */
#include "combat/perks/PerkBase.h"

#include "combat/damage/DamageRules.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/player/PlayerValues.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/state/GlobalBinder.h"
#include "engine/base/Content.h"
#include "engine/runtime/Time.h"
#include "engine/text/Translations.h"

namespace varnock::combat {

using core::GlobalBinder;
using core::Loadout;
using Condition = PerkDefinition::Condition;
using Effect = PerkDefinition::Effect;

namespace {

float ShareOfAgentHealth(float percent)
{
    // A threshold of 30 with an agent health of 200 gives 60. The agent's stats are read at each
    // call.
    return percent / 100 * AgentSystem::Instance().GetStats(Loadout::Instance().currentAgentIndex, false).health;
}

bool IsInHands(WeaponModel::WeaponType type)
{
    // The first carried entry counts as the weapon in hands, so the list must not be empty.
    return WeaponSystem::Instance().weaponModels.at(Loadout::Instance().carriedWeaponIndexList[0]).type == type;
}

bool HasHitAnything()
{
    const auto& shots = core::AccuracyCalculator::Instance();
    return shots.pistolHitCount != 0 || shots.sniperHitCount != 0;
}

}  // namespace

void PerkDefinition::Members(json::Fields& field)
{
    field.Required("effect", effect).Required("amount", amount).Required("icon", icon);
    field("condition", condition)("threshold", threshold)("maxInterval", maxInterval);
}

void PerkDefinition::Validate() const
{
    // FollowCondition watches the alarm, health and carried weapons, not hits, so it would miss
    // the end of this condition; the Damage path checks it at each shot.
    json::Require(condition != Condition::BeforeFirstHit || effect == Effect::Damage,
                  "BeforeFirstHit goes only with Damage");
}

// The path uses the member key, since perkKey has been moved from; key must therefore be declared
// before definition.
PerkBase::PerkBase(std::string perkKey)
    : key(std::move(perkKey)), definition(Content::Get<PerkDefinition>(fmt::format("tables/perks/{}.json", key)))
{}

void PerkBase::Enable()
{
    // A second Enable must not connect the handlers again, or each shot would count twice.
    if (std::exchange(isEnabled, true))
        return;
    if (definition.effect != Effect::Damage && definition.effect != Effect::RepeatedShotDamage)
        return FollowCondition();
    // A streak from an earlier use of the perk must not carry on.
    lastShootTime = totalBoostPercentage = 0;
    connections.push_back(PlayerValues::Instance().fireEvent.Connect(*this, &PerkBase::OnFire));
}

void PerkBase::Disable()
{
    isEnabled = false;
    // The handlers go before the boost is taken back, so that no change of state can switch it on
    // again.
    for (Connection& connection : std::exchange(connections, {}))
        connection.Disconnect();
    SetBoost(false);
}

std::string PerkBase::Name() const
{
    return Translate(key);
}

std::string PerkBase::Description() const
{
    return Translate(key + "_description", definition.amount, definition.threshold);
}

bool PerkBase::ConditionHolds() const
{
    const auto& hub = GlobalBinder::Instance();
    switch (definition.condition) {
    case Condition::Always: break;
    case Condition::Combat: return hub.alarm;
    case Condition::Stealth: return !hub.alarm;
    // Both health limits are inclusive: at a threshold of 50 and an agent health of 200, exactly
    // 100 satisfies HighHealth and LowHealth alike.
    case Condition::HighHealth: return hub.playerHealth >= ShareOfAgentHealth(definition.threshold);
    case Condition::LowHealth: return hub.playerHealth <= ShareOfAgentHealth(definition.threshold);
    case Condition::Pistol: return IsInHands(WeaponModel::WeaponType::Pistol);
    case Condition::Sniper: return IsInHands(WeaponModel::WeaponType::Sniper);
    case Condition::BeforeFirstHit: return !HasHitAnything();
    }
    return true;
}

void PerkBase::FollowCondition()
{
    auto& hub = GlobalBinder::Instance();
    const auto evaluate = [this] { SetBoost(ConditionHolds()); };
    if (definition.condition == Condition::Combat || definition.condition == Condition::Stealth) {
        // While a level is being created, the alarm may still be that of the level before.
        SetBoost(definition.condition == Condition::Stealth);
        connections.push_back(hub.alarm.onChanged.Connect(*this, evaluate));
        return;
    }
    // The signals report only later changes, so the present state is evaluated once by hand.
    evaluate();
    connections.push_back(hub.playerHealth.onChanged.Connect(*this, evaluate));
    connections.push_back(Loadout::Instance().carriedWeaponIndexList.onChanged.Connect(*this, evaluate));
}

void PerkBase::SetBoost(bool active)
{
    // Health changes may call this again and again with the same answer; only a real switch may
    // pass, or the amount would pile up.
    if (std::exchange(isBoostActive, active) == active)
        return;
    const float change = active ? definition.amount : -definition.amount;
    auto& critical = CriticalHitSystem::Instance();
    switch (definition.effect) {
    case Effect::CriticalChance:
        return active ? critical.AddCriticalChance(Truncate(definition.amount))
                      : critical.RemoveCriticalChance(Truncate(definition.amount));
    case Effect::HeadshotCriticalChance: return GlobalBinder::Instance().headshotCriticBonus.Add(Truncate(change));
    case Effect::HeadshotDamage: return GlobalBinder::Instance().headshotDamageBoost.Add(change);
    case Effect::DamageResistance: return PlayerValues::Instance().damageResistance.Add(change);
    case Effect::Damage:
    case Effect::RepeatedShotDamage: break;
    }
}

void PerkBase::OnFire()
{
    // A shot fired while the condition fails also leaves the streak and lastShootTime as they
    // were.
    if (!ConditionHolds())
        return;
    auto& damage = PlayerValues::Instance().damage;
    const float percent = definition.effect == Effect::RepeatedShotDamage ? NextRepeatedShotBoost() : definition.amount;
    damage.Add(DamageModifierSystem::GetDamageAddition(damage, percent));
}

float PerkBase::NextRepeatedShotBoost()
{
    // The exchange stores this shot's time and yields the previous one. With an amount of 10, an
    // unbroken streak of hits gives 0, 10, 20 and so on without a cap; a miss or too long a pause
    // returns it to 0.
    const double interval = Time::Now() - std::exchange(lastShootTime, Time::Now());
    const bool continues = interval <= definition.maxInterval && GlobalBinder::Instance().isLastShotHit;
    return totalBoostPercentage = continues ? totalBoostPercentage + definition.amount : 0;
}

}  // namespace varnock::combat
