/*
 * Checks that a purchase is neither lost nor granted twice when the game is killed, or the disk
 * fills up, while it is being saved. The tests hook into the file layer, cut a run at a chosen
 * step, relaunch and compare the player's state with the store's account. The account lives in
 * purchases.json, and a purchase stays unfinished there until its grant is on disk, so that the
 * next start can deliver it again. Sweep tries the steps one after another; the later tests cover
 * chain packs, open claims, restores and subscriptions.
 */
#include "combat/loadout/WeaponSystem.h"
#include "core/save/Stored.h"
#include "core/state/Wallet.h"
#include "economy/offers/OfferSystem.h"
#include "economy/store/StoreSystem.h"
#include "engine/base/JsonTree.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Ui.h"
#include "meta/subscription/UISubscriptionScreen.h"
#include "sdk/PelkPlinthProxy.h"
#include "support/GameTest.h"

namespace varnock::economy {
namespace {

using namespace core;
using platform::PelkStore;

// What a purchase can change, as one line that a failure prints.
std::string Snapshot()
{
    // States are compared as whole strings, so a product that changes none of these values could
    // not be tested this way; Sweep asserts that each product does change something.
    const auto& wallet = Wallet::Instance();
    const auto& purchases = Purchases::Instance();
    const int offerWeapon = OfferSystem::Instance().offers[0].weaponIndex;
    return fmt::format("coins {} gems {} no-ads {}/{} offer weapon {} member {} passes {}{}", wallet.money.Get(),
                       wallet.diamond.Get(), purchases.hasNoAds.Get(), purchases.noAdsProviderCount.Get(),
                       combat::WeaponSystem::Instance().GetWeaponInfo(offerWeapon).has_value(),
                       Membership::Instance().isMembershipActive.Get(), purchases.isPurchasedPremiumPath.Get(),
                       purchases.isPurchasedVipPath.Get());
}

class PurchaseCrash : public GameTest {
protected:
    using Buy = std::function<void(const Product&)>;

    // Brings up the store before the systems and then runs three frames. Callers read the account
    // right afterwards and expect a purchase left over from the last run to be delivered, granted
    // and finished by then.
    void Start()
    {
        Application::Instance().SetScreenSize(ui::referenceSize);
        PelkStore::Initialize();
        StartSystems();
        Step(3);
    }
    // A new player's first run.
    void StartAfresh()
    {
        // Wipes both sides, the player's preferences and the store's account with its backup. A
        // charge left from an earlier pass would make Sweep expect a grant that this pass never
        // paid for.
        platform::Preferences::DeleteAll();
        Files::Instance().RemoveWithBackup("purchases.json");
        QuitAndRelaunch();
        Start();
    }

    // Answers the purchase sheet.
    void Tap(const char* button)
    {
        // Gives the sheet half a second to come up.
        Pass(0.5);
        const Ref<Object> found = Scenes::Root().Find(button);
        // A failed assertion leaves only Tap: the calling test is marked as failed but goes on.
        ASSERT_TRUE(found) << button;
        input::Input::Instance().Press(ui::Rect::Of(*found).ScreenArea().Centre());
        // Press and release fall into different frames, so that the button is seen held down
        // before it is let go.
        Step();
        input::Input::Instance().Release();
        Step(3);
    }
    void BuyAndAccept(const Buy& buy, const char* productId)
    {
        // The id must be one that the store knows, since the result is dereferenced at once.
        buy(*PelkStore::GetProduct(productId));
        Tap("acceptButton");
    }

    // How many purchases the account was charged for, and how many it holds unfinished.
    std::pair<int, int> Account() const
    {
        // No file means an account that was never charged, not an error.
        const auto text = Files::Instance().Read("purchases.json");
        if (!text)
            return {0, 0};
        const auto account = json::Document::Parse(*text);
        return {account.Raw().value("transactionCount", 0), static_cast<int>(account.Raw()["unfinished"].size())};
    }

