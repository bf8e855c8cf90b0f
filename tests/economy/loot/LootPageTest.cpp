/*
 * Drives the loot page with scripted taps and videos and checks what reaches the wallet, the
 * loadout and the listeners. The fixture opens the menu, then Show starts each run as a routine of
 * the fixture and counts its end in completed.
 */
#include "economy/loot/LootPage.h"

#include "core/state/Loadout.h"
#include "core/ui/PanelManager.h"
#include "support/PlayTest.h"

namespace varnock::economy {
namespace {

using Type = LootData::Type;

struct Loot : PlayTest {
    Loot() { OpenMenu(); }
    static LootPage& Page() { return *core::PanelManager::Get<LootPage>(); }
    void Show(std::vector<LootData> loots)
    {
        Start(Page().ShowLoots(std::move(loots), [this] { ++completed; }));
    }

    int completed = 0;
};

TEST_F(Loot, EntriesComeInOrderAndOnlyAPaidVideoAddsAnything)
{
    int collected = 0, multiplied = 0;
    Page().SetCollectListeners([&] { ++collected; }, [&] { ++multiplied; });
    Page().titleText->SetText("A title");
    // The entry with amount 0 is passed over without a tap: the script meets the coins first.
    Show({{Type::Diamond, 0},
          {Type::Money, 1500, true},
          {Type::ReviveKit, 3, true},
          {Type::GoldenWeapon, 7, true},
          {Type::Agent, 1}});

    Play({"expect-text A title", "expect-text 1,500 Coins", "expect-text GET 2X", "tap LootPage/multipleRewardedButton",
          "ad close", "wait 5"});
    // A video closed early pays nothing, and the same button can be tapped again.
    EXPECT_EQ(core::Wallet::Instance().money, 0);
    Play({"tap LootPage/multipleRewardedButton", "ad finish", "expect-text 3x Revive kit", "expect-no-text A title",
          "tap LootPage/collectButton", "wait 5", "tap LootPage/multipleRewardedButton", "ad finish",
          "tap LootPage/equipButton", "until-gone LootPage"});
    // The video pays 1,500, not 3,000: showing an entry adds nothing by itself. The kits,
    // collected without a video, therefore stay at 0.
    EXPECT_EQ(core::Wallet::Instance().money, 1500);
    EXPECT_EQ(core::Wallet::Instance().reviveKitAmount, 0);
    EXPECT_EQ(core::Loadout::Instance().currentAgentIndex, 1);
    EXPECT_EQ(std::tuple(collected, multiplied, completed), std::tuple(0, 1, 1));
}

TEST_F(Loot, RunsQueueUpAndOutliveTheirCaller)
{
    // An empty run asks for no tap and is complete at once.
    Show({});
    EXPECT_EQ(completed, 1);
    Show({{Type::Money, 10}});
    Show({{Type::Diamond, 20}});
    Play({"expect-text 10 Coins", "tap LootPage/collectButton", "expect-text 20 Gems"});
    // Stops the fixture's own routines while the second run is still on screen. That run must
    // still report its end, which makes three with the empty one.
    StopAllRoutines();
    Play({"tap LootPage/collectButton", "until-gone LootPage 2"});
    EXPECT_EQ(completed, 3);
}

TEST_F(Loot, InRussianTheAmountFollowsItsName)
{
    Translations::Instance().SetLanguage("ru");
    Show({{Type::Diamond, 1500}, {Type::ReviveKit, 3}});
    // Only the gems put the amount last; the kits keep their count in front.
    Play({"expect-text Кристаллы: 1,500", "tap LootPage/collectButton", "expect-text 3x Аптечка"});
    Translations::Instance().SetLanguage("en");
}

}  // namespace
}  // namespace varnock::economy
