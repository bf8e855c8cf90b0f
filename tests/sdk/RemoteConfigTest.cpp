/*
 * Checks how remote parameters reach the game: first the parameter database by itself, then a
 * start without a server, then fetches from a local server. Values can come from the server's
 * answer, the cached one, a chosen default response or the built-in one, and lastly from the
 * fallback that the code passes in. The tests give "LIVES" a different number in each source, so
 * reading it tells which one won. The cache outlives a relaunch, so many tests launch once to fill
 * it and again to see what is left.
 */
#include "platform/network/Network.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/config/Config.h"
#include "sdk/logging/LoggerConfig.h"
#include "sdk/remote/NTestingService.h"
#include "sdk/remote/ZephalConfig.h"
#include "support/LoopbackServer.h"
#include "support/SdkTest.h"

#include <sys/stat.h>

#include <fstream>

namespace varnock::sdk {
namespace {

using testing::ElementsAre;
using Remote = Zephal::Config;

constexpr auto CacheFile = "Pelk/n-testing/remote-config-cache.json";

int Lives()
{
    // The fallback of 3 is what comes back when no configuration has supplied the parameter.
    return Remote::Database().ints.GetOrCreate("LIVES", 3);
}

using RemoteVariables = SdkTest;

TEST_F(RemoteVariables, AValueReachesOnlyItsOwnTypeAndOnlyRealChangesAreRaised)
{
    DvrDatabase& store = Remote::Database();
    const auto update = [&](std::string_view text) { store.Update(json::Document::Parse(text)); };
    std::vector<int> seen;
    // Subscribing delivers the current value at once, which accounts for the 5 at the head of the
    // list.
    store.ints.GetOrCreate("I_X", 5).Subscribe(*this, [&](int value) { seen.push_back(value); });
    const auto& real = store.doubles.GetOrCreate("X", 1.5);

    // The lower-case "x" feeds the int variable "I_X". The double named "X" keeps its 1.5, because
    // a 7 without a fraction counts as an int, and the text "true" does not reach a boolean.
    update(R"({"x": 7, "A_X": 8, "flag": "true", "table": {"a": 1, "b": [2]}, "nothing": null})");
    // The same 7 again, and the same table with its members in another order: neither is a change,
    // so the subscriber is not called a second time.
    update(R"({"X": 7, "table": {"b": [2], "a": 1}})");
    EXPECT_THAT(seen, ElementsAre(5, 7));
    EXPECT_EQ(real.Value(), 1.5);
    // Created after both updates, and still given the value held for its name instead of its
    // fallback, with upper and lower case taken as the same.
    EXPECT_EQ(store.ints.GetOrCreate("a_x", 0).Value(), 8);
    EXPECT_FALSE(store.booleans.GetOrCreate("flag", false).Value());
    EXPECT_EQ(store.strings.GetOrCreate("TABLE", "").Value(), R"({"a":1,"b":[2]})");
    EXPECT_FALSE(store.raw.TryGet("nothing"));

    // A value that cannot be used costs only its own key, until a usable one comes.
    const auto& huge = store.ints.GetOrCreate("huge", 9);
    // 7.0 has a fraction and so reaches the double at last. 3000000000 does not fit a 32-bit int:
    // "huge" keeps 9, and "after", which stands behind it, is still applied.
    update(R"({"X": 7.0, "huge": 3000000000, "after": 1})");
    EXPECT_EQ(real.Value(), 7);
    EXPECT_TRUE(TakeError("There was an error trying to update DVR database, at huge"));
    EXPECT_EQ(huge.Value(), 9);
    EXPECT_EQ(store.ints.GetOrCreate("after", 0).Value(), 1);
    update(R"({"huge": 3000000000})");
    EXPECT_TRUE(TakeError("at huge"));
    update(R"({"huge": 30})");
    EXPECT_EQ(huge.Value(), 30);
}

// Under a plain hash of letters folded by their case bit, "@" and "`" fold alike, and every one of these names would
// fall into one bucket: the answer's start took quadratic time.
TEST_F(RemoteVariables, NamesChosenToCollideCostNoMoreThanPlainOnes)
{
    static constexpr int Names = 1 << 14;
    const auto storing = [](const auto& nameOf) {
        std::string text = "{";
        for (int i = 0; i < Names; ++i)
            text += fmt::format("{}\"{}\":{}", i == 0 ? "" : ",", nameOf(i), i);
        // Parsed before the clock starts, so that the time is that of the database alone.
        const json::Document answer = json::Document::Parse(text + "}");
        DvrDatabase store;
        const auto start = std::chrono::steady_clock::now();
        store.Update(answer);
        const auto took = std::chrono::steady_clock::now() - start;
        // Also shows that names which differ in "@" against a backtick stay separate parameters,
        // though names that differ in the case of a letter are one.
        EXPECT_EQ(store.ints.Count(), Names);
        return took;
    };
    const auto crafted = storing([](int i) {
        std::string name;
        // The bits of i spell the name: i = 5 has bits 0 and 2 set, which gives a backtick in the
        // first and third places and "@" in the other twelve. The 16,384 names are therefore
        // distinct and of equal length.
        for (int bit = 0; bit < 14; ++bit)
            name += (i >> bit & 1) ? '`' : '@';
        return name;
    });
    const auto plain = storing([](int i) { return fmt::format("name_{:05}", i); });
    // The factor allows for ordinary differences, and the 50 ms keep a short, noisy measurement
    // from failing. Quadratic time over 16,384 names would go well past both.
    EXPECT_LT(crafted, 3 * plain + std::chrono::milliseconds(50));
}

TEST_F(RemoteVariables, WithNoHostTheStartDoesNotWait)
{
    WriteContent("N-Testing/default-response-data.json", R"({"ConfigHash": "built-in", "Config": {"LIVES": 4}})");
    int calls = 0;
    // Adding Lives() instead of 1 shows that the values are already applied when the callback
    // runs: 4 is the built-in number, while 3 would mean that it came too early.
    Remote::OnInitialized(*this, [&] { calls += Lives(); });
    // Disconnected at once, so its 100 must not appear in the sum.
    Remote::OnInitialized(*this, [&] { calls += 100; }).Disconnect();
    StartSdk();
    EXPECT_TRUE(Remote::Initialized());
    EXPECT_EQ(calls, 4);

    // Registered after the initialization, a callback is still called, but from a later frame and
    // not from within this call.
    Remote::OnInitialized(*this, [&] { ++calls; });
    EXPECT_EQ(calls, 4);
    Step(3);
    EXPECT_EQ(calls, 5);
}

TEST_F(RemoteVariables, ACorruptCacheGivesWayToTheDefaultButACorruptDefaultEndsTheStart)
{
    Files::Instance().Replace(CacheFile, "{\"Config\": ");
    WriteContent("N-Testing/default-response-data.json", R"({"ConfigHash": "built-in", "Config": {"LIVES": 4}})");
    StartSdk();
    EXPECT_TRUE(TakeError("Failed to deserialize NTestingConfig cache. "));
    EXPECT_EQ(Lives(), 4);

    // The built-in answer is the last one to fall back on. When it cannot be read either, the
    // second phase fails and Initialized stays false.
    WriteContent("N-Testing/default-response-data.json", "[");
    KillAndRelaunch();
    StartSdk();
    EXPECT_TRUE(TakeError("Pelk SDK second phase of initialization failed."));
    EXPECT_FALSE(Remote::Initialized());
}

TEST_F(RemoteVariables, AValueThatCannotBeParsedCostsOnlyItsKeyInTheDefaultAndTheCachedAnswers)
{
    const Path chosen = data.GetPath() / "chosen.json";
    Files::Instance().Replace(chosen, R"({"ConfigHash": "chosen", "Config": {"LIVES": 4, "SPEED": 1e400}})");
    // Set before the relaunch, so that the next run starts with it.
    options.defaultResponse = chosen;
    KillAndRelaunch();
    StartSdk();
    EXPECT_TRUE(TakeError("A value of the default configuration was refused, and the rest applies: Config.SPEED: "));
    EXPECT_EQ(Lives(), 4);
    EXPECT_FALSE(Remote::Database().raw.TryGet("SPEED"));

    // The chosen default with its 4 is still set, so the 7 shows that a cached answer goes before
    // it. The lone surrogate in "TEXT" costs that key, and the cache file stays in its place.
    Files::Instance().Replace(CacheFile, R"({"ConfigHash": "cached", "Config": {"TEXT": "\ud800", "LIVES": 7}})");
    KillAndRelaunch();
    StartSdk();
    EXPECT_TRUE(TakeError("A value of the cached configuration was refused, and the rest applies: Config.TEXT: "));
    EXPECT_EQ(Lives(), 7);
    EXPECT_TRUE(Files::Instance().Read(CacheFile));
}

// A cache or a chosen default response with a member of the wrong kind loses that member; a chosen default response
// that cannot be used at all is refused, and the start goes on with the built-in one, as without it.
TEST_F(RemoteVariables, AMemberOfTheWrongKindCostsOnlyItselfAndAnUnusableDefaultResponseIsLeftOut)
{
    WriteContent("N-Testing/default-response-data.json", R"({"ConfigHash": "built-in", "Config": {"LIVES": 4}})");
    // Each member is tried in the cache and in the chosen default. The last one also puts a
    // comment and a second member behind the bad value, to show that reading goes on past both.
    const std::pair<const char*, const char*> members[] = {
        {R"("VariantIds": 5)", "VariantIds: expected a list"},
        {R"("SegmentNames": [[1]])", "SegmentNames[0]: expected a text"},
        {R"("SegmentationEventPredicates": 5)", "SegmentationEventPredicates: expected a list"},
        {R"("SegmentBitArray": {}, /* a comment */ "X": 1)", "SegmentBitArray: expected a text"},
    };
    const Path chosen = data.GetPath() / "chosen.json";
    for (const auto& [member, error] : members) {
        Files::Instance().Replace(CacheFile,
                                  fmt::format(R"({{{}, "ConfigHash": "c", "Config": {{"LIVES": 7}}}})", member));
        KillAndRelaunch();
        StartSdk();
        EXPECT_TRUE(
            TakeError(fmt::format("A value of the cached configuration was refused, and the rest applies: {}", error)))
            << member;
        // The numbers name the source: 7 is the cache, 6 the chosen default and 4 the built-in
        // answer.
        EXPECT_EQ(Lives(), 7) << member;

        // The cache goes before the chosen default, so it has to be gone, along with its backup,
        // for the default to be read.
        Files::Instance().RemoveWithBackup(CacheFile);
        Files::Instance().Replace(chosen,
                                  fmt::format(R"({{{}, "ConfigHash": "d", "Config": {{"LIVES": 6}}}})", member));
        options.defaultResponse = chosen;
        KillAndRelaunch();
        StartSdk();
        EXPECT_TRUE(
            TakeError(fmt::format("A value of the default configuration was refused, and the rest applies: {}", error)))
            << member;
        EXPECT_EQ(Lives(), 6) << member;
        // Cleared so that the next member meets the cache without a chosen default behind it.
        options.defaultResponse.clear();
    }

    for (const char* unusable : {"", "not json", "[1]", R"({"Config": )"}) {
        Files::Instance().RemoveWithBackup(CacheFile);
        Files::Instance().Replace(chosen, unusable);
        options.defaultResponse = chosen;
        KillAndRelaunch();
        StartSdk();
        EXPECT_TRUE(TakeError("cannot be used, and the built-in one is used instead")) << unusable;
        EXPECT_TRUE(Remote::Initialized()) << unusable;
        EXPECT_EQ(Lives(), 4) << unusable;
    }
    // Here the response as a whole is usable and just its "Config" is of the wrong kind, so it is
    // handled as a bad member and the response is not refused.
    Files::Instance().Replace(chosen, R"({"Config": []})");
    KillAndRelaunch();
    StartSdk();
    EXPECT_TRUE(TakeError("Config: expected an object"));
    EXPECT_TRUE(Remote::Initialized());
}

// Read, it would stall every start, or block it for good; it is set aside unread, and the next start goes without it.
TEST_F(RemoteVariables, ACacheTooLargeToBeRealIsSetAsideUnread)
{
    const Path file = data.GetPath() / CacheFile;
    const std::string padding(LargestConfigAnswer, ' ');
    for (const bool isPipe : {false, true}) {
        SCOPED_TRACE(isPipe);
        // Removed so that the check at the end speaks of this round and not of the file set aside
        // in the one before.
        std::filesystem::remove(Path(file) += ".damaged");
        // Valid JSON with spaces behind it: its size is the sole reason to refuse it.
        Files::Instance().Replace(CacheFile, R"({"ConfigHash": "cached", "Config": {"LIVES": 7}})" + padding);
        // mkfifo fails on a path that exists, so the file goes first. Opening a pipe without a
        // writer for reading would block the start.
        if (isPipe)
            std::filesystem::remove(file), mkfifo(file.c_str(), 0600);
        WriteContent("N-Testing/default-response-data.json", R"({"ConfigHash": "built-in", "Config": {"LIVES": 4}})");
        KillAndRelaunch();
        StartSdk();
        EXPECT_TRUE(TakeError(isPipe ? "it is a pipe" : "more than the 4194304 that it is read with"));
        EXPECT_EQ(Lives(), 4);
        EXPECT_FALSE(Files::Instance().Read(CacheFile));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Path(file) += ".damaged")));
    }
}

