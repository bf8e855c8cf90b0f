/*
 * Drives the device services through failures and restarts: pack downloads, the store,
 * notifications and the browser. A relaunch stands for the next start of the game over the same
 * files, so what a test then sees must have been stored. KillAndRelaunch drops preferences that
 * are not yet saved, while QuitAndRelaunch saves them, which is why the tests quit after
 * Preferences::DeleteAll. The store tests call Open after a relaunch to connect listeners and
 * initialise the store, then compare the events gathered since. Injected file faults and network
 * states stay in force until they are set back.
 */
#include "engine/base/Content.h"
#include "platform/Device.h"
#include "platform/Downloads.h"
#include "platform/Preferences.h"
#include "platform/network/Network.h"
#include "platform/store/PelkStore.h"
#include "support/UiTest.h"

namespace varnock::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class PackDownload : public EngineTest {
protected:
    PackDownload() { WriteContent("packs/extra/levels/far.json", "12345"); }
};

TEST_F(PackDownload, FailsWhenTheNetworkGoesThenSucceedsAndStaysCached)
{
    // The size is what is still to be fetched: the five bytes of the test content now, 0 once the
    // pack is stored.
    EXPECT_EQ(Downloads::GetDownloadSize("extra"), 5);
    const Download first = Downloads::Fetch("extra");
    // 0.4 s brings about half the pack, so the network goes in mid-transfer, and the full second
    // given to the later fetch is enough.
    Pass(0.4);
    EXPECT_NEAR(first.Progress(), 0.5, 0.1);
    Network::Instance().SetOnline(false);
    Step();
    EXPECT_TRUE(first.Failed());
    EXPECT_FALSE(Content::Exists("levels/far.json"));

    Network::Instance().SetOnline(true);
    const Download second = Downloads::Fetch("extra");
    Pass(1);
    EXPECT_TRUE(second.Succeeded());
    EXPECT_EQ(Content::ReadText("levels/far.json"), "12345");

    KillAndRelaunch();
    Network::Instance().SetOnline(false);
    // Offline after a restart, a size of 0 and a fetch that succeeds show that the stored copy
    // alone serves.
    EXPECT_EQ(Downloads::GetDownloadSize("extra"), 0);
    EXPECT_TRUE(Downloads::Fetch("extra").Succeeded());
    EXPECT_TRUE(Content::Exists("levels/far.json"));

    Files::Instance().Replace("packs/extra/levels/far.json", "12");
    EXPECT_EQ(Downloads::GetDownloadSize("extra"), 5) << "a damaged copy is no copy";
}

TEST_F(PackDownload, FailsForAnUnknownPackAStalledConnectionAndAFullDisk)
{
    EXPECT_TRUE(Downloads::Fetch("missing").Failed());
    EXPECT_TRUE(Downloads::Fetch("../text").Failed());

    Network::Instance().SetHeld(true);
    const Download stalled = Downloads::Fetch("extra");
    Pass(31);
    EXPECT_TRUE(stalled.Failed());

    Network::Instance().SetHeld(false);
    // Returning an error number for whatever step comes makes the write fail, and the pack must
    // count as not stored, with its five bytes still to fetch.
    Files::Instance().fault = [](Files::Step) { return ENOSPC; };
    const Download unstored = Downloads::Fetch("extra");
    Pass(1);
    EXPECT_TRUE(unstored.Failed());
    EXPECT_TRUE(TakeError("Cannot write"));
    EXPECT_EQ(Downloads::GetDownloadSize("extra"), 5);
}

class Purchases : public UiTest {
protected:
    static constexpr auto NoAds = "com.davavevuderuruza.noads1";

    Purchases() { Open(); }

