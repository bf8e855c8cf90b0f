/*
 * Checks the rules of restored purchases, offers, membership and golden skin time on a started
 * game, with a wall clock that the tests move themselves. Saved data is seeded before
 * StartSystems, then one system is driven and the result is read from the shared wallet, purchases
 * and loadout. Offers live in two lists, those that run and those queued for a popup, and the
 * offer tests follow an index through both.
 */
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Loadout.h"
#include "economy/membership/MembershipSystem.h"
#include "economy/offers/OfferSystem.h"
#include "economy/store/ProductItem.h"
#include "economy/vip/VIPManager.h"
#include "support/GameTest.h"

namespace varnock::economy {
namespace {

using namespace core;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct StoreRules : GameTest {
    void StartAt(int mission)
    {
        Seed("player_data", fmt::format(R"({{"currentLevelIndex":{}}})", mission));
        StartSystems();
    }
    // Moves on from the current time, so calls add up: 3571 minutes and then 29 make the full
    // 3600.
    static void Later(TimeSpan span) { WallClock::Instance().Set(DateTime::Now() + span); }
    static std::vector<int> IndexesOf(const std::vector<OfferModel>& offers)
    {
        std::vector<int> indexes;
        for (const OfferModel& offer : offers)
            indexes.push_back(offer.index);
        return indexes;
    }
    static std::vector<int> Running() { return IndexesOf(Purchases::Instance().availableOffers.Items()); }
    static std::vector<int> Queued() { return IndexesOf(OfferSystem::Instance().popupOfferList); }
    static bool Owns(int weapon) { return combat::WeaponSystem::Instance().GetWeaponInfo(weapon).has_value(); }
};

TEST_F(StoreRules, PricesShowInDollarsOrAfterTheirCode)
{
    // 0.99f * 3 need not be exactly 2.97, so the price has to be rounded to two places.
    EXPECT_EQ(PriceText(0.99f * 3, "USD"), "$2.97");
    EXPECT_EQ(PriceText(1200, "USD"), "$1,200.00");
    EXPECT_EQ(PriceText(1.99f * 3, "EUR"), "EUR5.97");
}

TEST_F(StoreRules, AReportWaitsAcrossARestartAndIsGrantedByTheWordsInItsIds)
{
    Seed("currency_data", R"({"money":0,"diamond":0})");
    Seed("restored_products", R"(["com.davavevuderuruza.money2", "x.diamond.money", "com.davavevuderuruza.diamond1",
        "x.pathvip.pathpremium", "com.davavevuderuruza.starterpack", "com.davavevuderuruza.weeklyvip"])");
    platform::PelkStore::Initialize();
    StartAt(1);
    Step(2);
    // Read after the start and not assumed to be the seeded 0, so that gems given by the start
    // itself do not count.
    const int gems = Wallet::Instance().diamond;
    StoreSystem::Instance().RestorePurchases();
    // The second call must find nothing left: the sums below hold each amount once.
    StoreSystem::Instance().RestorePurchases();

