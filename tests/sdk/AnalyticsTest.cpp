/*
 * Drives the analytics code through a simulated application and checks what it tracks, sends and
 * keeps on disk. One fixture listens to the tracker's signal and compares events as text, another
 * points the SDK at a local server and reads its requests back, and a third works directly on the
 * event storage, over files that it seeds. Time moves by Pass and Step, and a kill or a quit with
 * a relaunch shows what had reached the disk. Expected errors are taken out with TakeError, so
 * that a test can also demand that none is left.
 */
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/EventStorage.h"

#include "platform/Preferences.h"
#include "platform/network/Network.h"
#include "sdk/remote/ZephalConfig.h"
#include "sdk/startup/PelkBridgeServices.h"
#include "support/LoopbackServer.h"
#include "support/SdkTest.h"

namespace varnock::sdk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Collects the events as "name data" texts in the order of their delivery. The connection is made
// before StartSdk, and several tests do without that start, since an event from the main thread
// reaches the listener at once.
class AnalyticsFacade : public SdkTest {
protected:
    AnalyticsFacade() { Listen(); }

    // A test that relaunches and goes on recording calls this again for the new run. What was
    // recorded before stays in the list, so such a test looks at the last entry.
    void Listen()
    {
        AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [this](const AnalyticsEvent& event) {
            tracked.push_back(event.eventName + " " + json::Write(event.GetData()));
        });
    }

    std::vector<std::string> tracked;
};

TEST_F(AnalyticsFacade, RecordsCarryTheirNamesAndData)
{
    // The score is a float: widened to a double and printed in full, 0.1f would read
    // 0.10000000149011612, while the expected text is 0.1.
    Analytics::DesignEvent("MC:Open", {.key2 = "b", .score = 0.1f});
    // Names are brought to snake case, "ABTestGroup" to "ab_test_group" and "levelId" to
    // "level_id". That is why the last call of this group throws: its two keys differ as given and
    // become the same one.
    Analytics::CustomEvent("ABTestGroup", {{"Key1", 2}, {"levelId", "x"}});
    Analytics::ResourceFlowEvent(ResourceFlowType::Sink, "Gold", 5, 0, "Weapon", "7", ResourceFlowReason::Other);
    // A percentage out of range is reported but the event still goes out with 1.5, and the
    // caller's own "reason" takes the place of "died". No level was started, hence level_id 0.
    Analytics::LevelFailed("died", 1.5f, {{"reason", "replaced"}});
    EXPECT_TRUE(TakeError("percentCompleted value is out of range"));
    EXPECT_FALSE(
        Analytics::ResourceFlowEvent(ResourceFlowType::Sink, "Gold", -5, 0, "", "", ResourceFlowReason::Other));
    EXPECT_TRUE(TakeError("flowAmount cannot be negative"));
    EXPECT_THROW(Analytics::CustomEvent("x", {{"levelId", 1}, {"level_id", 2}}), std::invalid_argument);

    // Four entries for six calls: the negative flow and the event with the doubled key must leave
    // nothing behind.
    EXPECT_THAT(tracked,
                ElementsAre(R"(MC:Open {"key2":"b","score":0.1})", R"(ab_test_group {"key1":2,"level_id":"x"})",
                            R"(resource_flow {"currency":"Gold","final_amount":0.0,"flow_amount":5.0,"flow_reason":)"
                            R"("Other","flow_type":"Sink","item_id":"7","item_type":"Weapon","reference":"Other"})",
                            R"(level_failed {"level_id":0,"percent_completed":1.5,"reason":"replaced"})"));
}

