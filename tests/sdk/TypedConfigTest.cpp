/*
 * Follows typed configuration from patches to the records that code reads, and then the logging
 * that is configured by such a record. Patch sources yield merge operations on a JSON catalog, a
 * record's Members function maps catalog entries to C++ fields, and a handle holds one record
 * until it is told to update. The logging tests push messages through a filtered stream into
 * recording outputs, the last one while the logger settings are being patched.
 */
#include "engine/base/JsonTree.h"
#include "sdk/config/Config.h"
#include "sdk/logging/FilteredLogStream.h"
#include "support/SdkTest.h"

namespace varnock::sdk {
namespace {

using testing::ElementsAre;

MergePatchOperation Merge(std::string id, std::string_view path, std::string_view value)
{
    // value() throws on a malformed path, so a typing error in a test table fails loudly instead
    // of patching the wrong place.
    return {std::move(id), PropertyPath::Parse(path).value(), json::Document::Parse(value)};
}

using Patching = SdkTest;

// Each case is applied together with a second operation on an entry that does not exist yet. That
// entry must be created even when the first operation fails, so one bad operation does not stop
// the rest of its patch.
TEST_F(Patching, OneOperation)
{
    struct Case {
        const char *before, *path, *value, *after;
        bool modified = true;
        // Null means that no error is looked for.
        const char* error = nullptr;
    };
    // An equal value is no modification: 3.0 matches 3, and key order does not matter. Objects
    // merge, keeping keys the patch leaves out, and a partial object counts as modified even if
    // the result reads the same. Arrays are replaced whole, null is stored and does not delete the
    // key, and an index into an array is refused.
    const Case cases[] = {
        {R"({"A":{"B":3,"C":1}})", "A.B", "3.0", R"({"A":{"B":3,"C":1}})", false},
        {R"({"A":{"C":1}})", "A.B", "4", R"({"A":{"C":1,"B":4}})"},
        {R"({"X":5})", "", R"({"X":null,"Y":null})", R"({"X":null,"Y":null})"},
        {R"({"L":[1,2,3]})", "L", "[4]", R"({"L":[4]})"},
        {R"({"a":1,"b":2})", "", R"({"b":2,"a":1})", R"({"a":1,"b":2})", false},
        {R"({"a":1,"b":2})", "", R"({"a":1})", R"({"a":1,"b":2})"},
        {R"({"L":[{"a":1}]})", "L[0].a", "2", R"({"L":[{"a":1}]})", false, "ConfigId: 'id'\nPath: 'L[0].a'"},
        {"{}", "", "5", "{}", false, "Config Id: id\nSource: Test"},
        {"7", "A", "1", "7", false, "Failed to apply patch operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at '{}' of {}", c.value, c.path, c.before));
        Json catalog{{"id", Json::parse(c.before)}};
        const auto modified =
            ApplyPatches(catalog, {{{"", {Merge("id", c.path, c.value), Merge("new", "A", "1")}}, "Test"}});
        // Compared as text, so the order of keys counts: a new key goes after the existing ones.
        EXPECT_EQ(catalog["id"].dump(), c.after);
        EXPECT_EQ(modified.contains("id"), c.modified);
        EXPECT_TRUE(modified.contains("new"));
        EXPECT_TRUE(!c.error || TakeError(c.error));
    }
    // Empty segments, brackets without a plain non-negative index, and text straight after a
    // closing bracket give no path.
    for (const char* bad : {".a", "a.", "a..b", "a[", "a[x]", "a[-1]", "a[0]b", "a]"})
        EXPECT_FALSE(PropertyPath::Parse(bad)) << bad;
}

struct Shape {
    virtual ~Shape() = default;
    // Lists the types that a "$type" entry may create. A name outside the list, such as
    // System.Process in the table below, yields a null pointer.
    static std::vector<ConfigKind<Shape>> Kinds();
    virtual void Members(ConfigFields&) {}
};

struct Circle : Shape {
    int radius = 0;
    void Members(ConfigFields& field) override { field("Radius", radius); }
};

std::vector<ConfigKind<Shape>> Shape::Kinds()
{
    return {ConfigKind<Shape>::Of<Circle>("Shapes.Circle")};
}

// The initial values differ from zero where possible so that the tests can tell a kept default
// from a value that was read.
struct Sample {
    static constexpr std::string_view Id = "sample";