    // Listeners connect before Initialize, so that nothing announced during start-up escapes
    // events. A failure is logged with its code, as in "failed 1" for a cancelled sheet.
    void Open()
    {
        PelkStore& store = PelkStore::Instance();
        store.onPurchaseInitiatedForProduct.Connect(*this, [this] { events.push_back("initiated"); });
        store.onPurchaseSuccessForProduct.Connect(*this, [this] { events.push_back("success"); });
        store.onPurchaseFinishedForProduct.Connect(*this, [this] { events.push_back("finished"); });
        store.onPurchaseFailedWithError.Connect(*this, [this](const PurchaseError& error) {
            events.push_back(fmt::format("failed {}", static_cast<int>(error.code)));
        });
        PelkStore::Initialize();
        Step();
    }

    // Makes one purchase and returns the events it caused, leaving events empty for the next. The
    // second PurchaseProduct must change nothing: a single "initiated" comes back. An empty button
    // is for purchases that end without a sheet, such as offline or already owned ones.
    std::vector<std::string> Buy(const std::string& sku, std::string_view button)
    {
        PelkStore::PurchaseProduct(sku);
        PelkStore::PurchaseProduct(sku);  // an impatient second tap
        Pass(0.5);
        if (!button.empty())
            Tap(*Scenes::Root().Find(button)->Get<ui::Button>());
        Step(2);
        EXPECT_FALSE(Scenes::Root().Find("PurchaseSheet"));
        return std::exchange(events, {});
    }

    // Returns what the store announces as restored with no call of RestorePurchases. The listener
    // connects five steps late, and the news must still reach it then. It captures the local ids
    // by reference, so it has to be disconnected before the return.
    std::vector<std::string> RestoredWithoutAsking()
    {
        std::vector<std::string> ids;
        Step(5);
        Connection listener = PelkStore::Instance().onPurchasesRestored.Connect(*this, [&](const auto& products) {
            for (const Product& product : products)
                ids.push_back(product.id);
        });
        Step(2);
        listener.Disconnect();
        return ids;
    }

    std::vector<std::string> events;
};

TEST_F(Purchases, EachAnswerEndsThePurchaseOnce)
{
    ASSERT_TRUE(PelkStore::Initialized());
    EXPECT_EQ(PelkStore::GetProduct(NoAds)->priceString, "$3.99");

    EXPECT_THAT(Buy(NoAds, "cancelButton"), ElementsAre("initiated", "failed 1", "finished"));
    EXPECT_THAT(Buy(NoAds, "failButton"), ElementsAre("initiated", "failed 5", "finished"));
    EXPECT_THAT(Buy(NoAds, "acceptButton"), ElementsAre("initiated", "success", "finished"));
    Network::Instance().SetOnline(false);
    EXPECT_THAT(Buy(NoAds, ""), ElementsAre("initiated", "failed 2", "finished"));

    // An unknown product fails before a purchase begins, so there is no "initiated" here.
    PelkStore::PurchaseProduct("nothing");
    Step();
    EXPECT_THAT(events, ElementsAre("failed 3", "finished"));
}

TEST_F(Purchases, ANewInstallationHearsOnceOfWhatTheAccountStillOwns)
{
    // As the game does, once it has granted them.
    PelkStore::Instance().onPurchaseSuccessForProduct.Connect(
        *this, [](const Product&, const std::string& id) { PelkStore::FinishTransaction(id); });
    for (const char* name : {"noads1", "money1", "weeklyvip", "yearlyvip"})
        Buy(std::string("com.davavevuderuruza.") + name, "acceptButton");
    KillAndRelaunch();
    Open();
    EXPECT_THAT(RestoredWithoutAsking(), IsEmpty());

    // Clearing the preferences makes a new installation on the same account. After 8 days the
    // weekly subscription has lapsed, the finished coins are not something owned, and the no-ads
    // and yearly purchases remain.
    Preferences::DeleteAll();
    WallClock::Instance().Set(DateTime::Now().AddDays(8));
    QuitAndRelaunch();
    Open();
    EXPECT_THAT(RestoredWithoutAsking(), ElementsAre(NoAds, "com.davavevuderuruza.yearlyvip"));

    KillAndRelaunch();
    Open();
    EXPECT_THAT(RestoredWithoutAsking(), IsEmpty());
}

