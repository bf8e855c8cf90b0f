/*
 * Checks the base layer: JSON records and parsing, number and date formats, content, the data
 * folder and pointer input. The JSON cases share one record, Sample, whose member list drives both
 * reading and writing, and compare exact texts, values or complaints. The file cases put links,
 * pipes or oversized files where a reader expects a plain file, then check the result, the
 * reported error and what is left on disk. Cases that need a running engine and its folder use the
 * fixture; the others call plain functions.
 */
#include "engine/base/Content.h"
#include "engine/base/NumberCulture.h"
#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <sys/stat.h>

#include <fstream>

namespace varnock {
namespace {

using Base = EngineTest;

// Covers the kinds of member a record can hold, itself included. The default count of 7 is neither
// zero nor a value the cases store, so it shows that a member was left at its default.
struct Sample {
    int count = 7;
    float share = 0;
    std::optional<std::vector<int>> legacy;
    std::map<int, int> levels;
    Weekday day = Weekday::Sunday;
    std::vector<Sample> children;

    // The order of these calls is the order of the members in the written text.
    void Members(json::Fields& field)
    {
        field("count", count)("share", share)("legacy", legacy)("levels", levels)("day", day)("children", children);
    }
    // Judges the record as a whole after its members are read, so its complaint carries the path
    // of the record and not of count: "children[0]: count is negative".
    void Validate() const { json::Require(count >= 0, "count is negative"); }
};

// Returns the message of a failed read, or an empty text when the read succeeds. An exception of
// another type is not caught and fails the test.
std::string Complaint(std::string_view text, json::Mode mode = json::Mode::Lenient)
{
    try {
        json::Read<Sample>(text, mode);
        return "";
    } catch (const json::Error& error) {
        return error.what();
    }
}

TEST(Records, AreWrittenInOrderWithNullsAndShortestReals)
{
    // A map's number keys become texts, a weekday its number, and a whole real keeps ".0". 0.1f is
    // written as the shortest text that reads back to the same float, not as the digits of its
    // double value.
    EXPECT_EQ(json::Write(Sample{.share = 0.1f, .levels = {{3, 4}}, .day = Weekday::Monday, .children = {{}}}),
              R"({"count":7,"share":0.1,"legacy":null,"levels":{"3":4},"day":1,"children":[)"
              R"({"count":7,"share":0.0,"legacy":null,"levels":{},"day":0,"children":[]}]})");
}

TEST(Records, ForgiveASaveButNotContent)
{
    // The lenient mode takes a name in other case, a number given as text and a weekday by name,
    // reads null as an empty list and passes over an unknown member. The missing count stays 7.
    const auto read = json::Read<Sample>(R"({"Share":"0.5","day":"friday","children":null,"other":1})");
    EXPECT_EQ(std::tuple(read.count, read.share, read.day), std::tuple(7, 0.5f, Weekday::Friday));
    // In strict mode a misspelt name is an error, where the lenient mode would silently leave the
    // default.
    EXPECT_EQ(Complaint(R"({"cuont":1})", json::Mode::Strict), "\"cuont\" is not one of its members");
}

TEST(Records, NameTheMemberAtFault)
{
    // Each complaint begins with the path to the value, or has none when the text itself is at
    // fault. 1e300 fits a double but not the float it is read into, and a day ends at 6 as Sunday
    // is 0.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"children":[{},{"count":1.5}]})", "children[1].count: expected a whole number"},
        {R"({"count":3000000000})", "count: 3000000000 is out of range"},
        {R"({"children":[{"count":-1}]})", "children[0]: count is negative"},
        {R"({"day":7})", "day: 7 is out of range"},
        {R"({"share":1e300})", "share: the number is out of range"},
        {"[]", "expected an object"},
        {std::string(100'000, '['), "nested too deep"},
    };
    for (const auto& [text, complaint] : cases)
        EXPECT_EQ(Complaint(text), complaint);
    // For a text cut short, only the presence of a complaint is checked, not its wording.
    EXPECT_NE(Complaint(R"({"count":)"), "");
}

TEST(Records, KeepEveryMemberOfADamagedTextThatCanBeRead)
{
    using Kept = std::tuple<int, float, Weekday, std::size_t>;  // count, share, day, number of children
    // No value in kept means that nothing could be saved and the record must come back empty.
    struct Case {
        std::string text;
        std::optional<Kept> kept;
    };
    const Kept all{3, 0.5f, Weekday::Tuesday, 1};
    const Kept noCount{7, 0.5f, Weekday::Tuesday, 1};
    // A member that cannot be read falls back to its default while its neighbours are kept:
    // 2147483648 is one more than an int holds, so count is 7 again. A list is kept or lost whole,
    // so one refused child or a stray comma in it leaves no children.
    const Case cases[] = {
        {R"({"count":3,"share":0.5,"day":2,"children":[{}],})", all},
        {R"({"share":0.5,"day":2,"children":[{}],"count":3 , } )", all},
        {R"({"count":3,"share":0.5,"day":2,"children":[{}]} and more)", all},
        {R"({"count":3,"share":1e400,"day":2,"children":[{}]})", Kept{3, 0, Weekday::Tuesday, 1}},
        {R"({"count":2147483648,"share":0.5,"day":2,"children":[{}]})", noCount},
        {R"({"count":1.5,"share":0.5,"day":2,"children":[{}]})", noCount},
        {R"({"count":"1e3","share":0.5,"day":2,"children":[{}]})", noCount},
        {R"({"count":null,"share":0.5,"day":2,"children":[{}]})", noCount},
        {R"({"count":true,"share":0.5,"day":2,"children":[{}]})", noCount},
        {R"({"count":3,"share":0.5,"day":2,"children":[{"count":-1}]})", Kept{3, 0.5f, Weekday::Tuesday, 0}},
        {R"({"count":3,"share":0.5,"day":2,"children":[{},]})", Kept{3, 0.5f, Weekday::Tuesday, 0}},
        // Commas, brackets and quotes inside a text are not the object's own.
        {R"({"day":"fri,\"day}]","count":3,"share":0.5,)", Kept{3, 0.5f, Weekday::Sunday, 0}},
        // What follows the last whole member may be a number cut short.
        {R"({"count":3,"share":0.5)", Kept{3, 0, Weekday::Sunday, 0}},
        {R"({"count)", std::nullopt},
        {"[1]", std::nullopt},
        {R"({"count":-1})", std::nullopt},  // the record's own check refuses it whole
    };
    for (const auto& [text, kept] : cases) {
        const auto salvaged = json::Salvage<Sample>(text);
        EXPECT_FALSE(salvaged.damage.empty()) << text;
        // Must stop the test on a mismatch: the comparison below dereferences kept whenever a
        // value was salvaged.
        ASSERT_EQ(salvaged.value.has_value(), kept.has_value()) << text;
        if (const auto& read = salvaged.value)
            EXPECT_EQ(Kept(read->count, read->share, read->day, read->children.size()), *kept) << text;
    }
    // A sound text must report no damage, or callers could not tell the two apart.
    EXPECT_TRUE(json::Salvage<Sample>(R"({"count":3,"share":0.5})").damage.empty());
}

// A remote text loses only the values that cannot be parsed, each named by its path, and objects are looked into down
// to the level asked for; a text that is not JSON in its shape is still refused whole.
TEST(Records, ASparingParseLeavesOutOnlyTheValuesThatCannotBeParsed)
{
    // Well formed, but deeper than the 64 levels the parser reads, so it is refused as a value and
    // not as broken JSON.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    struct Case {
        std::string text;
        std::string kept;
        std::vector<std::string> refused;  // their paths
    };
    // At level 2, out is looked into but out.table is judged as one value, so its bad x takes the
    // good y with it. A list is likewise one value. A name that cannot be read is reported in its
    // quoted, escaped form.
    const Case cases[] = {
        {R"({"a": 1, "b": 1e400, "c": "x"})", R"({"a":1,"c":"x"})", {"b"}},
        {R"({"out": {"deep": )" + deep + R"(, "text": "\ud800", "kept": [true]}, "top": -1e999})",
         R"({"out":{"kept":[true]}})",
         {"out.deep", "out.text", "top"}},
        {R"({"out": {"table": {"x": 1e400, "y": 1}, "z": {}}})", R"({"out":{"z":{}}})", {"out.table"}},
        {R"( { "\ud800" : 1 , "s" : "a,}]\"{[" , "n" : [1e400] } )", R"({"s":"a,}]\"{["})", {R"("\ud800")", "n"}},
        {R"({"a": 1 /* a note */, "b": [2]})", R"({"a":1,"b":[2]})", {}},
    };
    for (const auto& [text, kept, paths] : cases) {
        std::vector<std::string> refused;
        EXPECT_EQ(json::Document::ParseSparing(text, 2, refused).Text(), kept) << text;
        // Ends the test on a mismatch, since the loop below indexes refused by the positions of
        // paths.
        ASSERT_EQ(refused.size(), paths.size()) << text;
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_TRUE(refused[i].starts_with(paths[i] + ": ")) << refused[i];
    }
    // All but one of these hold a 1e400 that could be left out, yet the shape is wrong or the root
    // is no object. The list of refused values must stay empty, even if some were met before the
    // error.
    for (const std::string broken : {R"({"a": 1, "b": 1e400)", R"({"a": 1, "b": 1e400} and more)",
                                     R"({"a" 1, "b": 1e400})", R"({"a": 1,, "b": 1e400})", "[1e400]", "1e400"}) {
        std::vector<std::string> refused;
        EXPECT_THROW(json::Document::ParseSparing(broken, 2, refused), json::Error) << broken;
        EXPECT_TRUE(refused.empty()) << broken;
    }
}