    // An id with the words of two currencies is refused with an error instead of being paid as
    // either.
    EXPECT_TRUE(TakeError("x.diamond.money"));
    EXPECT_TRUE(TakeError("Purchases restored")) << "the toast, for which there is no screen here";
    EXPECT_EQ(Wallet::Instance().money, 25000 + 10000);
    EXPECT_EQ(Wallet::Instance().diamond, gems + 100 + 300);
    EXPECT_TRUE(Purchases::Instance().isPurchasedVipPath);
    // The id holding both path words grants the VIP path alone.
    EXPECT_FALSE(Purchases::Instance().isPurchasedPremiumPath);
    // The weekly id in the list does not switch the membership on.
    EXPECT_FALSE(Membership::Instance().isMembershipActive);
    EXPECT_TRUE(Owns(OfferSystem::Instance().offers[0].weaponIndex));
    EXPECT_FALSE(Stored::Has("restored_products"));
}

TEST_F(StoreRules, AnAgentPackUnlocksTheSkinsOfANewAgentOnlyOnce)
{
    SetRemote(R"({"ENABLE_SKIN_SYSTEM": true})");
    Seed("skin_data", R"({"unlockedSkinNameList":["Malik Johnson Skin2"]})");
    StartAt(1);
    auto& unlocked = Loadout::Instance().unlockedSkinNameList;
    ASSERT_FALSE(combat::AgentSystem::Instance().IsAgentExist(2));

    OfferSystem::Instance().TakeOfferPacket("com.davavevuderuruza.agentbundle");
    EXPECT_TRUE(combat::AgentSystem::Instance().IsAgentExist(2));
    // The skin unlocked beforehand keeps its place and is not added twice; the other three follow
    // it.
    EXPECT_THAT(unlocked.Items(), ElementsAre("Malik Johnson Skin2", "Malik Johnson Skin1", "Malik Johnson Skin3",
                                              "Malik Johnson Skin4"));

    // An agent that was owned already is not granted again, and its skins stay as they were.
    unlocked.Assign({});
    OfferSystem::Instance().TakeOfferPacket("com.davavevuderuruza.agentoffer");
    EXPECT_THAT(unlocked.Items(), IsEmpty());
}

TEST_F(StoreRules, AStartOpensTheOffersWhoseWindowHoldsTheMission)
{
    struct Case {
        int mission;
        std::vector<int> open;
    };
    // The cases sit on the edges: offer 0 is closed at 5, open from 6 to 294 and closed at 295,
    // while offer 1 is open at 18 and 295 and closed at 483.
    for (const Case& c :
         {Case{5, {}}, Case{6, {0}}, Case{18, {0, 1}}, Case{294, {0, 1}}, Case{295, {1}}, Case{483, {}}}) {
        // Drops the offers of the case before, which would otherwise still be running.
        KillAndRelaunch();
        StartAt(c.mission);
        EXPECT_EQ(Running(), c.open) << c.mission;
        EXPECT_EQ(Queued(), c.open) << c.mission;
    }
}

TEST_F(StoreRules, AnOfferOpensWithItsLevelCountsDownAndGetsOneLastShowing)
{
    StartAt(5);
    auto& system = OfferSystem::Instance();
    // Completing mission 5 is enough to open offer 0, whose window begins at 6.
    GlobalBinder::Instance().levelCompletedEvent.Raise();
    EXPECT_THAT(Queued(), ElementsAre(0));
    EXPECT_EQ(system.GetRemainingTime(0), "12:00:00") << "60 hours, without the days";
    // Emptied by hand, so that the last showing further down can be told from this first one.
    system.popupOfferList.clear();

    // 60 hours are 3600 minutes, so 29 are left. The countdown has no text any more, but the offer
    // still runs.
    Later(TimeSpan::FromMinutes(3600 - 29));
    system.CheckLastChangeOffers();
    system.CheckExpireOffer();
    EXPECT_EQ(system.GetRemainingTime(0), std::nullopt);
    EXPECT_THAT(Running(), ElementsAre(0));
    EXPECT_THAT(Queued(), IsEmpty());

    Later(TimeSpan::FromMinutes(29));
    // With no time left the order matters: this check queues the offer for its last showing, and
    // CheckExpireOffer then removes it from both lists.
    system.CheckLastChangeOffers();
    EXPECT_THAT(Queued(), ElementsAre(0));
    system.CheckExpireOffer();
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_THAT(Queued(), IsEmpty());
}

TEST_F(StoreRules, AnOfferEndsWhenItsItemIsOwnedOrItsIndexIsUnknown)
{
    // Mission 20 lies in the windows of offers 0 and 1, so both open beside the seeded offer 9,
    // which no known offer matches.
    Seed("player_data", R"({"currentLevelIndex":20,"availableOfferList":[{"index":9,"expireDate":"2030-01-01"}]})");
    StartSystems();
    EXPECT_TRUE(TakeError("offer 9"));
    auto& system = OfferSystem::Instance();
    combat::WeaponSystem::Instance().AddWeapon(system.offers[0].weaponIndex);
    system.CheckExpireOffer();
    // Adding offer 0 again has no effect while its weapon is owned, so only offer 1 is left.
    system.AddOffer(0);
    EXPECT_THAT(Running(), ElementsAre(1));
}

TEST_F(StoreRules, TheEndOfAMembershipLeavesWhatWasOwnedBefore)
{
    StartAt(1);
    // The pistol and the no-ads are owned before the membership starts, which is what its end has
    // to respect.
    combat::WeaponSystem::Instance().AddWeapon(Membership::pistolIndex);
    StoreSystem::Instance().ReceiveNoAds();
    MembershipSystem::Instance().PurchaseMembership();
    // The pistol is carried once, although it was owned already and the membership brings it too.
    EXPECT_THAT(Loadout::Instance().carriedWeaponIndexList.Items(),
                ::testing::UnorderedElementsAre(Membership::pistolIndex, Membership::sniperIndex));

    MembershipSystem::Instance().RemoveMembershipBenefits();
    EXPECT_TRUE(Owns(Membership::pistolIndex));
    EXPECT_FALSE(Owns(Membership::sniperIndex));
    EXPECT_FALSE(combat::AgentSystem::Instance().IsAgentExist(Membership::agentIndex));
    // One provider remains, the no-ads received before the membership, and that keeps ads off.
    EXPECT_EQ(Purchases::Instance().noAdsProviderCount, 1);
    EXPECT_TRUE(Purchases::Instance().hasNoAds);
}

TEST_F(StoreRules, GoldenHoursAddToWhatIsLeft)
{
    VIPManager::AddGoldenSkinHours(10);
    VIPManager::AddGoldenSkinHours(24);
    // 10 + 24 hours from now. The exact comparison works only because the clock stands still
    // between the calls.
    EXPECT_EQ(VIPManager::GoldenSkinExpirationTime(), DateTime::Now().AddHours(34));
    Later(TimeSpan::FromDays(3));
    VIPManager::AddGoldenSkinHours(24);
    // Three days are 72 hours, so the 34 have run out, and the new 24 count from now and not from
    // the old end.
    EXPECT_EQ(VIPManager::GoldenSkinExpirationTime(), DateTime::Now().AddHours(24));
}

}  // namespace
}  // namespace varnock::economy
