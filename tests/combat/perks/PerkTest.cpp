/*
 * Checks the perks read from tables/perks, both one at a time through PerkBase and as the set an
 * agent gets when a level is created. Perks react to shared values in GlobalBinder, Loadout and
 * AccuracyCalculator, which the tests change to make a condition hold or fail. Their effect shows
 * either in the standing bonuses or in the damage of a shot, so the fixture has one probe for
 * each.
 */
#include "combat/damage/DamageRules.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/perks/PerkSystem.h"
#include "combat/player/PlayerValues.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/state/GlobalBinder.h"
#include "engine/base/Content.h"
#include "support/GameTest.h"

namespace varnock::combat {

namespace {

class Perks : public GameTest {
protected:
    Perks() { StartSystems(); }

    // Listeners of fireEvent change the damage in place, so the result is what the active perks
    // make of a base of 100. Setting the base again on each call keeps shots from building on one
    // another.
    float Shoot()
    {
        player.damage.Set(100);
        player.fireEvent.Raise();
        return player.damage;
    }
    // Damage perks do not show here, as they act only when a shot is fired; Shoot covers those.
    auto Bonuses() const
    {
        return std::tuple(CriticalHitSystem::Instance().CriticalChance(), hub.headshotCriticBonus.Get(),
                          hub.headshotDamageBoost.Get(), player.damageResistance.Get());
    }