TEST_F(Purchases, AChargedPurchaseComesAgainAtEveryStartUntilItIsFinished)
{
    std::vector<std::string> delivered;
    // Connects a recorder, starts the delivery of unfinished transactions and returns them as
    // "product id" pairs; a relaunch calls for it anew. The first call below just puts the
    // recorder in place, so that the two purchases are noted with their ids.
    const auto observe = [&] {
        PelkStore::Instance().onPurchaseSuccessForProduct.Connect(
            *this, [&](const Product& product, const std::string& id) { delivered.push_back(product.id + " " + id); });
        PelkStore::ObserveTransactions();
        Step(2);
        return std::exchange(delivered, {});
    };
    observe();
    Buy(NoAds, "acceptButton");
    Buy("com.davavevuderuruza.money1", "acceptButton");
    ASSERT_THAT(delivered, ElementsAre(StartsWith(NoAds), StartsWith("com.davavevuderuruza.money1")));
    const std::string first = delivered[0].substr(delivered[0].find(' ') + 1);
    const std::string second = delivered[1].substr(delivered[1].find(' ') + 1);
    EXPECT_NE(first, second);
    delivered.clear();

    // Two starts in a row, since a delivery must not count as finishing: the same two ids come
    // back in the same order.
    for (int start = 0; start < 2; ++start) {
        KillAndRelaunch();
        Open();
        EXPECT_THAT(observe(), ElementsAre(NoAds + (" " + first), "com.davavevuderuruza.money1 " + second));
    }
    // What is owned or waits to be finished is not sold again; a finished pack of coins is.
    events.clear();
    EXPECT_THAT(Buy("com.davavevuderuruza.money1", ""), ElementsAre("initiated", "failed 6", "finished"));
    // Finishing the coins frees them for sale again, while the no-ads stays refused: it is
    // unfinished and also owned.
    EXPECT_TRUE(PelkStore::FinishTransaction(second));
    EXPECT_FALSE(PelkStore::IsUnfinished(second));
    EXPECT_TRUE(PelkStore::IsUnfinished(first));
    EXPECT_THAT(Buy(NoAds, ""), ElementsAre("initiated", "failed 6", "finished"));
    EXPECT_THAT(Buy("com.davavevuderuruza.money1", "acceptButton"), ElementsAre("initiated", "success", "finished"));
    ASSERT_EQ(delivered.size(), 1U);
    EXPECT_TRUE(PelkStore::FinishTransaction(delivered[0].substr(delivered[0].find(' ') + 1)));
    delivered.clear();

    // A new installation is told of an unfinished purchase as that purchase, and not as restored too.
    Preferences::DeleteAll();
    QuitAndRelaunch();
    Open();
    EXPECT_THAT(observe(), ElementsAre(NoAds + (" " + first)));
    EXPECT_THAT(RestoredWithoutAsking(), IsEmpty());

    // A finish that cannot be written leaves the purchase to come again.
    Files::Instance().fault = [](Files::Step) { return ENOSPC; };
    EXPECT_FALSE(PelkStore::FinishTransaction(first));
    EXPECT_TRUE(TakeError("No space left"));
    Files::Instance().fault = {};
    KillAndRelaunch();
    Open();
    EXPECT_THAT(observe(), ElementsAre(NoAds + (" " + first)));
    EXPECT_TRUE(PelkStore::FinishTransaction(first));
    KillAndRelaunch();
    Open();
    EXPECT_THAT(observe(), IsEmpty());
    EXPECT_THAT(RestoredWithoutAsking(), IsEmpty());
}