// Outside the data folder a link is read as the file that it names: the built-in answer in the content folder, and the
// one chosen with --default-response.
TEST_F(RemoteVariables, ALinkOutsideTheDataFolderIsFollowed)
{
    const TemporaryFolder outside;
    for (const std::string lives : {"5", "6"}) {
        const Path file = outside.GetPath() / lives;
        // The stream is a temporary, so the file is complete and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(file) << R"({"ConfigHash": "linked", "Config": {"LIVES": )" << lives << "}}";
        // For "6" the assignment inside the expression also chooses the link as the default
        // response. The built-in link with 5 still exists then, so a 6 shows that the chosen one
        // was used.
        const Path link = lives == "5" ? overlay.GetPath() / "N-Testing/default-response-data.json"
                                       : (options.defaultResponse = outside.GetPath() / "chosen.json");
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(file, link);
        KillAndRelaunch();
        StartSdk();
        EXPECT_TRUE(Remote::Initialized());
        EXPECT_EQ(Lives(), std::stoi(lives));
    }
}

// Launches the SDK against a local server and keeps the latest report on a request. The
// constructor sets nothing but the address, so a test has to call Relaunch to get a run that uses
// it.
class LiveOps : public SdkTest {
protected:
    LiveOps() { options.liveOpsUrl = server.Url() + "/ignored"; }