    core::GlobalBinder& hub = core::GlobalBinder::Instance();
    core::Loadout& loadout = core::Loadout::Instance();
    PlayerValues& player = PlayerValues::Instance();
};

}  // namespace

TEST_F(Perks, EveryPerkIsPresentableAndTakesBackAllThatItAdded)
{
    const auto before = Bonuses();
    for (const std::string& path : Content::List("tables/perks")) {
        SCOPED_TRACE(path);
        PerkBase perk(Path(path).stem());
        EXPECT_TRUE(Content::Exists("art/" + perk.definition.icon + ".svg"));
        // A brace left in the text would mean a placeholder that was not filled in.
        EXPECT_EQ((perk.Name() + perk.Description()).find('{'), std::string::npos);

        bool hadEffect = false;
        perk.Enable();
        // The second Enable must not add the bonus twice, nor the second Disable below take it
        // away twice.
        perk.Enable();
        hub.isLastShotHit.Set(true);
        // The rounds run through high and low health while the alarm flips and the two weapons
        // swap places, so that a perk meets its condition in at least one of them. Shoot runs in
        // every round, which also feeds perks that need a series of hits.
        for (const int health : {150, 20, 10, 149}) {
            hub.playerHealth.Set(health);
            hub.alarm.Set(!hub.alarm);
            loadout.carriedWeaponIndexList.Assign(
                {loadout.carriedWeaponIndexList[1], loadout.carriedWeaponIndexList[0]});
            hadEffect |= Shoot() > 100 || Bonuses() != before;
        }
        perk.Disable();
        perk.Disable();

        EXPECT_TRUE(hadEffect);
        EXPECT_EQ(Bonuses(), before);
        EXPECT_EQ(Shoot(), 100);
    }
}

// Each perk gives exactly its amount while its condition holds, and nothing while it does not.
TEST_F(Perks, EachPerkGivesItsAmountOnlyUnderItsCondition)
{
    using Condition = PerkDefinition::Condition;
    using Effect = PerkDefinition::Effect;
    const int fullHealth = AgentSystem::Instance().GetStats(loadout.currentAgentIndex, false).health;
    // Brings about one condition or its opposite. For the weapon conditions the first index in the
    // carried list is the weapon in hand, with 0 as the pistol and 1 as the sniper rifle.
    const auto establish = [&](Condition condition, bool holds) {
        switch (condition) {
        case Condition::Always: break;
        case Condition::Combat: hub.alarm.Set(holds); break;
        case Condition::Stealth: hub.alarm.Set(!holds); break;
        case Condition::HighHealth: hub.playerHealth.Set(holds ? fullHealth : fullHealth / 2); break;
        case Condition::LowHealth: hub.playerHealth.Set(holds ? fullHealth / 4 : fullHealth); break;
        case Condition::Pistol:
            loadout.carriedWeaponIndexList.Assign(holds ? std::vector{0, 1} : std::vector{1, 0});
            break;
        case Condition::Sniper:
            loadout.carriedWeaponIndexList.Assign(holds ? std::vector{1, 0} : std::vector{0, 1});
            break;
        case Condition::BeforeFirstHit: core::AccuracyCalculator::Instance().pistolHitCount.Set(holds ? 0 : 1); break;
        }
    };
    const auto [chance, headshotChance, headshotDamage, resistance] = Bonuses();
    // Measures one effect against the bonuses recorded before any perk was enabled. Damage is read
    // as points above the base of 100, so a shot of 110 is a gain of 10.
    const auto gain = [&, chance, headshotChance, headshotDamage, resistance](Effect effect) -> float {
        switch (effect) {
        case Effect::CriticalChance: return static_cast<float>(CriticalHitSystem::Instance().CriticalChance() - chance);
        case Effect::HeadshotCriticalChance: return static_cast<float>(hub.headshotCriticBonus - headshotChance);
        case Effect::HeadshotDamage: return hub.headshotDamageBoost - headshotDamage;
        case Effect::DamageResistance: return player.damageResistance - resistance;
        case Effect::Damage:
        case Effect::RepeatedShotDamage: return Shoot() - 100;
        }
        return 0;
    };

    int checked = 0;
    for (const std::string& path : Content::List("tables/perks")) {
        PerkBase perk(Path(path).stem());
        const PerkDefinition& rule = perk.definition;
        if (rule.effect == Effect::RepeatedShotDamage)
            continue;  // a series of its own, below
        for (const bool holds : {true, false}) {
            if (!holds && rule.condition == Condition::Always)
                continue;
            SCOPED_TRACE(perk.key + (holds ? " holding" : " failing"));
            perk.Enable();
            // A change after the switch-on, so that the perks that follow one see it.
            establish(rule.condition, !holds);
            establish(rule.condition, holds);
            EXPECT_FLOAT_EQ(gain(rule.effect), holds ? rule.amount : 0);
            perk.Disable();
            // The perk is switched off while its condition may still hold, and even then nothing
            // of it may remain.
            EXPECT_EQ(Bonuses(), std::tuple(chance, headshotChance, headshotDamage, resistance));
            ++checked;
        }
    }
    // A perk counts twice, or once if its condition is Always. The fixed total also catches an
    // empty table list, which would otherwise pass.
    EXPECT_EQ(checked, 27);
}

TEST_F(Perks, AnAgentPlaysWithOneMorePerkThanItsLevelAndBoostsCompound)
{
    hub.levelCreateEvent.Raise(0);
    EXPECT_FLOAT_EQ(Shoot(), 110);

    hub.restartEvent.Raise();
    loadout.availableAgents[0].level = 2;
    hub.levelCreateEvent.Raise(0);
    hub.levelCreateEvent.Raise(0);
    // Boosts multiply: 100 * 1.1 * 1.5 is 165, where adding them would give 160. Raising the event
    // twice must not apply them twice. The first pistol hit then ends the 1.5 and leaves 110.
    EXPECT_FLOAT_EQ(Shoot(), 165);
    core::AccuracyCalculator::Instance().pistolHitCount.Add(1);
    EXPECT_FLOAT_EQ(Shoot(), 110);

    hub.backToMenuEvent.Raise();
    core::Tuning::Instance().isPerkSystemEnabled.Set(false);
    hub.levelCreateEvent.Raise(0);
    EXPECT_EQ(Shoot(), 100);
    EXPECT_EQ(hub.headshotCriticBonus, 0);
}

TEST_F(Perks, TheCriticalBonusFollowsTheWeaponThatTheLevelPutsInTheHands)
{
    const int plain = CriticalHitSystem::Instance().CriticalChance();
    // The perk is enabled with the rifle in hand, so the 15 points can only come from its noticing
    // the later swap.
    loadout.carriedWeaponIndexList.Assign({1, 0});
    PerkBase perk("perk_critical_on_pistol");
    perk.Enable();
    EXPECT_EQ(CriticalHitSystem::Instance().CriticalChance(), plain);
    loadout.carriedWeaponIndexList.Assign({0, 1});
    EXPECT_EQ(CriticalHitSystem::Instance().CriticalChance(), plain + 15);
}

TEST_F(Perks, ASeriesOfHitsGrowsUntilAMissOrAPause)
{
    PerkBase perk("perk_damage_boost_on_repeated_shot");
    perk.Enable();
    // One shot of the series: the seconds since the one before, whether that one hit, and the
    // damage expected now. Hits add 10 each, a miss drops the damage to 100, and so does a pause
    // of 2.5 seconds even after a hit.
    struct Shot {
        double after;
        bool lastHit;
        float damage;
    };
    for (const Shot& shot :
         {Shot{3, true, 100}, {1, true, 110}, {1, true, 120}, {1, false, 100}, {1, true, 110}, {2.5, true, 100}}) {
        Pass(shot.after);
        hub.isLastShotHit.Set(shot.lastHit);
        EXPECT_FLOAT_EQ(Shoot(), shot.damage);
    }
}

}  // namespace varnock::combat