// Every reader's parser: a value inside 64 lists and objects is the deepest read, and a list of objects costs in
// proportion to its length, where asking of each value whether to keep it made it cost the square of it.
TEST(Records, AreParsedToTheirDepthInTimeInProportionToTheirLength)
{
    const auto nested = [](int lists, std::string_view inside) {
        return std::string(lists, '[') + std::string(inside) + std::string(lists, ']');
    };
    // An empty innermost list is itself the deepest value, so 65 lists around nothing pass where
    // 65 around a 1 do not. An object counts as a level too: 63 lists and an object put the 1
    // inside 64.
    for (const auto& [text, isRead] : {std::pair{nested(64, "1"), true},
                                       {nested(65, "1"), false},
                                       {nested(65, ""), true},
                                       {nested(66, ""), false},
                                       {nested(63, R"({"a":1})"), true},
                                       {nested(64, R"({"a":1})"), false}}) {
        std::string complaint;
        try {
            json::Document::Parse(text);
        } catch (const json::Error& error) {
            complaint = error.what();
        }
        EXPECT_EQ(complaint, isRead ? "" : "nested too deep") << text.size();
    }

    std::string list = "[{}";
    for (int i = 1; i < 200'000; ++i)
        list += ",{}";
    // Started after the text is built, so that only parsing is timed.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(json::Document::Parse(list + "]").Root().Size(), 200'000u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Formats, NumbersAndPlaces)
{
    // Halves round away from zero, and by the decimal digits: 1.005 gives 1.01 although the
    // nearest double lies just below it. "#" drops a leading zero, and -0.2 rounded to nothing
    // loses its sign.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567, "n0", "1,234,567"}, {-999.5, "n0", "-1,000"}, {7, "00", "07"},
        {123, "D2", "123"},           {1.005, "0.##", "1.01"},  {2, "0.##", "2"},
        {0.25, "#.#", ".3"},          {-0.2, "0", "0"},         {3, "F1", "3.0"},
    };
    for (const auto& [value, pattern, text] : cases)
        EXPECT_EQ(FormatNumber(value, pattern), text) << value << " as " << pattern;
    // Placeholders with no matching argument, names and stray braces are left as they stand.
    EXPECT_EQ(Format("{1:n0} {0} {2} {x} } {", "coins", 12450), "12,450 coins {2} {x} } {");
    // ÷ sits among the small letters of Latin-1 and must not be shifted with them. ß and ÿ have no
    // capital in that block and stay. The Cyrillic letters from ѐ to џ lie 80 places from their
    // capitals, а to я only 32.
    EXPECT_EQ(ToUpper("münzen, año, à þ ÷ ß ÿ, монет, ёж, ѐ џ, €…"), "MÜNZEN, AÑO, À Þ ÷ ß ÿ, МОНЕТ, ЁЖ, Ѐ Џ, €…");
    // RoundToInt takes halves to the even neighbour, unlike the formats above, and Truncate stops
    // at the limit of an int.
    EXPECT_EQ((std::array{RoundToInt(2.5), RoundToInt(3.5), Truncate(1e30)}), (std::array{2, 4, INT_MAX}));
}

TEST_F(Base, OnlyGroupedAmountsFollowTheCulture)
{
    NumberCulture::Instance().groupSeparator = '.';
    EXPECT_EQ(Format("{0:n0} {0} {0:0}", 1234567), "1.234.567 1234567 1234567");
}

TEST(Dates, SurviveEveryStoredFormInAZoneWithSummerTime)
{
    // Copied into a string because setenv may invalidate the pointer that getenv returns.
    const std::string zoneBefore = std::getenv("TZ") ? std::getenv("TZ") : "";
    // Central European rules spelled out, so the result does not depend on installed zone data. A
    // failed EXPECT does not leave the function, so the lines at the end still put the zone back.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();

    const DateTime date = DateTime::From(2024, 7, 9, 23, 5, 1);
    EXPECT_EQ(date.DayOfWeek(), Weekday::Tuesday);
    EXPECT_EQ(date.AddSeconds(0.25).ToIso(), "2024-07-09T23:05:01.25+02:00");
    // The last form is in UTC: 21:05:01Z is 23:05:01 in this zone, two hours ahead in July.
    for (const std::string& text : {date.ToIso(), date.ToInvariant(), std::string("2024-07-09T21:05:01Z")})
        EXPECT_EQ(DateTime::Parse(text), date) << text;
    // A negative number is a valid stored date, so a reader must not take the sign for an error.
    EXPECT_LT(date.ToBinary(), 0);
    EXPECT_EQ(DateTime::FromBinary(date.ToBinary()), date);
    EXPECT_EQ(DateTime::Parse(DateTime{}.ToIso()), DateTime{});

    for (const char* text :
         {"", "2023-02-29", "2024-07-09T24:00:00", "2024-07-09 10", "99999999999-01-01", "2024-07-09x"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    // Sums beyond the range stop at the last or first date instead of overflowing.
    EXPECT_EQ(date.AddDays(1e300), DateTime::Max());
    EXPECT_EQ(date.AddDays(-1e300), DateTime{});

    setenv("TZ", zoneBefore.c_str(), 1);
    tzset();
}

TEST_F(Base, ABadContentFileIsReportedWithItsPathAndNoPathLeadsOutside)
{
    WriteContent("tables/sample.json", R"({"count": "many"})");
    // A file that cannot be read yields a default record, so the caller still gets a usable value
    // and the fault shows only in the reported error.
    EXPECT_EQ(Content::Get<Sample>("tables/sample.json").count, 7);
    EXPECT_TRUE(TakeError("content/tables/sample.json: count: expected a whole number"));
    EXPECT_FALSE(Content::Exists("../CMakeLists.txt"));
}

TEST_F(Base, ASecondRunOnTheSameFolderIsRefused)
{
    // The fixture's own run already holds the folder, so the constructor throws.
    EXPECT_THROW(Files second(data.GetPath()), std::runtime_error);
}

// A link anywhere below the data folder is never followed: what lies behind it is neither read, listed, removed nor
// written, and a save moves the link aside and goes on in a folder of its own.
TEST_F(Base, NoLinkInTheDataFolderLeadsAFileOutOfIt)
{
    const Path file = "Pelk/Analytics/analytics-database.json";
    for (const Path link : {"Pelk", "Pelk/Analytics", "Pelk/Analytics/analytics-database.json"}) {
        SCOPED_TRACE(link);
        const TemporaryFolder outside;
        // The place the file would have if the link were followed. For the link Pelk this is
        // Analytics inside the outside folder; for the other two it is the outside folder itself.
        const Path behind = outside.GetPath() / file.lexically_relative(link).parent_path();
        std::filesystem::create_directories(behind);
        std::ofstream(behind / file.filename()) << "outside";
        std::ofstream(behind / "other.json") << "outside";
        std::filesystem::create_directories((data.GetPath() / link).parent_path());
        const bool isFile = link == file;
        std::filesystem::create_symlink(isFile ? behind / file.filename() : outside.GetPath(), data.GetPath() / link);

        const Files& files = Files::Instance();
        EXPECT_FALSE(files.Read(file));
        EXPECT_FALSE(files.Exists(file));
        EXPECT_FALSE(files.RemoveFile(file.parent_path() / "other.json"));
        EXPECT_TRUE(files.List(file.parent_path()).empty());
        // When the link is the file itself its folder is a real one, and removing that would take
        // away the link that Load and the last checks need.
        if (!isFile)
            files.RemoveFolder(file.parent_path());
        EXPECT_FALSE(files.Load(file, [](const std::string&) {}));
        // Load sets aside only a link in the file's own place. A linked folder on the way stays
        // until Save moves it.
        EXPECT_EQ(TakeError("analytics-database.json is damaged and was set aside"), isFile);

        // The first save has to make a real folder or file where the link was; the second replaces
        // what the first wrote.
        EXPECT_TRUE(files.Save(file, "inside"));
        EXPECT_TRUE(files.Save(file, "inside again"));
        EXPECT_EQ(files.Read(file), "inside again");
        EXPECT_EQ(ReadFile(behind / file.filename()), "outside");
        EXPECT_EQ(ReadFile(behind / "other.json"), "outside");
        // Still just the two files, so no backup or temporary file was written behind the link
        // either.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(behind), {}), 2);
        EXPECT_TRUE(std::filesystem::is_symlink(data.GetPath() / (link.string() + ".damaged")));
        // Clears the way for the next round, which creates its link inside Pelk.
        std::filesystem::remove_all(data.GetPath() / "Pelk");
    }
}

// Only a plain file within its reader's limit is read, checked on the open file before a byte of it is read: a pipe
// with no writer costs no wait, and a device of endless zeros or a sparse gigabyte no memory. Below the data folder
// anything else is set aside and the previous version read; outside it the file is refused and left where it is, and a
// link is followed to what it names.
TEST_F(Base, OnlyAPlainFileWithinItsLimitIsRead)
{
    constexpr std::size_t Limit = 1 << 20;
    const auto plain = [](std::size_t size) {
        return [size](const Path& at) { std::ofstream(at) << std::string(size, ' '); };
    };
    // Each maker puts something unreadable at a path, paired with the reason the error must give.
    // resize_file makes a gigabyte without writing one, and the last case is a single byte over
    // the limit.
    const std::pair<std::string, std::function<void(const Path&)>> cases[] = {
        {"it is a pipe", [](const Path& at) { mkfifo(at.c_str(), 0600); }},
        {"it is a folder", [](const Path& at) { std::filesystem::create_directory(at); }},
        {"it is a character device", [](const Path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
        {"it is 1073741824 bytes long",
         [](const Path& at) {
             std::ofstream(at).close();
             std::filesystem::resize_file(at, 1 << 30);
         }},
        {"it is 1048577 bytes long", plain(Limit + 1)},
    };
    const Files& files = Files::Instance();
    const TemporaryFolder outside;
    for (const auto& [refusal, make] : cases) {
        SCOPED_TRACE(refusal);
        const bool isDevice = refusal.ends_with("device");
        for (const std::string damaged : {"save.json", "save.json.bak"}) {
            if (isDevice)
                break;  // only a link leads to one, and no link below the data folder is followed
            // Two saves after a clean start leave "newer" as the file and "older" as its backup.
            // Load must then fall back to "older" when the file is bad, and find nothing when the
            // backup is bad and the file is gone.
            files.RemoveWithBackup("save.json");
            files.Save("save.json", "older");
            files.Save("save.json", "newer");
            if (damaged.ends_with(".bak"))
                files.RemoveFile("save.json");
            std::filesystem::remove(data.GetPath() / damaged);
            make(data.GetPath() / damaged);
            std::optional<std::string> loaded;
            EXPECT_EQ(files.Load(
                          "save.json", [&](const std::string& text) { loaded = text; }, Limit),
                      !damaged.ends_with(".bak"));
            EXPECT_EQ(loaded, damaged.ends_with(".bak") ? std::nullopt : std::optional("older"));
            EXPECT_TRUE(TakeError(damaged + " is damaged and was set aside: " + refusal));
            // symlink_status looks at the entry itself, so nothing set aside is opened or
            // followed.
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::symlink_status(data.GetPath() / (damaged + ".damaged"))));
            std::filesystem::remove_all(data.GetPath() / (damaged + ".damaged"));

            // Read sets a bad file aside just as Load does, though it has no backup to turn to.
            make(data.GetPath() / "plain.json");
            EXPECT_FALSE(files.Read("plain.json", Limit));
            EXPECT_TRUE(TakeError("plain.json was set aside unread: " + refusal));
            std::filesystem::remove_all(data.GetPath() / "plain.json.damaged");
        }
        // Outside the data folder each reader goes through a link to the bad target. The same link
        // serves three readers in turn, which works only because none of them moves it.
        const Path target = outside.GetPath() / "target", link = outside.GetPath() / "link";
        std::filesystem::remove_all(target);
        std::filesystem::remove(link);
        if (isDevice)
            make(link);
        else
            make(target), std::filesystem::create_symlink(target, link);
        EXPECT_FALSE(ReadFile(link, Limit));
        EXPECT_TRUE(TakeError("link was not read: " + refusal));
        EXPECT_FALSE(files.Read(link, Limit));
        EXPECT_TRUE(TakeError("link was not read: " + refusal));
        EXPECT_FALSE(files.Load(link, [](const std::string&) {}, Limit));
        EXPECT_TRUE(TakeError("link was not read: " + refusal));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(link))) << "set aside outside";
    }

    // Relies on the last case having left a link to target. If the device case came last, the link
    // would lead to /dev/zero instead.
    std::filesystem::remove_all(outside.GetPath() / "target");
    std::ofstream(outside.GetPath() / "target") << "outside";
    EXPECT_EQ(ReadFile(outside.GetPath() / "link"), "outside");
    EXPECT_EQ(files.Read(outside.GetPath() / "link"), "outside");
    EXPECT_FALSE(ReadFile(outside.GetPath() / "missing"));
}

TEST_F(Base, AClickWithinOneFrameIsStillSeenAsAPressAndThenARelease)
{
    // Both arrive before a step is taken. The press is shown for one frame and the release held
    // back to the next, so code that looks once a frame misses neither.
    input::Input::Instance().Press({10, 20});
    input::Input::Instance().Release();
    const input::Pointer& pointer = input::Input::GetPointer();
    Step();
    EXPECT_TRUE(pointer.pressed && pointer.held);
    Step();
    EXPECT_TRUE(pointer.released && !pointer.held);
}

}  // namespace
}  // namespace varnock