TEST_F(AnalyticsFacade, AttemptsAndPlayTimeLastAcrossRunsAndOnlyTheFirstWinIsSpecial)
{
    Analytics::LevelStarted(4);
    Pass(10.5);
    // The 100 seconds of the pause must not count, and the 10.5 before it must outlive a kill,
    // which gives the run no chance to save on its way out.
    Application::Instance().SetPaused(true);
    Pass(100);
    KillAndRelaunch();
    Listen();
    Analytics::LevelStarted(4);
    Pass(3);
    Analytics::LevelCompleted();
    // Two starts make two attempts, one from each run, but the duration runs from the second start
    // alone: 3 seconds, not 13.5.
    EXPECT_EQ(tracked.back(), R"(level_first_completion {"attempts":2,"level_duration":3,"level_id":4})");
    // 10.5 seconds of the first run and 3 of the second make 13.5, given as whole seconds.
    EXPECT_EQ(Analytics::TotalGameplaySeconds(), 13);

    Analytics::LevelStarted(4);
    Analytics::LevelCompleted();
    EXPECT_EQ(tracked.back(), R"(level_completed {"level_id":4})");
    // The two attempts before the first win are not carried on: the start after it counts as 1.
    // previousWins stands at 1 although the level has been won twice by now.
    const LevelAnalytics& level = Analytics::Database().levelHistory.GetOrCreateLevel(4);
    EXPECT_EQ(level.attempts, 1);
    EXPECT_EQ(level.previousWins, 1);
}

TEST_F(AnalyticsFacade, TheOldDatabaseMovesOutOfThePreferences)
{
    constexpr auto Key = "vaz.erurazezo.zudidorizu.analytics-database";
    // Has to be in place before anything asks for the database, because the first read, here
    // through CurrentLevelId, makes the move and removes the key.
    platform::Preferences::SetString(Key, R"({"LevelHistory": {"CurrentLevelId": 9}})");
    EXPECT_EQ(Analytics::CurrentLevelId(), 9);
    EXPECT_FALSE(platform::Preferences::HasKey(Key));
    // A kill and not a quit, to show that the moved database was already on disk.
    KillAndRelaunch();
    EXPECT_EQ(Analytics::CurrentLevelId(), 9);
}

// A database past its limit is set aside unread and the previous version is read; one that would grow past it is not
// written, and the file keeps what it held.
TEST_F(AnalyticsFacade, ADatabasePastItsLimitIsNeitherReadNorWritten)
{
    const Path file = "Pelk/Analytics/analytics-database.json";
    Analytics::LevelStarted(7);
    // The text is valid JSON with 39 bytes before its padding, so it is refused for its size
    // alone, 39 bytes past the limit. Save keeps the file it replaces as the previous version,
    // which is the one with level 7.
    Files::Instance().Save(file, R"({"LevelHistory": {"CurrentLevelId": 9}})" +
                                     std::string(AnalyticsDatabase::LargestFile, ' '));
    KillAndRelaunch();
    EXPECT_EQ(Analytics::CurrentLevelId(), 7);
    EXPECT_TRUE(TakeError("analytics-database.json is damaged and was set aside: it is 4"));
    EXPECT_TRUE(Files::Instance().Exists(Path(file) += ".damaged"));

    Analytics::LevelStarted(8);
    // Put into memory without a save. The next LevelStarted tries to write it along with level 10
    // and is refused, so the file still tells of level 8.
    Analytics::Database().userProperties["note"] = std::string(AnalyticsDatabase::LargestFile, 'x');
    Analytics::LevelStarted(10);
    EXPECT_TRUE(TakeError("that it is read with"));
    EXPECT_THAT(Files::Instance().Read(file), testing::Optional(testing::HasSubstr(R"("CurrentLevelId":8,)")));
}