TEST_F(Purchases, AReceiptThatCannotBeStoredChargesNothing)
{
    // Breaks one file step per round. A receipt left behind by one round would turn the next
    // purchase into "failed 6" instead of "failed 5".
    for (const Files::Step broken : {Files::Step::Create, Files::Step::Sync, Files::Step::Rename}) {
        Files::Instance().fault = [broken](Files::Step step) { return step == broken ? ENOSPC : 0; };
        EXPECT_THAT(Buy(NoAds, "acceptButton"), ElementsAre("initiated", "failed 5", "finished"));
        EXPECT_TRUE(TakeError("No space left"));
        Files::Instance().fault = {};
        KillAndRelaunch();
        Open();
        // The placeholder tells an empty answer from no answer: owned becomes empty just when the
        // listener runs.
        std::vector<std::string> owned{"none asked"};
        PelkStore::Instance().onPurchasesRestored.ConnectOnce(*this, [&](const auto& products) {
            owned.clear();
            for (const Product& product : products)
                owned.push_back(product.id);
        });
        PelkStore::RestorePurchases();
        Step();
        EXPECT_THAT(owned, IsEmpty());
    }
}

TEST_F(Purchases, AnAccountOfAnEarlierVersionKeepsWhatItOwns)
{
    // The older file is a flat map from product to end date, without the ownedUntil and unfinished
    // members; the far date keeps the purchase owned.
    Files::Instance().Save("purchases.json", R"({"com.davavevuderuruza.noads1": "9999-01-01T00:00:00"})");
    Preferences::DeleteAll();
    QuitAndRelaunch();
    Open();
    EXPECT_THAT(RestoredWithoutAsking(), ElementsAre(NoAds));
}

// One bad member of the account, in the file and in its previous version alike, costs that member alone: the charged
// gems still come, once, however often they are listed, and the no-ads that it owns is not sold again.
TEST_F(Purchases, AnAccountKeepsWhatCanBeReadOfIt)
{
    const std::string gems = R"({"id": "3.1", "productId": "com.davavevuderuruza.diamond1"})";
    const auto account = [&](std::string receipt, std::string unfinished, std::string count) {
        return fmt::format(R"({{"ownedUntil": {{"{}": {}}}, "unfinished": [{}], "transactionCount": {}}})", NoAds,
                           receipt, unfinished, count);
    };
    const std::string owned = R"("9999-01-01T00:00:00")";
    // The first account is intact; the others carry one oddity each. 2147483648 is one past the
    // largest 32-bit int and 1e400 overflows a double. The last text is cut by one character, so
    // that it ends in "3,}" with a comma before the closing brace.
    const std::string cases[] = {
        account(owned, gems, "3"),
        account(owned, gems, R"("five")"),
        account(owned, gems, "1.5"),
        account(owned, gems, "2147483648"),
        account(R"("soon")", gems, "3"),
        account("1e400", gems, "3"),
        account(owned, gems + R"(, {"id": "4.1"})", "3"),
        account(owned, gems + ", " + gems, "3"),
        account(owned, R"({"id": "3.1", "productId": "com.davavevuderuruza.diamond1", "at": 1e400})", "3"),
        account(owned, gems, "3,}").substr(0, account(owned, gems, "3").size() + 1),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Saved twice, so that the previous version kept beside the file has the same contents and
        // cannot stand in for it.
        Files::Instance().Save("purchases.json", text);
        Files::Instance().Save("purchases.json", text);
        KillAndRelaunch();
        Open();
        std::vector<std::string> delivered;
        PelkStore::Instance().onPurchaseSuccessForProduct.Connect(
            *this, [&](const Product& product, const std::string& id) { delivered.push_back(product.id + " " + id); });
        PelkStore::ObserveTransactions();
        Step(2);
        EXPECT_THAT(delivered, ElementsAre("com.davavevuderuruza.diamond1 3.1"));
        EXPECT_EQ(TakeError("purchases.json: "), text != cases[0]);
        errors.clear();
        // The delivery above has put "success" in events, which would otherwise show up in the
        // result of Buy.
        events.clear();
        EXPECT_THAT(Buy(NoAds, ""), ElementsAre("initiated", "failed 6", "finished"));
        EXPECT_FALSE(Files::Instance().Exists("purchases.json.damaged"));
    }
}

