/*
 * Plays the agent and weapon pages through taps, waits and seeded records, then checks what the
 * player would see and what was stored. Both pages follow the same course: a tab opens the page,
 * an item changes the selection and the preview, and the buttons buy, equip or upgrade that
 * selection. Shown as a pop-up, a page writes to the variable or list it was handed instead of the
 * player's loadout. Many checks depend on timing, so the short waits, and the places with no wait
 * at all, are part of what is tested.
 */
#include "menus/loadout/AgentPage.h"

#include "combat/loadout/WeaponSystem.h"
#include "core/state/Loadout.h"
#include "core/state/Purchases.h"
#include "core/state/Wallet.h"
#include "core/ui/PanelManager.h"
#include "engine/runtime/Time.h"
#include "menus/loadout/WeaponStorePage.h"
#include "menus/previews/RenderTextureView.h"
#include "platform/Device.h"
#include "support/PlayTest.h"

namespace varnock::menus {
namespace {

struct LoadoutTabs : PlayTest {
    // Opens on a player at level 8 with onboarding done, and sets both upsell levels to 9000, far
    // beyond that level. Remote values and options that a test needs are set before this call;
    // tests that seed a record of their own do so after it.
    void Open()
    {
        Play({R"(seed player_data {"currentLevelIndex":8,"completedLevelCount":8})",
              R"(seed agent_data {"currentAgentIndex":0,"agentOnboarding":false})", R"(seed rating_data {"used":true})",
              "remote STARTER_PACK_UPSELL_LEVEL 9000", "remote AGENT_BUNDLE_UPSELL_LEVEL 9000"});
    }
    // The page is looked up at each call, so it has to exist by then; the tests open the agent tab
    // first.
    const PerkView& Perks() { return core::PanelManager::Get<AgentPage>()->Perks(); }
    float Height(int slot) { return ui::Rect::Of(Perks().Slots().at(slot)->GetObject()).ScreenArea().Centre().y; }
};

TEST_F(LoadoutTabs, PerkDescriptionsSlideOutInTurnThenBackAndATapShowsOne)
{
    Open();
    Play({"tap NavigationBarView/agentTab", "wait 0.2"});
    const auto& slots = Perks().Slots();
    ASSERT_EQ(slots.size(), 5u);
    for (int i = 0; i + 1 < 5; ++i)
        EXPECT_LT(Height(i), Height(i + 1)) << "the first perk sits at the bottom, each further one above it";
    EXPECT_TRUE(slots[0]->IsVisible());
    EXPECT_FALSE(slots[4]->IsVisible()) << "the descriptions come out one after another";

    // Measured from the tap on the tab: at 0.2 seconds the first description is out and the last
    // is not, at 1.4 all five are out, and at 4.4 all are back in.
    Play({"wait 1.2"});
    EXPECT_TRUE(std::ranges::all_of(slots, [](const auto& slot) { return slot->IsVisible(); }));
    Play({"wait 3"});
    EXPECT_TRUE(std::ranges::none_of(slots, [](const auto& slot) { return slot->IsVisible(); }));
    Play({"tap AgentPage/perk0", "wait 0.5"});
    EXPECT_TRUE(slots[0]->IsVisible());
    EXPECT_FALSE(slots[1]->IsVisible());

    Play({"tap AgentPage/item2", "wait 0.1"});
    EXPECT_FALSE(slots[0]->IsVisible() && slots[1]->IsVisible()) << "another agent starts the sequence again";
}

TEST_F(LoadoutTabs, ANewPerkJumpsOnlyWhenTheLastStepOfALevelIsBought)
{
    Open();
    // Three upgrades are seeded: the first tap adds a fourth and completes nothing, the second
    // adds a fifth and reaches level 1.
    Play({R"(seed agent_data {"currentAgentIndex":0,"agentOnboarding":false,)"
          R"("availableAgentList":[{"index":0,"level":0,"upgradeCount":3}]})",
          "seed currency_data.diamond 5000", "tap NavigationBarView/agentTab", "wait 4"});
    const auto scaleOf = [this](int slot) { return Perks().Slots().at(slot)->GetObject().LocalScale().x; };
    Play({"tap AgentPage/upgradeButton", "wait 0.1"});
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FLOAT_EQ(scaleOf(slot), 1) << slot;
    Play({"wait 4", "tap AgentPage/upgradeButton", "wait 0.05"});
    EXPECT_GT(scaleOf(1), 1.05f) << "level 1 opens the second perk";
    EXPECT_FLOAT_EQ(scaleOf(0), 1);
}

TEST_F(LoadoutTabs, AsAPopUpThePageFillsAnotherSlotAndBarredAgentsCanOnlyBeLookedAt)
{
    Open();
    Play({R"(seed agent_data {"currentAgentIndex":0,"agentOnboarding":false,)"
          R"("availableAgentList":[{"index":0},{"index":1}]})",
          "tap NavigationBarView/agentTab"});
    // -1 stands for an empty slot. The slot receives the agent that is equipped, and the list bars
    // agent 0, which can then be selected but offers neither equip nor buy even though the player
    // owns it.
    SharedVariable<int> support{-1};
    core::PanelManager::Get<AgentPage>()->ShowAsPopup(support, {0});
    Play({"wait 0.5", "until AgentPage/backButton"});
    EXPECT_EQ(core::PanelManager::Get<AgentPage>()->SelectedItemIndex(), 0) << "an empty slot opens on the first agent";
    Play({"until-gone AgentPage/equipButton 0", "until-gone AgentPage/buyButton 0", "tap AgentPage/item1",
          "tap AgentPage/equipButton"});
    EXPECT_EQ(support.Get(), 1);
    EXPECT_EQ(core::Loadout::Instance().currentAgentIndex.Get(), 0) << "the player's own agent stays";
    Play({"tap AgentPage/item0", "until-gone AgentPage/equipButton 0", "tap AgentPage/backButton",
          "until-gone AgentPage"});
}

// With membership off he is an ordinary agent, priced and sold for gems; he still comes first.
TEST_F(LoadoutTabs, TheMembershipAgentIsFirstButPricedAndSoldForGemsWhileMembershipIsOff)
{
    Play({"option --content-overlay menus/membership-off"});
    Open();
    Play({"tap NavigationBarView/agentTab", "expect-text 5,000", "expect-no-text Member"});
    // The item is named after the agent's index and not its place, so item3 can be the first
    // child.
    const Ref<Object> cell = core::PanelManager::Get<AgentPage>()->GetObject().Find("item3");
    EXPECT_EQ(cell->SiblingIndex(), 0);
    Play({"tap AgentPage/item3", "until AgentPage/buyButton", "until-gone AgentPage/buttonMembership 0"});
}

TEST_F(LoadoutTabs, AsAPopUpTheWeaponPageEditsAnotherPairAndThenTheOwnOneAgain)
{
    Open();
    Play({R"(seed weapon_data {"availableWeapons":[{"index":0},{"index":1},{"index":2}],)"
          R"("carriedWeaponIndexList":[0,1],"unlockedWeapons":[0,1,2]})",
          "tap NavigationBarView/weaponTab"});
    SharedList<int> team;
    // The pair is pistol first, sniper second: equipping pistol 0 replaces only the 2.
    team.Assign({2, 1});
    const auto page = core::PanelManager::Get<WeaponStorePage>();
    page->ShowAsPopup(team);
    Play({"until WeaponStorePage/backButton"});
    EXPECT_EQ(page->SelectedItemIndex(), 2) << "the pair's pistol";
    Play({"tap WeaponStorePage/item0", "tap WeaponStorePage/equipButton"});
    EXPECT_THAT(team.Items(), testing::ElementsAre(0, 1));
    EXPECT_THAT(core::Loadout::Instance().carriedWeaponIndexList.Items(), testing::ElementsAre(0, 1));
    // Selecting without equipping must leave the pair alone. Show() then turns the page back to
    // the player's own list, so equipping weapon 2 changes [0, 1] to [2, 1] there and the team
    // keeps its [0, 1].
    Play({"tap WeaponStorePage/item2", "tap WeaponStorePage/backButton", "until-gone WeaponStorePage"});
    page->Show();
    Play({"until WeaponStorePage/item2", "tap WeaponStorePage/item2", "tap WeaponStorePage/equipButton"});
    EXPECT_THAT(team.Items(), testing::ElementsAre(0, 1));
    EXPECT_THAT(core::Loadout::Instance().carriedWeaponIndexList.Items(), testing::ElementsAre(2, 1));
}

TEST_F(LoadoutTabs, AWeaponUpgradeMakesThePreviewJumpAndAnAgentUpgradeDoesNot)
{
    Open();
    Play({"seed currency_data.money 5000", "seed currency_data.diamond 500", "tap NavigationBarView/weaponTab",
          "tap WeaponStorePage/upgradeButton", "wait 0.1"});
    const auto scaleOf = [](Component& page) { return page.GetObject().Find("renderTextureView")->LocalScale().x; };
    EXPECT_GT(scaleOf(*core::PanelManager::Get<WeaponStorePage>()), 1.01f);
    Play({"wait 1"});
    EXPECT_FLOAT_EQ(scaleOf(*core::PanelManager::Get<WeaponStorePage>()), 1);

    Play({"tap NavigationBarView/agentTab", "tap AgentPage/upgradeButton", "wait 0.1"});
    EXPECT_FLOAT_EQ(scaleOf(*core::PanelManager::Get<AgentPage>()), 1);

    // The buzz after an upgrade keeps to the clock on the wall, also while game time stands still.
    const int buzzes = platform::Haptics::TimesPlayed(platform::HapticKind::MediumImpact);
    // The count taken above may already include earlier buzzes, so only the difference tells. A
    // delay measured in game time would never run out at scale 0.
    Time::SetScale(0);
    Play({"tap AgentPage/upgradeButton", "wait 1"});
    EXPECT_EQ(platform::Haptics::TimesPlayed(platform::HapticKind::MediumImpact), buzzes + 1);
    // The scale is global and has to be put back; the check above is an EXPECT, so a failure there
    // still reaches this line.
    Time::SetScale(1);
}

TEST_F(LoadoutTabs, LeavingAPageRightAfterItsSkinPickerLeavesItsPreviewOff)
{
    Play({"remote ENABLE_SKIN_SYSTEM true"});
    Open();
    const auto previewShown = [](Component& page) {
        // A page that was left may itself be inactive, so the search includes inactive objects;
        // otherwise an image left on inside it could be missed and the test would pass wrongly.
        const auto image =
            page.GetObject().FindWhere([](Object& each) { return each.name == "rawImage"; }, Search::IncludeInactive);
        return image && image->IsActive();
    };
    // No wait stands between the picker's back button and the other tab, so the page is left while
    // its picker is still closing. The second at the end lets that closing finish before the
    // check.
    Play({"tap NavigationBarView/weaponTab", "tap WeaponStorePage/buttonCustomize", "until WeaponStorePage/skin1",
          "tap WeaponStorePage/hideSkinButton", "tap NavigationBarView/agentTab", "wait 1"});
    EXPECT_FALSE(previewShown(*core::PanelManager::Get<WeaponStorePage>()));
    Play({"tap AgentPage/buttonCustomize", "until AgentPage/skin1", "tap AgentPage/hideSkinButton",
          "tap NavigationBarView/weaponTab", "wait 1"});
    EXPECT_FALSE(previewShown(*core::PanelManager::Get<AgentPage>()));
}

TEST_F(LoadoutTabs, ASkinPickerThatIsStillClosingLeavesThePreviewOnWhatIsChosenSinceItsBackButton)
{
    Play({"remote ENABLE_SKIN_SYSTEM true"});
    Open();
    Play({R"(seed agent_data {"currentAgentIndex":0,"agentOnboarding":false,)"
          R"("availableAgentList":[{"index":0},{"index":2}]})"});
    // Gives the index of the model the preview is drawing, or -1 when it has no source, to compare
    // with the page's own selection.
    const auto shownModel = [](Component& page) {
        const Ref<RenderTextureSource> source =
            page.GetObject().Find("renderTextureView")->Get<RenderTextureView>()->ActiveRenderer();
        return source ? source->Index() : -1;
    };
    Play({"tap NavigationBarView/weaponTab", "tap WeaponStorePage/buttonCustomize", "until WeaponStorePage/skin1",
          "tap WeaponStorePage/hideSkinButton", "tap WeaponStorePage/snipers", "wait 1"});
    const auto weapons = core::PanelManager::Get<WeaponStorePage>();
    ASSERT_NE(weapons->SelectedItemIndex(), 0);
    EXPECT_EQ(shownModel(*weapons), weapons->SelectedItemIndex())
        << "the sniper, not the pistol whose skins were shown";

    // The same order on the agent page: skins of agent 0, back, and agent 2 chosen at once, before
    // the picker has closed.
    Play({"tap NavigationBarView/agentTab", "tap AgentPage/item0", "tap AgentPage/buttonCustomize",
          "until AgentPage/skin1", "tap AgentPage/hideSkinButton", "tap AgentPage/item2", "wait 1"});
    const auto agents = core::PanelManager::Get<AgentPage>();
    EXPECT_EQ(agents->SelectedItemIndex(), 2);
    EXPECT_EQ(shownModel(*agents), 2);
}

TEST_F(LoadoutTabs, WhileSkinsArePickedThePreviewTakesTheRoomAndThePickerTheFootOfTheScreenUntilItCloses)
{
    Play({"remote ENABLE_SKIN_SYSTEM true"});
    Open();
    const auto areaOf = [](Component& page, std::string_view name) {
        return ui::Rect::Of(*page.GetObject().Find(name)).ScreenArea();
    };
    // The page is open, with its preview at rest.
    const auto check = [&](Component& page, const std::string& name) {
        SCOPED_TRACE(name);
        const render::Area screen = areaOf(page, "backdrop");
        const render::Area preview = areaOf(page, "renderTextureView");
        Play({"tap " + name + "/buttonCustomize", "until " + name + "/skin1", "wait 0.5"});
        // The picture keeps its proportions, so it grows as much as the less grown side.
        const Vec2 grown = areaOf(page, "renderTextureView").Size() / preview.Size();
        // If the width grew 1.5 times and the height 1.4 times, the smaller 1.4 counts and passes.
        EXPECT_GT(std::min(grown.x, grown.y), 1.3f);
        const render::Area back = areaOf(page, "hideSkinButton");
        // On a screen 1000 high the button's lower edge has to sit less than 30 above the
        // screen's.
        EXPECT_LT(back.min.y - screen.min.y, screen.Size().y * 0.03f) << "the back button at the foot of the screen";
        Play({"tap " + name + "/skin1", "until " + name + "/buyWithRVButton"});
        EXPECT_EQ(areaOf(page, "hideSkinButton").min.y, back.min.y) << "whether or not an action button shows";

        Play({"tap " + name + "/hideSkinButton", "wait 1"});
        const render::Area again = areaOf(page, "renderTextureView");
        EXPECT_EQ(again.min, preview.min);
        EXPECT_EQ(again.max, preview.max);
    };
    Play({R"(seed skin_data {"unlockedSkinNameList":["DNX 1311 Skin1","Ridev Tessik Skin1"]})",
          "tap NavigationBarView/weaponTab", "wait 0.5"});
    check(*core::PanelManager::Get<WeaponStorePage>(), "WeaponStorePage");
    Play({"tap NavigationBarView/agentTab", "wait 0.5"});
    check(*core::PanelManager::Get<AgentPage>(), "AgentPage");
}

TEST_F(LoadoutTabs, PerksCutShortByTheSkinPickerAreBackAtRestAndClickableWhenItCloses)
{
    Play({"remote ENABLE_SKIN_SYSTEM true"});
    Open();
    // 0.6 seconds falls inside the opening sequence, which is unfinished at 0.2 and done by 1.4,
    // so the picker cuts it short.
    Play({"tap NavigationBarView/agentTab", "wait 0.6", "tap AgentPage/buttonCustomize", "until AgentPage/skin1",
          "tap AgentPage/hideSkinButton", "wait 0.5"});
    const auto& slots = Perks().Slots();
    EXPECT_TRUE(std::ranges::none_of(slots, [](const auto& slot) { return slot->IsVisible(); }));
    Play({"tap AgentPage/perk0", "wait 0.5"});
    EXPECT_TRUE(slots[0]->IsVisible());
}

TEST_F(LoadoutTabs, APageThatIsFadingOutIgnoresItsButtons)
{
    Play({"remote ENABLE_SKIN_SYSTEM true"});
    Open();
    // Raises the click on the button itself, so the page's own handling is tested and not whether
    // a tap can reach it. A failed ASSERT leaves only this lambda, and the test goes on.
    const auto press = [](Component& page, std::string_view name) {
        const Ref<Object> button = page.GetObject().FindWhere([&](Object& each) { return each.name == name; });
        ASSERT_TRUE(button) << name;
        button->Get<ui::Button>()->onClick.Raise();
    };
    // Without a wait after the last tap, the weapon page is still fading when its button is
    // pressed.
    Play({"tap NavigationBarView/weaponTab", "wait 1", "tap NavigationBarView/agentTab"});
    press(*core::PanelManager::Get<WeaponStorePage>(), "buttonCustomize");
    Play({"wait 1", "tap NavigationBarView/weaponTab"});
    press(*core::PanelManager::Get<AgentPage>(), "buttonCustomize");
    Play({"wait 1"});
    EXPECT_EQ(core::Loadout::Instance().currentAgentIndex.Get(), 0);
}

TEST_F(LoadoutTabs, TheCostMultiplierSparesTheFirstThreeWeaponsAndIsTruncated)
{
    Play({"remote WEAPON_COST_MULTIPLIER 1.15"});
    Open();
    Play({R"(seed weapon_data {"availableWeapons":[{"index":0},{"index":1}],"carriedWeaponIndexList":[0,1],)"
          R"("unlockedWeapons":[0,1,2,3]})",
          "seed currency_data.money 10000", "tap NavigationBarView/weaponTab", "tap WeaponStorePage/item2",
          "tap WeaponStorePage/buyButton"});
    const auto& models = combat::WeaponSystem::Instance().weaponModels;
    ASSERT_EQ(models[2].price, 300);
    ASSERT_EQ(models[3].price, 3000);
    EXPECT_EQ(core::Wallet::Instance().money, 10000 - 300);
    // The price becomes 3000 * 1.15. In single precision the product rounds to exactly 3450 before
    // it is truncated; in double it stays just below and loses one.
    Play({"tap WeaponStorePage/snipers", "tap WeaponStorePage/item3", "tap WeaponStorePage/buyButton"});
    EXPECT_EQ(core::Wallet::Instance().money, 10000 - 300 - 3450) << "in single precision; in double it would be 3449";
}

TEST_F(LoadoutTabs, AnOfferThatEndsWhileItsWeaponIsShownLeavesThatWeaponForSaleAtItsOwnPrice)
{
    Open();
    Play({R"(seed weapon_data {"availableWeapons":[{"index":0},{"index":1}],"carriedWeaponIndexList":[0,1],)"
          R"("unlockedWeapons":[0,1,2,11]})",
          "seed currency_data.money 100000", "tap NavigationBarView/weaponTab", "tap WeaponStorePage/item2"});
    auto& running = core::Purchases::Instance().availableOffers;
    running.Add(core::OfferModel{.index = 0});  // the one that sells weapon 11
    // Weapon 2 was selected before, so a sale that falls back to an older selection would show.
    // While the offer runs, weapon 11 has the offer button in place of the buy button.
    Play({"tap WeaponStorePage/snipers", "tap WeaponStorePage/item11", "until WeaponStorePage/buttonOffer",
          "until-gone WeaponStorePage/buyButton 0"});
    running.Assign({});
    // The offer is over but its button was on screen: tapping it must sell nothing by itself, and
    // the buy button then sells weapon 11 at the price of its model, with no multiplier set here.
    Play({"tap WeaponStorePage/buttonOffer", "tap WeaponStorePage/buyButton"});
    const auto& weapons = combat::WeaponSystem::Instance();
    EXPECT_TRUE(weapons.GetWeaponInfo(11));
    EXPECT_FALSE(weapons.GetWeaponInfo(2)) << "the pistol shown before";
    EXPECT_EQ(core::Wallet::Instance().money, 100000 - weapons.weaponModels[11].price);
}

}  // namespace
}  // namespace varnock::menus