// One bad level, user property or play time, in the file and in its previous version alike, costs only itself, with an
// error that names it: the other levels keep their attempts, and the file is not set aside.
TEST_F(AnalyticsFacade, ADatabaseKeepsWhatCanBeReadOfIt)
{
    const Path file = "Pelk/Analytics/analytics-database.json";
    // Level 4 and the "segment" property are good in each text, and the arguments are the
    // neighbours that may be bad. They are inserted as raw JSON, so a text has to bring its own
    // quotes.
    const auto database = [](std::string_view level, std::string_view property, std::string_view seconds) {
        return fmt::format(R"({{"LevelHistory": {{"CurrentLevelId": 4, "Levels": {{"4": {{"Attempts": 3}}, {}}}}},)"
                           R"( "UserProperties": {{"segment": "a", "other": {}}}, "TotalGameplaySeconds": {}}})",
                           level, property, seconds);
    };
    const std::string level = R"("5": {"Attempts": 1})";
    struct Case {
        std::string text;
        double seconds = 12.25;
    };
    // The first case is the sound one that the others are measured against. 2147483648 is one past
    // the largest 32-bit int, 1e400 is past a double, and the 70 brackets go past the allowed
    // nesting. A bad play time becomes 0, while the last case, with a stray comma after it, keeps
    // its 12.25.
    const Case cases[] = {
        {database(level, R"("b")", "12.25")},
        {database(R"("5": {"Attempts": 1e400})", R"("b")", "12.25")},
        {database(R"("5": {"Attempts": "many"})", R"("b")", "12.25")},
        {database(R"("5": {"Attempts": 2147483648})", R"("b")", "12.25")},
        {database(R"("5": {"StartedAt": -1})", R"("b")", "12.25")},
        {database(R"("5": [1])", R"("b")", "12.25")},
        {database(R"("five": {"Attempts": 1})", R"("b")", "12.25")},
        {database(R"("5": {"Attempts": [)" + std::string(70, '[') + std::string(70, ']') + "]}", R"("b")", "12.25")},
        {database(level, "[]", "12.25")},
        {database(level, "1e400", "12.25")},
        {database(level, R"("b")", "-1"), 0},
        {database(level, R"("b")", "1e400"), 0},
        {database(level, R"("b")", R"("long")"), 0},
        {database(level, R"("b")", "12.25,")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        Files::Instance().Save(file, each.text);
        // Saved twice so that the previous version holds the same text. After one save it would be
        // the file of the case before, and a fallback to it could pass for a successful read.
        Files::Instance().Save(file, each.text);
        KillAndRelaunch();
        EXPECT_EQ(Analytics::CurrentLevelId(), 4);
        EXPECT_EQ(Analytics::Database().levelHistory.GetOrCreateLevel(4).attempts, 3);
        EXPECT_EQ(Analytics::GetUserProperties().at("segment"), "a");
        // The margin of half a second still tells 12.25 from 0.
        EXPECT_NEAR(Analytics::GameplayClock(), each.seconds, 0.5);
        // Exactly the sound case must go without a complaint. Clearing the errors afterwards keeps
        // a failure in one case from showing up in those that follow.
        EXPECT_EQ(TakeError("analytics record"), each.text != cases[0].text);
        EXPECT_TRUE(errors.empty());
        errors.clear();
        EXPECT_FALSE(Files::Instance().Exists(Path(file) += ".damaged"));
    }
}

TEST_F(AnalyticsFacade, AWorkersEventIsDeliveredOnTheMainThread)
{
    StartSdk();
    Workers::Run([](std::stop_token) { Analytics::DesignEvent("FromWorker"); });
    // From here on the worker has surely made its call, so an empty list means that the event
    // waits for a frame and not that it is late.
    Workers::Instance().WaitUntilIdle();
    EXPECT_THAT(tracked, IsEmpty());
    Step();
    EXPECT_THAT(tracked, ElementsAre("FromWorker {}"));
}

TEST_F(AnalyticsFacade, AVendorGetsEarlyEventsInItsOwnFormButNoSampledOnes)
{
    WriteCatalog(R"({"sdk-analytics-sampling": {"DiscardedEvents": ["Noise"]}})");
    const auto vendor = std::make_shared<platform::RecordingAnalytics>("test");
    // The vendor has to be in place before the start. The test keeps its own pointer to it, to
    // read what the adapter passed on.
    PelkBridgeServices::Instance().analytics = {
        std::make_shared<VendorAnalyticsAdapter>(vendor, VendorAnalyticsAdapter::Items::AsResourceEvents)};
    Analytics::DesignEvent("Early", {.key2 = "b", .score = 5});
    EXPECT_THAT(vendor->Received(), IsEmpty());
    StartSdk();
    Step(5);
    Analytics::DesignEvent("Noise");
    Analytics::LevelStarted(2);
    Analytics::LevelCompleted();
    Analytics::RewardedAdSuggested("revive");
    Analytics::ItemConsumed("kit", 0, ResourceFlowReason::Other);

    // "Early" was tracked before the start and still comes first, ahead of the consents. "Noise"
    // is missing, as the sampling settings discard it. Completing level 2 yields three entries:
    // the progression and two design events, with a duration of 0, since no time passed, and 1
    // attempt.
    EXPECT_THAT(vendor->Received(),
                ElementsAre("design Early:b 5", "consents age=true terms=true tracking=true ads=false",
                            "progression Start Level_2", "progression Complete Level_2", "design Levels:Duration:2 0",
                            "design Levels:Attempts:2 1", "design Rewarded:Suggested:revive:2 0",
                            "resource Sink item 1 Other kit"));
}

// Runs the SDK against a local server that keeps each request with the status it was given, so a
// test can tell what was sent from what was accepted.
class EventSink : public SdkTest {
protected:
    EventSink()
    {
        WriteCatalog("{}");  // no ads, whose events would take the prepared answers
        // The address is set before the relaunch, so that the run started below is one that has
        // it.
        options.analyticsUrl = server.Url();
        KillAndRelaunch();
        StartSdk();
        Step(5);
    }

    // The design events that got this status.
    std::vector<json::Document> Events(int status)
    {
        // Requests of other categories, such as those that the start itself causes, are passed
        // over, but their path is checked too.
        std::vector<json::Document> events;
        for (const auto& exchange : server.Exchanges()) {
            EXPECT_EQ(exchange.path, "/appevent");
            const auto event = json::Document::Parse(exchange.body);
            if (exchange.status == status && Member(event, "evc") == "design_event")
                events.push_back(event);
        }
        return events;
    }
    std::vector<std::string> Arrived()
    {
        std::vector<std::string> names;
        for (const auto& event : Events(200))
            names.push_back(Member(event, "evn"));
        return names;
    }
    static std::string Member(const json::Document& event, std::string_view name)
    {
        return event.Root().Find(name)->String();
    }
    void Track(const std::string& name, double seconds = 0.5)
    {
        Analytics::DesignEvent(name, {.score = 1});
        Pass(seconds);
    }

    LoopbackServer server;
};

TEST_F(EventSink, EventsAreStoredWhileItFailsAndArriveOnceAfterwards)
{
    server.Serve({{.status = 503}});
    Track("unavailable");
    platform::Network::Instance().SetOnline(false);
    Track("offline");
    Track(std::string(40'000, 'x'));
    platform::Network::Instance().SetOnline(true);
    // Answers are given in this order and the last one stays in force: the 404 goes to "refused",
    // and "fine" to the four requests after it. Its text/plain body shows that the status alone
    // decides.
    server.Serve({{.status = 404}, {.body = "fine", .contentType = "text/plain"}});
    Track("refused");
    Track("next");
    Track("last");
    // "next" is the first success and sets the stored events going, oldest first, ahead of "last".
    // The refused event is not tried again, and the one with a name of 40,000 characters does not
    // arrive.
    ASSERT_THAT(Arrived(), ElementsAre("next", "unavailable", "offline", "last"));

    // Both are the event "unavailable": index 1 among the accepted ones is its second sending,
    // right after "next". The ASSERT above guards that index.
    const json::Document failed = Events(503).at(0), resent = Events(200).at(1);
    for (const char* kept : {"eid", "ect", "tpt"})
        EXPECT_EQ(Member(resent, kept), Member(failed, kept)) << kept;
    EXPECT_EQ(Member(failed, "from_disk"), "false");
    EXPECT_EQ(Member(resent, "from_disk"), "true");
    // The exact set of fields, so one added to or taken out of the event has to be changed here as
    // well.
    EXPECT_THAT(resent.Root().Names(),
                UnorderedElementsAre("cv", "sv", "av", "ai", "ti", "ua", "mvi", "dos", "dtp", "dv", "iid", "sid", "eid",
                                     "ntesting_id", "ect", "ectz", "evc", "evn", "evv", "user_id", "idfv", "gaid",
                                     "idfa", "asid", "from_disk", "sba", "sch", "tpt", "user_props"));
}

// A text that comes from outside and goes with every event, here 40,000 characters of the configuration's hash, of the
// player's segments or of a user property, is left out of them with one error, and the events keep arriving.
TEST_F(EventSink, ALongTextFromOutsideDoesNotSilenceTheEvents)
{
    auto& segments = Zephal::Config::Instance().segmentationIdentifiers;
    segments.configHash = std::string(40'000, 'h');
    segments.playerSegmentsId = std::string(40'000, '1');
    Analytics::Database().userProperties["long"] = std::string(40'000, 'p');
    Analytics::Database().userProperties["short"] = "kept";
    Track("first");
    Track("second");
    ASSERT_THAT(Arrived(), ElementsAre("first", "second"));
    const json::Document event = Events(200).back();
    // The two fixed fields stay in the event as null, whereas the long user property disappears
    // together with its name.
    EXPECT_TRUE(event.Root().Find("sch")->IsNull());
    EXPECT_TRUE(event.Root().Find("sba")->IsNull());
    EXPECT_THAT(event.Root().Find("user_props")->Names(), ElementsAre("short"));
    // The property's 40,004 matches its 40,000 characters and the four letters of its name. Two
    // events went out, yet nothing is left once each name has been taken.
    for (const char* name : {"The sch of 40000", "The sba of 40000", "The user_props.long of 40004"})
        EXPECT_TRUE(TakeError(name)) << name;
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventSink, NothingIsLostOrRepeatedByPausesQuitsAndABrokenResend)
{
    std::vector<std::string> all;
    // No time passes between the calls, so the sixty are still waiting when the first frame runs.
    // Their names are unique, which makes a lost or a repeated one visible at the end.
    for (int i = 0; i < 60; ++i)
        Track(all.emplace_back(std::to_string(i)), 0);
    Step();
    Workers::Instance().WaitUntilIdle();  // the first is answered, but no frame has seen that yet
    Application::Instance().SetPaused(true);
    Application::Instance().SetPaused(false);
    // After the pause two requests succeed and those that follow meet a 503, which breaks the
    // resending off partway.
    server.Serve({{}, {}, {.status = 503}});
    Track(all.emplace_back("resumed"));
    Track(all.emplace_back("at quit"), 0);
    QuitAndRelaunch();

    server.Serve({{}});
    StartSdk();
    Pass(3);
    // Each name has to match exactly one arrival, so a repeated event fails this as surely as a
    // lost one.
    EXPECT_THAT(Arrived(), testing::UnorderedElementsAreArray(all));
    EXPECT_TRUE(std::filesystem::is_empty(data.GetPath() / "Pelk/PelkAnalytics/FailedEvents"));
}

TEST_F(EventSink, QuittingStoresAnUnansweredEventAndADamagedFileDoesNotBlockTheRest)
{
    server.Serve({{.silent = true}});
    const auto before = server.Exchanges().size();
    Track("unanswered", FrameSeconds);
    // Waits until the request has reached the server. Quitting earlier would test an event that
    // was not sent yet instead of one without an answer.
    server.Exchanges(before + 1);
    const auto start = std::chrono::steady_clock::now();
    QuitAndRelaunch();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // The number -1 puts the damaged file ahead of those numbered from 0, so that it is met first.
    Files::Instance().Replace("Pelk/PelkAnalytics/FailedEvents/events_-1.json", "[{");
    server.Serve({{}});
    StartSdk();
    Pass(0.5);
    EXPECT_TRUE(TakeError("events_-1.json is damaged"));
    EXPECT_THAT(Arrived(), ElementsAre("unanswered"));
}

// The events of a claim reach the disk in its write: whether a kill comes right after the claim, or cuts its write,
// the move of its events among the stored ones or the removal of their copy short, the claim's mark and its event are
// kept together, and the event arrives once.
TEST_F(EventSink, AClaimsEventIsKeptWithItsWriteAndArrivesOnce)
{
    server.Serve({{}});
    {
        const platform::Preferences::Group claim;
        platform::Preferences::SetInt("paid", 1);
        Analytics::DesignEvent("paid");
    }
    KillAndRelaunch();  // before the next frame could send the event
    StartSdk();
    Pass(1);
    EXPECT_THAT(Arrived(), ElementsAre("paid"));

    bool stoppedSomewhere = true;
    // Round N cuts the run off at its Nth file step, under a name of its own. The loop ends with
    // the first round that gets through without being stopped, so the number of steps need not be
    // known here.
    for (int stop = 1; stoppedSomewhere; ++stop) {
        const std::string name = fmt::format("paid_{}", stop);
        int steps = 0;
        // A killed run sends nothing more either.
        Files::Instance().stop = [&](Files::Step, const Path&) {
            if (++steps != stop)
                return false;
            platform::Network::Instance().SetOnline(false);
            return true;
        };
        {
            const platform::Preferences::Group claim;
            platform::Preferences::SetInt(name, 1);
            Analytics::DesignEvent(name);
        }
        Step(3);
        // Asked before the relaunch, because it concerns the run that was just cut off.
        stoppedSomewhere = Files::Instance().Stopped();
        KillAndRelaunch();
        StartSdk();
        Pass(1);
        const auto arrived = std::ranges::count(Arrived(), name);
        // Either the write counted, and the mark is there and the event arrives once, or it did
        // not, and neither exists. A mark without its event and an event without its mark both
        // fail.
        EXPECT_EQ(arrived, platform::Preferences::HasKey(name) ? 1 : 0) << "killed at step " << stop;
    }
    EXPECT_TRUE(std::filesystem::is_empty(data.GetPath() / "Pelk/PelkAnalytics/FailedEvents"));
}

// A change that waits unsaved after the claim's write does not hold the claim's events back: that write is on disk.
TEST_F(EventSink, AClaimsEventIsSentThoughALaterChangeIsNotSavedYet)
{
    server.Serve({{}});
    {
        const platform::Preferences::Group claim;
        platform::Preferences::SetInt("paid", 1);
        Analytics::DesignEvent("paid");
    }
    // Set outside a Group and after its end, so it is not part of the claim's write.
    platform::Preferences::SetInt("unsaved", 1);
    Pass(1);
    EXPECT_THAT(Arrived(), ElementsAre("paid"));
}

class StoredEvents : public SdkTest {
protected:
    static constexpr auto Folder = "Pelk/PelkAnalytics/FailedEvents";

    // Events numbered from `first`, with names of that length, as events_N.json.
    static void Seed(int file, int first, int count, std::size_t length = 1)
    {
        std::vector<RuntimeAnalyticsEvent> events;
        for (int i = first; i < first + count; ++i)
            events.push_back({.uniqueId = std::to_string(i), .name = std::string(length, 'x')});
        // ASSERT_TRUE returns from the function it stands in, so Seed has to return void, and a
        // failure here does not end the calling test.
        ASSERT_TRUE(Files::Instance().Replace(fmt::format("{}/events_{}.json", Folder, file), json::Write(events)));
    }
    static std::string OldestId(EventStorage& storage)
    {
        const auto oldest = storage.Oldest();
        return oldest ? oldest->uniqueId : "none";
    }
};

// The storage keeps the newest 10,000, of those that it wrote and of a file that holds more than it writes.
TEST_F(StoredEvents, OnlyTheNewestAreKept)
{
    for (int file = 0; file < 201; ++file)
        Seed(file, 50 * file, 50);
    Seed(201, 10'050, 120);
    EventStorage storage;
    // 201 files of 50 and one of 120 make 10,170 events, yet 100 are dropped and not 170. That
    // fits a count of fifty for each of the 202 files, 10,100 in all. The surplus of file 201
    // comes up when the write opens that file.
    EXPECT_TRUE(TakeError("the 100 oldest events were dropped, to keep the newest 10000"));
    EXPECT_EQ(OldestId(storage), "100");

    const RuntimeAnalyticsEvent added{.uniqueId = "new"};
    storage.Write({&added, 1});
    EXPECT_TRUE(TakeError("events_201.json holds 120 events; the 70 oldest were dropped"));
    EXPECT_TRUE(TakeError("the 50 oldest events were dropped"));
    EXPECT_EQ(OldestId(storage), "150");
    // Of 202 files two went at the opening and one at the write, which also added one.
    EXPECT_EQ(Files::Instance().List(Folder).size(), 200u);
}

// Sending a stored event writes only how many have arrived, never the file of fifty, here 5 MB; and what has arrived
// stays arrived in the next run.
TEST_F(StoredEvents, AnEventCostsTheSameHoweverLargeItsFile)
{
    Seed(0, 0, 50, 100'000);
    const Path file = data.GetPath() / Folder / "events_0.json";
    const auto written = std::filesystem::last_write_time(file);
    {
        // The block ends this storage before the next one opens, so the second can know of the
        // thirty arrivals only from the disk.
        EventStorage storage;
        for (int i = 0; i < 30; ++i) {
            ASSERT_EQ(OldestId(storage), std::to_string(i));
            ASSERT_TRUE(storage.RemoveOldest());
        }
    }
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    EventStorage again;
    for (int i = 30; i < 50; ++i) {
        ASSERT_EQ(OldestId(again), std::to_string(i));
        ASSERT_TRUE(again.RemoveOldest());
    }
    EXPECT_TRUE(again.IsEmpty());
    EXPECT_EQ(OldestId(again), "none");
    // The record of how many have arrived must go together with the last event of its file.
    EXPECT_TRUE(std::filesystem::is_empty(data.GetPath() / Folder));
}

TEST_F(StoredEvents, AFileTooLargeToBeOursIsSetAsideUnread)
{
    // 90 events of 100,000 characters make 9 MB, past the 8 MiB that a file is read with. The 5 MB
    // of the test above are within it.
    Seed(0, 0, 90, 100'000);
    Seed(1, 90, 1);
    EventStorage storage;
    EXPECT_EQ(OldestId(storage), "90");
    EXPECT_TRUE(TakeError("events_0.json is damaged and was set aside: it is 9"));
}

// One event that cannot be parsed or read costs only itself, and the others of its file are sent.
TEST_F(StoredEvents, AnEventThatCannotBeReadCostsOnlyItself)
{
    // The complaints count positions in the list, not ids: the bare 5 is [3], and the deeply
    // nested event with id "3" is [4].
    ASSERT_TRUE(Files::Instance().Replace(fmt::format("{}/events_0.json", Folder),
                                          R"([{"eid": "0"}, {"eid": "1", "evv": 1e400}, {"eid": "2", "ect": []}, 5,)"
                                          R"( {"eid": "3", "evv": [)" +
                                              std::string(70, '[') + std::string(70, ']') + R"(]}, {"eid": "4"},])"));
    EventStorage storage;
    for (const char* id : {"0", "4"}) {
        ASSERT_EQ(OldestId(storage), id);
        ASSERT_TRUE(storage.RemoveOldest());
    }
    EXPECT_EQ(OldestId(storage), "none");
    for (const char* complaint : {"[1]: number overflow", "ect: expected a text", "[3]: expected an object",
                                  "[4]: nested", ": a comma ends the list"})
        EXPECT_TRUE(TakeError(complaint)) << complaint;
    EXPECT_TRUE(errors.empty());
}

// Numbers written short in a file of events grow when it is written again, 7.5 MiB of "1e9" to 24 MB: the file is left
// as it is, and the new event goes into a file of its own, so that every file can be read again.
TEST_F(StoredEvents, NoFileIsWrittenPastWhatItIsReadWith)
{
    std::string numbers = "1e9";
    for (int i = 1; i < 40'000; ++i)
        numbers += ",1e9";
    std::string text = "[";
    // Forty-nine, one short of the fifty that a file takes, so the new event would normally join
    // them and cause the rewrite. "1e9," has 4 bytes and "1000000000.0," has 13.
    for (int i = 0; i < 49; ++i)
        text += fmt::format(R"({}{{"eid":"{}","evv":[{}]}})", i == 0 ? "" : ",", i, numbers);
    ASSERT_TRUE(Files::Instance().Replace(fmt::format("{}/events_0.json", Folder), text + "]"));

    EventStorage storage;
    const RuntimeAnalyticsEvent added{.uniqueId = "new"};
    storage.Write({&added, 1});
    for (const std::string& file : Files::Instance().List(Folder))
        EXPECT_LE(std::filesystem::file_size(data.GetPath() / Folder / file), 8u << 20) << file;

    // A fresh storage shows that the order also holds across the two files: the 49 first, then the
    // new one.
    EventStorage again;
    for (int i = 0; i < 49; ++i) {
        ASSERT_EQ(OldestId(again), std::to_string(i));
        ASSERT_TRUE(again.RemoveOldest());
    }
    EXPECT_EQ(OldestId(again), "new");
}

TEST_F(EventSink, WithNoHostNothingIsSentOrStored)
{
    const auto before = server.Exchanges().size();
    options.analyticsUrl.clear();
    QuitAndRelaunch();
    StartSdk();
    Track("private", 0);
    // Quitting is the moment when an unsent event would be stored, so the missing folder says
    // something only after it.
    QuitAndRelaunch();
    EXPECT_EQ(server.Exchanges().size(), before);
    EXPECT_FALSE(std::filesystem::exists(data.GetPath() / "Pelk/PelkAnalytics"));
}

}  // namespace
}  // namespace varnock::sdk