    static LoopbackServer::Answer Serving(std::string_view hash, std::string_view conf, std::string_view more = "")
    {
        // The extra text is inserted right behind "conf", inside "config", and so has to begin
        // with a comma.
        return {.body = fmt::format(R"({{"config": {{"config_hash": "{}", "conf": {}{}}}}})", hash, conf, more)};
    }

    void Relaunch(std::deque<LoopbackServer::Answer> answers, double seconds = 0.1)
    {
        // The order matters: the answers are ready before the run exists, and the listener is
        // connected between the relaunch and the start, so that the report on the first request is
        // not missed.
        server.Serve(std::move(answers));
        KillAndRelaunch();
        AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [this](const AnalyticsEvent& event) {
            if (event.eventName == "engine_request_event")
                report = event.GetData();
        });
        StartSdk();
        Pass(seconds);
    }

    // Counts from the making of the fixture, across relaunches, so tests compare it with an
    // earlier count or include the first launch.
    std::size_t Requests() { return server.Exchanges().size(); }
    json::Document LastRequest() { return json::Document::Parse(server.Exchanges().back().body); }

    LoopbackServer server;
    EventData report;
};

TEST_F(LiveOps, ServedValuesReachTheGameAndTheCacheAndTheNextLaunchSendsTheHash)
{
    WriteContent("Pelk/liveops_active_environment.json", R"({"name": "staging"})");
    Relaunch({Serving("h1", R"({"LIVES": 5, "SPEED": 2.0})",
                      R"(, "variant_ids": ["a1", "b2"], "segmentation": {"segment_bit_array": "01"})")});
    // The "/ignored" of the configured address is gone: its path does not become part of the
    // request's.
    EXPECT_EQ(server.Exchanges().at(0).path, "/api/v2/config");
    const json::Document first = LastRequest();
    EXPECT_THAT(first.Root().Names(), ElementsAre("ua", "av", "sv", "ti", "dbg", "ch", "di", "attrs", "env"));
    EXPECT_THAT(first.Text(),
                testing::HasSubstr(R"("dbg":"eyJmb3JjZV9jb25maWdfcmVmcmVzaCI6ZmFsc2UsInNob3dfdmFsaWRhdGlv)"
                                   R"(bl9kZXRhaWxzIjpmYWxzZX0=","ch":null,)"));
    EXPECT_THAT(first.Text(), testing::EndsWith(R"("attrs":{},"env":"staging"})"));
    EXPECT_TRUE(Remote::Initialized());
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Remote::Instance().nTestingId.Value(), R"(["a1","b2"])");
    // "SPEED" is written as 2.0 and not as 2, since without its fraction it would come back as an
    // int on the next launch and miss the double variable.
    EXPECT_EQ(Files::Instance().Read(CacheFile),
              R"({"VariantIds":["a1","b2"],"SegmentNames":[],"SegmentBitArray":"01","SegmentationEventPredicates":[],)"
              R"("ConfigHash":"h1","Config":{"LIVES":5,"SPEED":2.0}})");

    // An empty "conf" means that the held parameters are still good.
    Relaunch({Serving("h1", "{}")});
    // The hash comes from the cache that the first launch wrote. That launch had none and sent
    // null.
    EXPECT_EQ(LastRequest().Root().Find("ch")->String(), "h1");
    EXPECT_EQ(LastRequest().Root().Find("di")->String(), first.Root().Find("di")->String());

    // Other values under the applied hash count only from the next start on.
    Relaunch({Serving("h1", R"({"LIVES": 6})")});
    EXPECT_EQ(Remote::Database().doubles.GetOrCreate("SPEED", 1).Value(), 2);
    // The 6 went into the cache but not into this run.
    EXPECT_EQ(Lives(), 5);
    // An answer with nothing in it leaves the cache as the source of the values. Other tests use
    // it in the same way to see what was saved.
    Relaunch({{.body = "{}"}});
    EXPECT_EQ(Lives(), 6);
}