// An account as long as its file may be, of ever new purchases, is read in time in proportion to its rows, however many
// of them wait: read at a row's cost for each row before it, it takes seconds.
TEST_F(Purchases, ALongAccountIsReadAtOnce)
{
    std::string rows;
    for (int i = 0; rows.size() < 960'000; ++i)
        rows += fmt::format(R"({}{{"id":"{}","productId":"p"}})", i ? "," : "", i);
    Files::Instance().Save("purchases.json", fmt::format(R"({{"ownedUntil":{{}},"unfinished":[{}]}})", rows));
    KillAndRelaunch();
    // The clock starts after the relaunch, so that it times the reading in Open and not the
    // building of the file.
    const auto start = std::chrono::steady_clock::now();
    Open();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(Files::Instance().Exists("purchases.json.damaged"));
}

using Device = EngineTest;

TEST_F(Device, NotificationsNeedAChannelAndOutliveTheRun)
{
    const DateTime later = DateTime::Now().AddHours(1);
    Notifications::Schedule({"Dropped", "", later}, "general");
    Notifications::RegisterChannel({"general"});
    Notifications::Schedule({"Kept", "text", later}, "general");
    // Comes due during the two seconds that pass next, so it is no longer scheduled at the
    // restart.
    Notifications::Schedule({"Due while playing", "", DateTime::Now().AddSeconds(1)}, "general");
    Pass(2);
    QuitAndRelaunch();
    ASSERT_EQ(Notifications::Scheduled().size(), 1u);
    EXPECT_EQ(Notifications::Scheduled()[0].title, "Kept");
    EXPECT_EQ(Notifications::Scheduled()[0].fireTime, later);

    Notifications::CancelAll();
    QuitAndRelaunch();
    EXPECT_THAT(Notifications::Scheduled(), IsEmpty());
}

// A reminder that cannot be parsed or read costs only itself, with an error that names it, and the others still come.
TEST_F(Device, AReminderThatCannotBeReadCostsOnlyItself)
{
    const std::string later = fmt::format(R"("{}")", DateTime::Now().AddHours(1).ToIso());
    const auto reminder = [](std::string_view title, std::string_view time) {
        return fmt::format(R"({{"title": {}, "text": "", "fireTime": {}}})", title, time);
    };
    const std::string cases[] = {
        reminder("1e400", later),
        reminder("[]", later),
        reminder(R"("Bad time")", R"("soon")"),
        reminder(R"("Deep")", std::string(70, '[') + std::string(70, ']')),
        "7",
        "[" + reminder(R"("Nested")", later) + "]",
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        // The bad entry stands between two good ones at index 1, which the error names as [1]; the
        // comma before the closing bracket brings the second error.
        Files::Instance().Replace("notifications.json", fmt::format("[{}, {}, {},]", reminder(R"("First")", later), bad,
                                                                    reminder(R"("Last")", later)));
        QuitAndRelaunch();
        std::vector<std::string> titles;
        for (const Notification& notification : Notifications::Scheduled())
            titles.push_back(notification.title);
        EXPECT_THAT(titles, ElementsAre("First", "Last"));
        EXPECT_TRUE(TakeError("A reminder of notifications.json cannot be read, and is dropped: [1]"));
        EXPECT_TRUE(TakeError("a comma ends the list"));
        EXPECT_TRUE(errors.empty());
        errors.clear();
    }
}

TEST_F(Device, OnlyWebAddressesAreOpened)
{
    Browser::OpenUrl("https://example.test/terms");
    Browser::OpenUrl("file:///bin/sh");
    // The refused address leaves the last opened one as it was.
    EXPECT_EQ(Browser::LastOpened(), "https://example.test/terms");
    EXPECT_TRUE(TakeError("not a web address"));
}

}  // namespace
}  // namespace varnock::platform
