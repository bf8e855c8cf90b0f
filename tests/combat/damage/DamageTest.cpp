/*
 * Checks damage from the bare formulas up to a hit that costs the player a revive kit. The
 * formulas are called directly; the rest send hits to a DamageReceiver and let game time pass,
 * because a heal takes a couple of seconds and its effects are read midway and at the end. Tests
 * of a whole level place their enemies and level components first and call Begin after, which
 * initialises and starts the level.
 */
#include "combat/Duel.h"
#include "combat/level/CustomWeaponLevel.h"
#include "core/state/Wallet.h"
#include "core/ui/CurrencyView.h"

namespace varnock::combat {
namespace {

// With the game scene's currency bar, whose kit counter a heal brings up to date.
class DamageTest : public Duel {
protected:
    DamageTest() { core::PanelManager::Place<core::CurrencyView>(*scene.Find("Canvas")->Get<ui::Canvas>()); }
};

TEST(PlayerDamage, ResistanceAndMetroBoostEachTruncate)
{
    struct Case {
        int damage;
        float resistance;
        bool metroBoost;
        int taken;
    };
    // The part taken off is what gets truncated: 10% of 37 is 3.7, counted as 3, which leaves 34.
    // The metro boost takes off 8 more, leaving 26. Resistance above 100 stops at 0 and does not
    // heal.
    for (auto c : {Case{37, 10, false, 34}, Case{37, 10, true, 26}, Case{37, 120, false, 0}})
        EXPECT_EQ(DamageTaken(c.damage, c.resistance, c.metroBoost), c.taken) << c.damage << " at " << c.resistance;
}

TEST_F(DamageTest, AmmunitionHeadshotAndCriticalHitMultiply)
{
    auto& criticalHits = CriticalHitSystem::Instance();
    hub.headshotDamageBoost.Set(50);
    criticalHits.criticalDamageBoost.Set(20);
    hub.currentLevelType.Set(core::LevelType::Metro);
    EXPECT_EQ(PlayerShotDamage(100, false, AmmoOfferType::Declined).amount, 100);
    EXPECT_EQ(PlayerShotDamage(100, false, AmmoOfferType::Power).amount, 125);
    EXPECT_EQ(PlayerShotDamage(100, true, AmmoOfferType::None).amount, 300);

    // The fixture has brought the chance down to zero, so this makes it 95, and the headshot bonus
    // of 10 carries it past 100: the hit is certain to be critical. The boost of 20 then turns the
    // 300 of the same headshot into 360.
    criticalHits.AddCriticalChance(95);
    hub.headshotCriticBonus.Set(10);
    const ShotDamage critical = PlayerShotDamage(100, true, AmmoOfferType::None);
    EXPECT_TRUE(critical.critical);
    EXPECT_EQ(critical.amount, 360);
    EXPECT_EQ(criticalHits.CriticalChance(), 95) << "the bonus past 100 must not be taken off the base chance";
}

TEST_F(DamageTest, OnlyTheHitThatKillsCountsAsAKillAndAHeadshot)
{
    auto& receiver = scene.Add<DamageReceiver>(30);
    std::vector<bool> kills;
    receiver.onHit.Connect(*this, [&](const HitInfo& hit) { kills.push_back(hit.kill); });
    // Health goes from 30 to 10, -10 and -30. Just the second hit crosses zero, so it alone is a
    // kill and a counted headshot; the third still reports a hit on the dead. The damage-proof hit
    // afterwards neither reports nor lowers anything.
    for (int i = 0; i < 3; ++i)
        receiver.Hit(20, true, Forward);
    receiver.damageProf = true;
    EXPECT_FALSE(receiver.Hit(20, true, Forward));

    EXPECT_EQ(kills, (std::vector{false, true, false}));
    EXPECT_EQ(hub.currentHeadshotCount, 1);
    EXPECT_EQ(receiver.health->Get(), -30);
}

TEST_F(DamageTest, AKitIsSpentOnlyOnALethalHitAndShieldsThePlayerWhileItHeals)
{
    auto& kits = core::Wallet::Instance().reviveKitAmount;
    kits.Set(2);
    Begin();
    // This leaves exactly one point of health, which must not cost a kit; the next hit of 1 is the
    // lethal one.
    player.playerDamageReceiver->Hit(hub.playerHealth - 1, false, Forward);
    EXPECT_EQ(kits, 2);

    player.playerDamageReceiver->Hit(1, false, Forward);
    Pass(1);
    // One second in, the heal is still running, so even 500 is refused and no second kit goes.
    EXPECT_FALSE(player.playerDamageReceiver->Hit(500, false, Forward));
    EXPECT_EQ(kits, 1);
    const ui::Text& barCount =
        *core::CurrencyView::Of(core::Counter::ReviveKit).GetObject().Find("currencyValueText")->Get<ui::Text>();
    Pass(1.3);
    EXPECT_EQ(hub.playerHealth.Get(), hub.playerBaseHealth.Get());
    EXPECT_FALSE(player.damageReceiver->damageProf);
    EXPECT_EQ(barCount.GetText(), "1") << "the currency bar shows the kit gone once the heal is over";
}

// The controls come back after a heal as they would in cover: a level that keeps to one weapon offers no switch.
TEST_F(DamageTest, AfterAHealTheControlsComeBackAsTheLevelAllows)
{
    // Added before Begin, because that is where the level is initialised.
    level.GetObject().Add<CustomWeaponLevel>(WeaponModel::WeaponType::Sniper);
    core::Wallet::Instance().reviveKitAmount.Set(1);
    Begin();
    const auto aim = core::PanelManager::Get("AimButtonView"),
               weaponSwitch = core::PanelManager::Get("WeaponSwitchButtonView");
    player.playerDamageReceiver->Hit(1000, false, Forward);
    Pass(1);
    EXPECT_FALSE(aim->Visible());
    Pass(1.5);
    EXPECT_TRUE(aim->Visible());
    EXPECT_FALSE(weaponSwitch->Visible());
}

// Neither a kit spent just before the step clears nor one spent on the way strands the player: the run goes on to
// its cover.
class HealBetweenCovers : public DamageTest {
protected:
    // Kills the only enemy of the first step, waits the given seconds, then deals a lethal hit.
    // The step does not clear at once: after 0 seconds the player is still in cover, after 0.5
    // already running to the cover at x = 9.
    void SpendAKit(double afterTheClear)
    {
        core::Wallet::Instance().reviveKitAmount.Set(1);
        Object& last = Dummy({0, 0, 20});
        Dummy({9, 0, 20}, &AddStep({9, 0, 0}));
        Begin();
        Hurt(last, 1000);
        Pass(afterTheClear);
        EXPECT_EQ(values.playerState, afterTheClear > 0.2 ? PlayerState::Running : PlayerState::Cover);
        player.playerDamageReceiver->Hit(1000, false, Forward);
        Pass(3);
        EXPECT_EQ(player.GetObject().Position(), Vec3(9, 0, 0));
        EXPECT_EQ(values.playerState, PlayerState::Cover);
        EXPECT_EQ(hub.playerHealth.Get(), hub.playerBaseHealth.Get());
    }
};

TEST_F(HealBetweenCovers, JustBeforeTheStepClears)
{
    SpendAKit(0);
}

TEST_F(HealBetweenCovers, OnTheRun)
{
    SpendAKit(0.5);
}

}  // namespace
}  // namespace varnock::combat