    // Kills the run before each fsync or rename from the purchase on, or has every write from some step on fail, and
    // relaunches: the product is then granted once if the account was charged, and not at all if it was not.
    void Sweep(const Buy& buy, const char* productId)
    {
        // An undisturbed purchase first supplies the two states that each cut run is measured
        // against.
        StartAfresh();
        const std::string before = Snapshot();
        BuyAndAccept(buy, productId);
        const std::string bought = Snapshot();
        ASSERT_NE(bought, before);

        for (const bool full : {false, true}) {
            // The number of steps is not known in advance. If a purchase takes five, stops 1 to 5
            // cut it and stop 6 is never reached; that run is checked as well and then ends the
            // loop.
            for (int stop = 1;; ++stop) {
                SCOPED_TRACE(fmt::format("{} at step {}{}", productId, stop, full ? " and after" : ""));
                StartAfresh();
                int steps = 0;
                // A full disk stays full, so each step from this one on fails (>=), while a kill
                // happens at one step only (==). The hooks go in after StartAfresh, so its own
                // writes are not counted.
                if (full)
                    Files::Instance().fault = [&](Files::Step) { return ++steps >= stop ? ENOSPC : 0; };
                else
                    Files::Instance().stop = [&](Files::Step, const Path&) { return ++steps == stop; };
                BuyAndAccept(buy, productId);
                // Taken before the relaunch, so that only the steps of the purchase itself decide
                // whether the sweep is done.
                const bool cut = steps >= stop;
                // Which of these errors appears depends on the step that was hit, so they are
                // taken without checking that they came.
                TakeError("No space left");
                TakeError("cannot be stored");
                TakeError("Something went wrong");
                // The disk has room again for the next run; otherwise the repeated grant could not
                // be saved either.
                Files::Instance().fault = {};
                KillAndRelaunch();
                Start();
                const auto [charged, unfinished] = Account();
                EXPECT_EQ(Snapshot(), charged > 0 ? bought : before);
                // Holds for a cut run too: the start after the kill has to finish whatever was
                // left open.
                EXPECT_EQ(unfinished, 0);
                if (!cut)
                    break;
            }
        }
    }
};

TEST_F(PurchaseCrash, EachProductIsGrantedOnceWhereverTheRunStops)
{
    // Looked up at each purchase, because a reference held here would have to outlast the
    // relaunches inside Sweep.
    const auto store = []() -> StoreSystem& { return StoreSystem::Instance(); };
    const auto ignore = [](bool) {};
    Sweep([&](const Product& product) { store().TakeNoAds(product, *this, ignore); }, ProductIds::NoAds);
    Sweep([&](const Product& product) { store().TakeCurrency(CurrencyType::Gold, product, 1, *this, ignore); },
          "com.davavevuderuruza.money2");
    Sweep([&](const Product& product) { store().Purchase(product, *this, ignore); }, ProductIds::PathVip);
    Sweep([&](const Product& product) { store().TakeOffer(product, *this, ignore); },
          "com.davavevuderuruza.weaponoffer");
    Sweep([&](const Product& product) { store().TakeMembership(product, *this, ignore); },
          ProductIds::MonthlyMembership);
}

TEST_F(PurchaseCrash, AChainPackThatWasNotBoughtLeavesTheNextPurchaseOfItsPackAlone)
{
    constexpr auto pack = "com.davavevuderuruza.money1";
    StartAfresh();
    // Nothing of the cancelled chain pack may stay behind, as the next purchase has the same
    // product id and could be taken for it.
    StoreSystem::Instance().TakeChainPack(CurrencyType::Gold, *PelkStore::GetProduct(pack), 2,
                                          "chain_rewards_6_step_save", 3, *this, [](bool) {});
    Tap("cancelButton");
    TakeError("Something went wrong");
    const int before = Wallet::Instance().money;

    // Bought in the store, charged, and killed before its grant reaches the disk: the next start pays it once.
    bool charged = false;
    // The flag turns true at the first step on the store's file and stays so. The kill then comes
    // at the next step on the preferences, which is where the grant would be saved.
    Files::Instance().stop = [&](Files::Step, const Path& path) {
        charged |= path.filename() == "purchases.json";
        return charged && path.filename() == "preferences.json";
    };
    BuyAndAccept(
        [this](const Product& product) {
            StoreSystem::Instance().TakeCurrency(CurrencyType::Gold, product, 1, *this, [](bool) {});
        },
        pack);
    KillAndRelaunch();
    Start();
    // Exactly one plain pack: nothing for the cancelled chain pack, and no second payment on
    // delivery.
    EXPECT_EQ(Wallet::Instance().money, before + StoreSystem::Instance().FindPack(CurrencyType::Gold, pack)->amount);
}

TEST_F(PurchaseCrash, APurchaseDeliveredWhileAClaimIsOpenStaysUnfinishedUntilItsGrantIsOnDisk)
{
    StartAfresh();
    const std::string before = Snapshot();
    {
        // The grant waits for the claim's one write, so the purchase is not finished by then.
        const Stored::Claim claim;
        BuyAndAccept([this](const Product& product) { StoreSystem::Instance().TakeNoAds(product, *this, [](bool) {}); },
                     ProductIds::NoAds);
        // Read inside the block, as the claim does its write when it goes out of scope: the
        // account is charged once and the purchase is still open.
        EXPECT_EQ(Account(), std::pair(1, 1));
    }
    // The kill leaves what the claim wrote on closing. The next start must show the grant and
    // finish the purchase without a second charge.
    KillAndRelaunch();
    Start();
    EXPECT_NE(Snapshot(), before);
    EXPECT_EQ(Account(), std::pair(1, 0));
}

TEST_F(PurchaseCrash, ARestoreIsGrantedOnceWhereverTheRunStops)
{
    const auto restore = [this] {
        StoreSystem::Instance().RestorePurchases();
        TakeError("Purchases restored");  // the toast, for which there is no screen here
    };
    const auto seed = [this] {
        // The wipe comes first, since it would take the seeded list with it. The relaunch
        // afterwards lets the game start with that list already saved.
        StartAfresh();
        Seed("restored_products", R"(["com.davavevuderuruza.money2", "com.davavevuderuruza.diamond1",
            "com.davavevuderuruza.noads1", "com.davavevuderuruza.pathpremium"])");
        QuitAndRelaunch();
        Start();
    };
    seed();
    const std::string before = Snapshot();
    restore();
    const std::string restored = Snapshot();
    ASSERT_NE(restored, before);