TEST_F(LiveOps, AServerErrorIsRetriedAfterItsWaits)
{
    // On the simulated clock the first request goes out at once, the second between 3.2 and 7.7
    // seconds, and the third, which succeeds, by 7.9. The report's 7800 ms cover the three tries
    // with the waits between them.
    Relaunch({{.status = 503}, {.status = 500}, Serving("h1", R"({"LIVES": 5})")}, 3.2);
    EXPECT_EQ(Requests(), 1u);
    Pass(4.5);
    EXPECT_EQ(Requests(), 2u);
    EXPECT_FALSE(Remote::Initialized());
    Pass(0.2);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(report["success"], EventValue(true));
    EXPECT_NEAR(std::get<std::int64_t>(report["request_time_milliseconds"]), 7800, 60);
}

TEST_F(LiveOps, ABadAnswerIsNotRetriedAndLeavesTheHeldValues)
{
    Relaunch({Serving("h1", R"({"LIVES": 5})")});
    const std::string good = Serving("h2", R"({"LIVES": 9})").body;
    // The answers carry another hash and a 9 where they can be read, so a part that was taken by
    // mistake would show in Lives() or in the cache. The last one is well formed and is refused
    // for its length.
    const std::pair<LoopbackServer::Answer, const char*> cases[] = {
        {{.status = 404, .body = good}, "Status code: 404 (NotFound)"},
        {{.body = good, .contentType = "text/plain"}, "suitable deserializer for content type 'text/plain'"},
        {{.body = good.substr(0, 40)}, "Payload deserialization error"},
        {Serving("h2", std::string(100'000, '[')), "Payload deserialization error"},
        {Serving("h2", R"({"LIVES": 9})", std::string(LargestConfigAnswer, ' ')), "more than the 4194304 allowed"},
    };
    for (const auto& [answer, error] : cases) {
        const auto before = Requests();
        // Fifteen seconds are well past the waits of the retry test, so one request at the end
        // means that no retry was made.
        Relaunch({answer}, 15);
        EXPECT_EQ(Requests(), before + 1) << error;
        EXPECT_TRUE(TakeError(error)) << error;
        EXPECT_TRUE(Remote::Initialized());
        EXPECT_EQ(Lives(), 5);
    }
    EXPECT_THAT(Files::Instance().Read(CacheFile), testing::Optional(testing::HasSubstr(R"("ConfigHash":"h1")")));
}

// Written again, "1e7" becomes "10000000.0": an answer within its limit could leave a cache past it, which the next
// start would refuse. It is not written, and the previous cache stays.
TEST_F(LiveOps, AnAnswerThatWouldBeWrittenPastItsLimitKeepsThePreviousCache)
{
    Relaunch({Serving("h1", R"({"LIVES": 5})")});
    std::string numbers = "1e7";
    for (int i = 0; i < 600'000; ++i)
        numbers += ",1e7";
    const auto answer = Serving("h2", R"({"LIVES": 6, "MANY": [)" + numbers + "]}");
    // 600,001 numbers of 3 bytes with their commas make about 2.4 MB, within the limit of
    // 4,194,304. Written as "10000000.0" they take about 6.6 MB. The check makes sure that the
    // answer itself is not what gets refused.
    ASSERT_LT(answer.body.size(), LargestConfigAnswer);
    Relaunch({answer}, 1);
    EXPECT_TRUE(TakeError("that it is read with"));
    EXPECT_TRUE(TakeError("Failed to save NTestingConfig to cache. "));
    EXPECT_THAT(Files::Instance().Read(CacheFile), testing::Optional(testing::HasSubstr(R"("ConfigHash":"h1")")));
    // Back to 5 and not 6: this start reads the cache of the first launch.
    Relaunch({{.body = "{}"}});
    EXPECT_EQ(Lives(), 5);
}

// A number past a double, a value nested too deep or a lone surrogate costs its own key, which keeps its value; the
// rest of the answer applies, and the cache keeps what was taken.
TEST_F(LiveOps, AValueThatCannotBeParsedCostsOnlyItsKey)
{
    Relaunch({Serving("h1", R"({"LIVES": 5, "SPEED": 2.5})")});
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    Relaunch(
        {Serving("h2", R"({"SPEED": 1e400, "DEEP": )" + deep + R"(, "TEXT": "\ud800", "LIVES": 6, "NAME": "x"})")});
    for (const char* key : {"SPEED", "DEEP", "TEXT"})
        EXPECT_TRUE(TakeError(fmt::format("and the rest applies: config.conf.{}: ", key))) << key;
    EXPECT_EQ(Lives(), 6);
    EXPECT_EQ(Remote::Database().strings.GetOrCreate("NAME", "").Value(), "x");
    // The refused 1e400 leaves the 2.5 that the first launch had cached. The cache checked below
    // holds what this answer brought, so it has no "SPEED".
    EXPECT_EQ(Remote::Database().doubles.GetOrCreate("SPEED", 1).Value(), 2.5);
    EXPECT_EQ(Files::Instance().Read(CacheFile),
              R"({"VariantIds":[],"SegmentNames":[],"SegmentBitArray":null,"SegmentationEventPredicates":[],)"
              R"("ConfigHash":"h2","Config":{"LIVES":6,"NAME":"x"}})");
}

// A member of the answer of the wrong kind costs that member, or the record that holds it, and no more; its name is
// shown escaped and cut short. Parameters that are no object cost themselves and the hash that names them.
TEST_F(LiveOps, AMemberOfTheWrongKindCostsOnlyItself)
{
    Relaunch({Serving("h0", R"({"LIVES": 5})")});
    // The name holds the JSON escape of a line break, which is one byte after parsing: 3 + 1 + 4 +
    // 500 = 508. The error shows the first 64 of them, which are those 8 and 56 of the x's, with
    // the line break escaped again.
    const std::string crafted = "bad\\nname" + std::string(500, 'x');
    // JSON fragments for three depths: beside "config", inside it, and inside "conf" behind
    // "LIVES". The first two have to end with a comma where they hold a member, and the third has
    // to begin with one.
    struct Case {
        std::string outer, config, conf, error;
    };
    const Case cases[] = {
        {R"("warnings": 5,)", "", "", "warnings: expected a list"},
        {R"("warnings": {},)", "", "", "warnings: expected a list"},
        {"", R"("variant_ids": 5,)", "", "config.variant_ids: expected a list"},
        {"", R"("variant_ids": [{}],)", "", "config.variant_ids[0]: expected a text"},
        {"", R"("segmentation": 5,)", "", "config.segmentation: expected an object"},
        {"", R"("segmentation": {"segment_names": [[1]]},)", "", "config.segmentation.segment_names[0]: expected"},
        {"", R"(/* a comment */ "variant_ids": 5, // and another
)",
         "", "config.variant_ids: expected a list"},
        {"", "/* a comment */", R"(, "SPEED": 1e400)", "config.conf.SPEED: "},
        {"", "", fmt::format(R"(, "{}": 1e400)", crafted),
         "config.conf.bad\\u000aname" + std::string(56, 'x') + "... (508 bytes)"},
    };
    int lives = 700;
    for (const Case& c : cases) {
        // A fresh hash and number for each case, the first being h701 with 701, so a value left in
        // the cache by the case before cannot pass for this one.
        const std::string hash = fmt::format("h{}", ++lives);
        Relaunch({{.body = fmt::format(R"({{{} "config": {{{} "config_hash": "{}", "conf": {{"LIVES": {}{}}}}}}})",
                                       c.outer, c.config, hash, lives, c.conf)}});
        EXPECT_TRUE(TakeError("and the rest applies: " + c.error)) << c.error;
        EXPECT_EQ(Lives(), lives) << c.error;
        EXPECT_EQ(Remote::LastConfigHash(), hash) << c.error;
    }

    Relaunch({{.body = R"({"config": {"config_hash": [], "conf": {"LIVES": 9}}})"}});
    EXPECT_TRUE(TakeError("and the rest applies: config.config_hash: expected a text"));
    EXPECT_EQ(Lives(), 9);
    EXPECT_EQ(Remote::LastConfigHash(), std::nullopt);
    // The hash goes together with the parameters it names. If it were kept and sent, the server
    // could reply with an empty "conf", meaning that the held ones are still good, though these
    // never arrived. The variant ids are not tied to it and are applied.
    Relaunch({{.body = R"({"config": {"config_hash": "h10", "variant_ids": ["v"], "conf": []}})"}});
    EXPECT_TRUE(TakeError("config.conf: expected an object, and its hash is left out with it"));
    EXPECT_EQ(Lives(), 9);
    EXPECT_EQ(Remote::LastConfigHash(), std::nullopt);
    EXPECT_EQ(Remote::Instance().nTestingId.Value(), R"(["v"])");
}

TEST_F(LiveOps, ASilentServerIsTriedThreeTimesAndLeavesTheHeldValues)
{
    Relaunch({Serving("h1", R"({"LIVES": 5})")});
    Relaunch({{.silent = true}}, 8);
    // One request by the launch that filled the cache and three by the silent one.
    EXPECT_EQ(Requests(), 4u);
    EXPECT_TRUE(Remote::Initialized());
    // Initialized says that the start went through with the held values, and IsSynchronized that
    // no answer came. The two must not be taken for each other.
    EXPECT_FALSE(NTestingService::Instance().IsSynchronized());
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(report["error"], EventValue("Error code 0: "));
}

TEST_F(LiveOps, TheReportOfARefusalDescribesTheAnswer)
{
    Relaunch({{.status = 405, .body = R"({"status":"no","message":"x"})"}}, 15);
    EXPECT_TRUE(TakeError("Status code: 405 (MethodNotAllowed)"));
    // The report names the status and the content type. The texts inside the body do not appear in
    // it.
    EXPECT_EQ(report["error"], EventValue("Error code 405: 405 MethodNotAllowed, Content-Type: application/json"));
}

// The log and the request's report give a refused request's status by its standard name, or else by its number.
TEST_F(LiveOps, ARefusalIsLoggedAndReportedWithItsStatusNamedOrNumbered)
{
    // 418 has no name here, so the number stands in its place.
    for (const auto& [status, name] : {std::pair{409, "Conflict"}, {422, "UnprocessableEntity"}, {418, "418"}}) {
        Relaunch({{.status = status}}, 15);
        EXPECT_TRUE(TakeError(fmt::format("Status code: {} ({})", status, name))) << status;
        EXPECT_EQ(report["error"],
                  EventValue(fmt::format("Error code {0}: {0} {1}, Content-Type: application/json", status, name)));
    }
}

TEST_F(LiveOps, QuittingDoesNotWaitForTheRequest)
{
    Relaunch({{.silent = true}}, 0);
    // Waits for the request to reach the server, so that the quit really happens while an answer
    // is outstanding. The limit below is in real time, not in the simulated time of Pass.
    server.Exchanges(1);
    const auto start = std::chrono::steady_clock::now();
    QuitAndRelaunch();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST_F(LiveOps, AHeldAnswerTimesOutAndTheRetryGetsThrough)
{
    Relaunch({Serving("h1", R"({"LIVES": 5})")}, 0);
    platform::Network::Instance().SetHeld(true);
    // Long enough for the first try to time out while its answer is held back.
    Pass(5);
    platform::Network::Instance().SetHeld(false);
    Pass(0.2);
    // Still the fallback: the answer of the try that timed out is released by now but must not be
    // applied. The 5 arrives with the retry, within the next 0.2 seconds.
    EXPECT_EQ(Lives(), 3);
    Pass(0.2);
    EXPECT_EQ(Lives(), 5);
}

TEST_F(LiveOps, ABurstOfMatchingEventsBringsOneRefreshThatMayBeHeldBack)
{
    Relaunch({Serving("h1", R"({"LIVES": 5})",
                      R"(, "segmentation": {"segmentation_event_names": ["design_event:Won", "*:*:*"]})"),
              Serving("h2", R"({"LIVES": 6})")});
    Remote::Instance().automaticallyApplyConfigUpdates = false;
    for (const char* name : {"Won", "Won", "Lost"}) {
        // Checked at 0, 3 and 6 seconds after the first "Won", so the refresh waits for more than
        // six seconds, and the second "Won" has time to join it. After "Lost" and three more
        // seconds there is one new request.
        EXPECT_EQ(Requests(), 1u);
        Analytics::DesignEvent(name);
        Pass(3);
    }
    EXPECT_EQ(Requests(), 2u);
    // The fetched 6 is held back because automatic applying is off, until
    // ApplyPendingConfigUpdates lets it in.
    EXPECT_EQ(Lives(), 5);
    Remote::Instance().ApplyPendingConfigUpdates();
    EXPECT_EQ(Lives(), 6);
}

TEST_F(LiveOps, AttributesWaitForTheFirstSuccessAndOverlappingFetchesBothEnd)
{
    Relaunch({{.status = 404}, Serving("h1", R"({"LIVES": 5})")});
    TakeError("404");
    const auto send = [this](int level) {
        Start(Remote::Instance().SendUserAttributes({{"level", json::Document::Of(level)}}));
    };
    send(1);
    send(2);
    Start(NTestingService::Instance().FetchConfig("player"));
    Step(2);
    // One request by the failed start and one since: the attributes sent before the first success
    // wait and go along with the fetch, and the later level, 2, replaces the earlier 1.
    EXPECT_EQ(Requests(), 2u);
    EXPECT_THAT(LastRequest().Text(), testing::HasSubstr(R"("attrs":{"level":2})"));

    server.Serve({Serving("h2", R"({"LIVES": 6})"), Serving("h3", R"({"LIVES": 7})")});
    send(3);
    send(4);
    Step(2);
    // Either answer may be the last to be applied, so the test does not expect a certain number.
    // It asks that the cache agrees with whatever this run ended up with.
    const int applied = Lives();
    Relaunch({{.body = "{}"}});
    EXPECT_EQ(Lives(), applied) << "the cache holds the answer that was applied last";
}

TEST_F(LiveOps, OfTwoOverlappingFetchesTheOneThatEndsLastWins)
{
    Relaunch({Serving("h1", R"({"LIVES": 5})")});
    // The first fetch meets a server error and retries; the second starts and ends during its wait.
    server.Serve({{.status = 503}, Serving("h3", R"({"LIVES": 7})"), Serving("h2", R"({"LIVES": 6})")});
    const auto fetch = [this] { Start(NTestingService::Instance().FetchConfig("player")); };
    fetch();
    Pass(1);
    fetch();
    Pass(0.5);
    EXPECT_EQ(Requests(), 3u);
    EXPECT_EQ(Lives(), 7);
    Pass(3);
    EXPECT_EQ(Requests(), 4u);
    // The first fetch was started earlier but ends last, so its 6 replaces the 7. The value, the
    // hash sent with the next request and the cache must agree on that.
    EXPECT_EQ(Lives(), 6);
    EXPECT_EQ(Remote::LastConfigHash(), "h2");

    server.Serve({{.body = "{}"}});
    fetch();
    Pass(0.5);
    EXPECT_EQ(LastRequest().Root().Find("ch")->String(), "h2");
    Relaunch({{.body = "{}"}});
    EXPECT_EQ(Lives(), 6) << "the cache holds the answer that ended last";
}

TEST_F(LiveOps, BoundParametersPatchTheSettingsFromTheOutsideIn)
{
    // INNER is listed first but lies deeper than the other two. If it were applied in the order of
    // the list, a patch of the whole LogFilter would overwrite it. The last entry has a malformed
    // path, which must not keep the others from applying.
    WriteCatalog(R"({"sdk-n-testing-bindings": {"Bindings": [
        {"NTestingVariableName": "INNER", "ConfigId": "sdk-logger", "ConfigPropertyPath": "LogFilter.DefaultAllowedLogLevels"},
        {"NTestingVariableName": "OUTER", "ConfigId": "sdk-logger", "ConfigPropertyPath": "LogFilter"},
        {"NTestingVariableName": "TWIN", "ConfigId": "sdk-logger", "ConfigPropertyPath": "LogFilter"},
        {"NTestingVariableName": "INNER", "ConfigId": "sdk-logger", "ConfigPropertyPath": "Bad..Path"}]}})");
    Relaunch({Serving("h1", R"({"INNER": 8, "TWIN": {"CategorySpecificFilters": {"Twin": 0}},
        "OUTER": {"DefaultAllowedLogLevels": 1, "CategorySpecificFilters": {"Outer": 0}}})")});
    const LogFilter filter = Config::GetOrDefault<LoggerConfig>().logFilter;
    // INNER's 8 has to stand here over OUTER's 1.
    EXPECT_EQ(filter.defaultAllowedLogLevels, LogLevels::Error);
    // OUTER and TWIN patch the same object and their filters are not merged. The one left is the
    // later of the two in the served "conf", though the catalog lists TWIN after OUTER.
    EXPECT_THAT(filter.categorySpecificFilters, ElementsAre(testing::Key("Outer")));
}

TEST(LiveOpsError, QuotesOnlyAnErrorBodyWithNothingElseInIt)
{
    // The return type is spelled out because what() points into a temporary exception. The string
    // is built from it before that temporary is destroyed, whereas a returned pointer would
    // dangle.
    const auto message = [](std::string body) -> std::string {
        const HttpResponse response{.status = 404, .body = std::move(body)};
        return LiveOpsRequestException({HttpRequestFailureCause::NonSuccessStatusCode, "", 1, response}).what();
    };
    EXPECT_EQ(message(R"({"status":"gone","message":"x"})"), "Server returned code: NotFound, Status gone Message: x.");
    // An additional member, a null in place of a text, and a body that is not JSON each lead to
    // the short message without a quotation.
    for (const char* body : {R"({"status":"gone","extra":1})", R"({"status":null})", "<html>"})
        EXPECT_EQ(message(body), "Server returned code: NotFound.") << body;
}

}  // namespace
}  // namespace varnock::sdk