    int count = 1;
    // Elements are added to the default: [2,"x",3] gives [1,2,3], with the unreadable element
    // skipped.
    std::vector<int> list{1};
    // Unlike the list, an object replaces the default entries; a value of another type leaves them
    // alone.
    std::map<std::string, int> map{{"a", 1}};
    // Names separated by commas combine as flags, so "Warning, Error" is written as 12. An unknown
    // name keeps Trace, written as 1.
    LogLevels levels = LogLevels::Trace;
    std::shared_ptr<Shape> shape;
    // Components are clamped and missing ones keep their default: r 0.5 becomes 80 in hex, g -1
    // becomes 00, and b and a stay FF.
    Color color = White;
    // Components wrap here instead of being clamped: 300 - 256 = 44, which is 2C in hex.
    Color32 bytes{1, 2, 3, 4};
    // A null component keeps its default, but one of the wrong type discards the whole value, so x
    // falls back to 1 although 5 was given.
    Vec3 vector{1, 2, 3};
    RectInt rect;
    // An object changes just the sides it names, while null empties the optional.
    std::optional<RectOffset> offset = RectOffset{1, 2, 3, 4};
    AssetReference asset{"guid"};

    // The one list of members serves both reading and writing, so a field missing here would be
    // neither loaded nor saved.
    void Members(ConfigFields& field)
    {
        field("Count", count)("List", list)("Map", map)("Levels", levels)("Shape", shape)("Color", color);
        field("Bytes", bytes)("Vector", vector)("Rect", rect)("Offset", offset)("Asset", asset);
    }
};

TEST(ConfigRecords, EachMemberIsReadAsFarAsItMakesSense)
{
    struct Case {
        const char *member, *given, *held;
    };
    const Case cases[] = {
        {"Count", R"("7")", "1"},
        {"List", R"([2,"x",3])", "[1,2,3]"},
        {"List", "{}", "[1]"},
        {"Map", R"({"b":2})", R"({"b":2})"},
        {"Map", "5", R"({"a":1})"},
        {"Levels", R"("Warning, Error")", "12"},
        {"Levels", R"("Loud")", "1"},
        {"Shape", R"({"$type":"Shapes.Circle, Module","Radius":2})", R"({"$type":"Shapes.Circle","Radius":2})"},
        {"Shape", R"({"$type":"System.Process"})", "null"},
        {"Color", R"("#F00")", R"("#FF0000FF")"},
        {"Color", R"("#FF000080")", R"("#FF000080")"},
        {"Color", R"("#GG0000")", R"("#FFFFFFFF")"},
        {"Color", R"({"r":0.5,"g":-1})", R"("#8000FFFF")"},
        {"Bytes", R"({"r":300})", R"("#2C020304")"},
        {"Bytes", R"("navy")", R"("#000080FF")"},
        {"Vector", R"({"x":5,"y":null,"q":1})", R"({"x":5.0,"y":2.0,"z":3.0})"},
        {"Vector", R"({"x":5,"y":"two"})", R"({"x":1.0,"y":2.0,"z":3.0})"},
        {"Rect", R"({"h":4,"w":3})", R"({"x":0,"y":0,"w":3,"h":4})"},
        {"Offset", R"({"left":5})", R"({"top":3,"bottom":4,"right":2,"left":5})"},
        {"Offset", "null", "null"},
        {"Asset", "3", R"("")"},
    };
    for (const Case& c : cases) {
        const Json given{{c.member, Json::parse(c.given)}};
        Json written;
        // The record is read and written back, so the expected text is the normalized form, not
        // the input.
        WriteConfig(json::Out(written), ReadConfig<Sample>(json::In(given)));
        EXPECT_EQ(written[c.member].dump(), c.held) << c.member << " given " << c.given;
    }
}

struct TestSource : IPatchSource {
    TestSource(std::string_view name, int priority, int count) : name(name), priority(priority), count(count) {}

    std::string_view FullName() const override { return name; }
    int DefaultPatchPriority() const override { return priority; }
    std::string PatchGuid() const override { return std::to_string(count); }
    Task<Patch> ReadPatchAsync() override
    {
        // Built before the wait, so a count changed while the source is slow does not alter a
        // patch already under way.
        const Patch patch{PatchGuid(), {Merge("sample", "Count", PatchGuid())}};
        co_await Until([this] { return !slow; });
        // A negative count makes the read fail, which is how a test simulates a broken source.
        json::Require(count >= 0, "broken source");
        co_return patch;
    }

    // A view, not a copy: the text passed in must outlive the source. The tests pass literals.
    std::string_view name;
    int priority;
    int count;
    bool slow = false;
};

using TypedConfig = SdkTest;

TEST_F(TypedConfig, PrioritiesComeFromTheSourcesOrFromTheCatalogsList)
{
    // With all sources in use both set Count, and priority 10 beats 0, giving 100. With the list
    // in force, A.Low alone applies and gives 5.
    for (const bool useAll : {true, false}) {
        KillAndRelaunch();
        WriteCatalog(fmt::format(
            R"({{"sdk-config-patching": {{"UseAllPatchSources": {}, "IncludedPatchSources": ["A.Low"]}}}})", useAll));
        Start(Config::Instance().Initialize(
            {std::make_shared<TestSource>("A.High", 10, 100), std::make_shared<TestSource>("A.Low", 0, 5)}));
        EXPECT_EQ(Config::GetHandle<Sample>()->Config().count, useAll ? 100 : 5);
    }
}

TEST_F(TypedConfig, AHandleKeepsItsRecordUntilAskedAndARequestDuringAnUpdateIsDropped)
{
    EXPECT_THROW(Config::GetHandle<Sample>(), ConfigNotInitializedException);
    const auto source = std::make_shared<TestSource>("Source", 0, 2);
    const auto change = [&](int count) {
        source->count = count;
        Config::RequestCatalogUpdate();
    };
    Start(Config::Instance().Initialize({source}));
    // The returned handle is not kept. That it has expired at the end, while the second handle is
    // alive, shows that the two calls gave separate handles and that nothing else owns the first.
    const std::weak_ptr dropped = Config::GetHandle<Sample>();
    const auto handle = Config::GetHandle<Sample>();
    int updates = 0;
    handle->updateAvailable.Connect(*this, [&] { ++updates; });

    change(-1);
    EXPECT_TRUE(TakeError("Error updating catalog"));
    source->slow = true;
    change(3);
    // Arrives while the read for 3 is still waiting, so it is dropped and not queued; the record
    // later shows 3, not 4.
    change(4);
    source->slow = false;
    Step(2);
    // Three requests, one notification: the first failed and the last was dropped.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(handle->Config().count, 2);
    EXPECT_FALSE(handle->IsUpToDate());
    handle->UpdateConfig();
    EXPECT_EQ(handle->Config().count, 3);
    EXPECT_TRUE(dropped.expired());

    engine->Quit();
    EXPECT_FALSE(Config::IsInitialized());
}

struct TestOutput : ILogOutput {
    explicit TestOutput(std::string_view name) : name(name) {}

    std::string_view FullName() const override { return name; }
    void Push(std::span<const LogMessage> messages, const LoggerConfig&) override
    {
        const std::scoped_lock lock(mutex);
        for (const LogMessage& message : messages)
            lines.push_back(message.message);
        // Thrown after the lines are stored, so the batch that broke the output can still be seen
        // in the test.
        if (name == "Broken")
            throw LogOutputUnusableException("gone");
    }

    std::string_view name;
    std::mutex mutex;
    std::vector<std::string> lines;
};

using Logging = SdkTest;

TEST_F(Logging, TheMostSpecificCategoryDecidesAndEarlyLinesKeepTheirOrder)
{
    LoggerConfig config{.outputsForDiscardedLogs = {"All"}};
    // Applies to Pelk.Sdk.Ads.Banner as well, since a category falls under its nearest configured
    // parent. Pelk.Sdk.Core has no such entry and its trace line is discarded, while Pelk.SdkLike
    // gets its trace through: sharing leading text is not enough to count as a child.
    config.logFilter.categorySpecificFilters["Pelk.Sdk.Ads"] = LogLevels::Everything;
    const auto plain = std::make_shared<TestOutput>("Plain"), all = std::make_shared<TestOutput>("All");
    const auto stream = std::make_shared<FilteredLogStream>(std::make_shared<ConfigHandle<LoggerConfig>>(config),
                                                            LogOutputs{plain, all});
    // Logged before Initialize, so the stream has to hold it and deliver it ahead of later lines.
    Logger(stream, "Pelk.Sdk.Core").LogInfo("early");
    Logger(stream, "Pelk.Sdk.Core").LogTrace("hidden");
    stream->Initialize();
    Logger(stream, "Pelk.Sdk.Ads.Banner").LogTrace("ads");
    Logger(stream, "Pelk.SdkLike").LogTrace("other");
    stream->Flush();
    EXPECT_THAT(plain->lines, ElementsAre("early", "ads", "other"));
    // This output also receives discarded lines. Their place among the others is left open, hence
    // the unordered match.
    EXPECT_THAT(all->lines, testing::UnorderedElementsAre("early", "hidden", "ads", "other"));
}

TEST_F(Logging, AnUnusableOutputIsReportedAndNeverCalledAgain)
{
    const auto broken = std::make_shared<TestOutput>("Broken");
    const auto stream =
        std::make_shared<FilteredLogStream>(std::make_shared<ConfigHandle<LoggerConfig>>(LoggerConfig{}),
                                            LogOutputs{std::make_shared<EngineLogOutput>(), broken});
    stream->Initialize();
    for (const char* line : {"first", "second"}) {
        Logger(stream, "Game").LogInfo("{}", line);
        // Flushing inside the loop puts the lines in separate batches. In a single batch, Broken
        // would have stored both before throwing.
        stream->Flush();
    }
    EXPECT_THAT(broken->lines, ElementsAre("first"));
    EXPECT_TRUE(TakeError("Log output of type Broken threw a LogOutputUnusableException"));
}

TEST_F(Logging, WorkersLogWhileTheSettingsChange)
{
    struct Switch : TestSource {
        using TestSource::TestSource;
        Task<Patch> ReadPatchAsync() override
        {
            // Odd and even counts switch the category prefix on and off, so successive requests
            // change the setting while the workers log.
            co_return Patch{PatchGuid(),
                            {Merge("sdk-logger", "PrefixLogMessageWithItsCategory", count % 2 ? "true" : "false")}};
        }
    };
    const auto source = std::make_shared<Switch>("Switch", 0, 0);
    Start(Config::Instance().Initialize({source}));
    LoggerFactory::InstallStream();
    const Logger logger = LoggerFactory::Create("Game.Worker");
    for (int worker = 0; worker < 4; ++worker) {
        Workers::Run([logger](std::stop_token) {
            for (int i = 0; i < 500; ++i)
                logger.LogError("busy");
        });
    }
    // The last request is made with 99, an odd count, so the prefix is on for the line checked at
    // the end.
    for (source->count = 1; source->count < 100; ++source->count)
        Config::RequestCatalogUpdate();
    Step();
    LoggerFactory::Flush();
    // 4 workers times 500 lines: none may be lost or doubled by the changes. The exchange also
    // empties the list for the next check.
    EXPECT_EQ(std::exchange(errors, {}).size(), 2000u);

    logger.LogError(std::runtime_error("inner"), "outer {}", 1);
    EXPECT_TRUE(TakeError("[Game.Worker] outer 1\nruntime_error: inner\n"));
}

}  // namespace
}  // namespace varnock::sdk