    for (int stop = 1;; ++stop) {
        SCOPED_TRACE(fmt::format("step {}", stop));
        seed();
        int steps = 0;
        Files::Instance().stop = [&](Files::Step, const Path&) { return ++steps == stop; };
        restore();
        const bool cut = steps >= stop;
        KillAndRelaunch();
        Start();
        // Completes whatever the cut left undone. If the first restore had already granted
        // everything, this one must add nothing, which is why the result is compared with a single
        // restore.
        restore();
        EXPECT_EQ(Snapshot(), restored);
        if (!cut)
            break;
    }
}

TEST_F(PurchaseCrash, ASubscriptionDeliveredAgainAfterItsGrantReachedTheDiskIsReportedOnce)
{
    const auto openScreen = [this] {
        const Ref<Object> canvas = ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")).GetObject();
        auto& screen = meta::UISubscriptionScreen::Create(*canvas);
        screen.Initialize();
        Step(3);
        screen.Open();
    };
    // Takes the place of the analytics bridge and counts the events whose name starts with the
    // success prefix; other events pass unnoticed.
    struct Reports : sdk::proxy::IPelkPlinthBridge {
        void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
        bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
        void TrackDesignEvent(const std::string& name, float) override
        {
            successes += name.starts_with("VIPSubscription:Purchase:Success");
        }
        int successes = 0;
    };
    const auto reports = std::make_shared<Reports>();
    // Reading also resets the count, so the check after the relaunch sees only what was reported
    // since the first one.
    const auto successes = [&] { return std::exchange(reports->successes, 0); };
    StartAfresh();
    sdk::PelkPlinthProxy::InjectImplementation(reports);
    openScreen();
    // Killed once the grant is on disk, before the store hears that the purchase is finished.
    Files::Instance().stop = [](Files::Step, const Path& path) {
        return path.filename() == "purchases.json" && platform::Preferences::GetInt("VIP_IsOwned") == 1;
    };
    Tap("weeklyButton");
    Tap("acceptButton");
    EXPECT_EQ(successes(), 1);
    // Charged and granted but still open, which is the state that makes the store deliver it a
    // second time.
    EXPECT_EQ(Account(), std::pair(1, 1));

    // The menu is up by the time the store delivers it again.
    KillAndRelaunch();
    // The same bridge goes in before the start, so that a second report made during the delivery
    // would be counted.
    sdk::PelkPlinthProxy::InjectImplementation(reports);
    openScreen();
    Start();
    Pass(1);
    EXPECT_EQ(Account(), std::pair(1, 0)) << "delivered again, and finished";
    EXPECT_EQ(successes(), 0);
}

}  // namespace
}  // namespace varnock::economy
