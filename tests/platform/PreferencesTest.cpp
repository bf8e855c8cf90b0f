#include "platform/Preferences.h"

#include "engine/base/JsonTree.h"
#include "support/EngineTest.h"

#include <chrono>
#include <fstream>

namespace varnock::platform {
namespace {

class PreferenceStore : public EngineTest {
protected:
    static bool SaveState(int generation)
    {
        Preferences::SetInt("money", generation);
        Preferences::SetString("name", std::to_string(generation));
        return Preferences::Save();
    }
    static void ExpectState(int generation)
    {
        EXPECT_EQ(Preferences::GetInt("money"), generation);
        EXPECT_EQ(Preferences::GetString("name"), std::to_string(generation));
    }
    Path File() const { return data.GetPath() / "preferences.json"; }

    // Every file of the data folder, with its text.
    std::map<std::string, std::string> Folder() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data.GetPath()))
            files[entry.path().filename().string()] = ReadFile(entry.path()).value_or("");
        return files;
    }
};

TEST_F(PreferenceStore, ValuesKeepTheirTypesAcrossRuns)
{
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("whole", 2);
    Preferences::SetFloat("tenth", 0.1f);
    Preferences::SetString("text", "{\"привет\":\n1}");
    Preferences::SetInt("deleted", 1);
    Preferences::DeleteKey("deleted");
    QuitAndRelaunch();

    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2);
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetString("text"), "{\"привет\":\n1}");
    EXPECT_EQ(Preferences::GetInt("whole", 5), 5);
    EXPECT_FALSE(Preferences::HasKey("deleted"));

    // The text is the one that the whole tree would give, as older versions of the game wrote it.
    Preferences::SetInt("another", 1);
    Preferences::Save();
    const auto text = ReadFile(File());
    EXPECT_EQ(text, json::Document(json::Document::Parse(*text).Raw()).Text(1));
    EXPECT_EQ(text->substr(0, 16), "{\n \"another\": 1,");
}

// Each flush writes again only the keys that changed since the last: whatever the changes, the file must hold what a
// whole new text of the store would.
TEST_F(PreferenceStore, EveryFlushWritesTheStoreAsItIsNow)
{
    const std::function<void()> steps[] = {
        [] { Preferences::SetInt("a", 1), Preferences::SetInt("b", 2); },
        [] { Preferences::SetInt("a", 3); },
        [] { Preferences::SetInt("a", 1); },
        [] { Preferences::SetFloat("a", 1); },
        [] { Preferences::SetInt("a", 1); },
        [] { Preferences::SetString("b", "2"); },
        [] { Preferences::DeleteKey("a"); },
        [] { Preferences::SetInt("a", 1); },
        [] { Preferences::DeleteAll(); },
        [] { Preferences::SetInt("b", 2); },
    };
    const char* const expected[] = {
        R"({"a":1,"b":2})",   R"({"a":3,"b":2})",   R"({"a":1,"b":2})",
        R"({"a":1.0,"b":2})", R"({"a":1,"b":2})",   R"({"a":1,"b":"2"})",
        R"({"b":"2"})",       R"({"a":1,"b":"2"})", R"({})",
        R"({"b":2})",
    };
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        steps[step]();
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(json::Document::Parse(*ReadFile(File())).Text(), expected[step]) << step;
    }
}

// A hundred thousand keys took most of a minute when each key was looked for among all the others; the bound leaves
// room for the sanitizers.
TEST_F(PreferenceStore, ReadingAndWritingTakeTimeInProportionToTheKeys)
{
    constexpr int keys = 100'000;
    for (int i = 0; i < keys; ++i)
        Preferences::SetInt(fmt::format("key {}", keys - i), i);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Preferences::Save());
    QuitAndRelaunch();
    EXPECT_EQ(Preferences::GetInt("key 1"), keys - 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(PreferenceStore, APauseWritesWhatItsHandlersSetButAKillWritesNothing)
{
    SaveState(1);
    Application::Instance().onPause.Connect(*this, [] { Preferences::SetInt("paused", 1); });
    Application::Instance().SetPaused(true);
    Preferences::SetInt("money", 2);
    KillAndRelaunch();
    ExpectState(1);
    EXPECT_TRUE(Preferences::HasKey("paused"));
}

TEST_F(PreferenceStore, AFailureAtAnyStepLeavesTheOldStateAndCanBeRetried)
{
    using enum Files::Step;
    for (const Files::Step broken : {Create, Write, Sync, Backup, Rename}) {
        for (const bool retries : {false, true}) {
            SCOPED_TRACE(static_cast<int>(broken));
            SaveState(1);
            Files::Instance().fault = [broken](Files::Step step) { return step == broken ? ENOSPC : 0; };
            EXPECT_FALSE(SaveState(2));
            EXPECT_TRUE(TakeError("No space left"));
            Files::Instance().fault = {};
            if (retries)
                Preferences::Save();
            KillAndRelaunch();
            ExpectState(retries ? 2 : 1);
        }
    }
}

TEST_F(PreferenceStore, ACrashAtAnyStepLeavesTheOldState)
{
    struct Crash {};
    using enum Files::Step;
    for (const Files::Step last : {Create, Write, Sync, Backup, Rename}) {
        SaveState(1);
        Files::Instance().fault = [last](Files::Step step) { return step == last ? throw Crash() : 0; };
        EXPECT_THROW(SaveState(2), Crash);
        KillAndRelaunch();
        ExpectState(1);
    }
}

TEST_F(PreferenceStore, GroupedChangesReachTheDiskInOneWriteAsTheOutermostGroupCloses)
{
    SaveState(1);
    int writes = 0;
    Files::Instance().stop = [&](Files::Step step, const Path&) {
        return (writes += step == Files::Step::Rename), false;
    };
    {
        const Preferences::Group claim;
        {
            const Preferences::Group nested;
            EXPECT_FALSE(SaveState(2));
        }
        Preferences::SetInt("paid", 1);
        // Not on disk yet: whatever waits for the disk, such as finishing a purchase, must not take it as saved.
        EXPECT_FALSE(Preferences::Save());
        EXPECT_EQ(writes, 0);
    }
    EXPECT_EQ(writes, 1);
    {
        const Preferences::Group unchanged;
        Preferences::SetInt("paid", 1);
        EXPECT_TRUE(Preferences::Save());
    }
    EXPECT_EQ(writes, 1);
    KillAndRelaunch();
    ExpectState(2);
    EXPECT_EQ(Preferences::GetInt("paid"), 1);
}

TEST_F(PreferenceStore, AWriteStoppedAsByAKillChangesNothingMoreAndAPowerCutKeepsOneWholeState)
{
    using enum Files::Step;
    for (const Files::Step last : {Sync, Backup, Rename, SyncFolder}) {
        SCOPED_TRACE(static_cast<int>(last));
        SaveState(1);
        std::map<std::string, std::string> atTheKill;
        Files::Instance().stop = [&](Files::Step step, const Path&) {
            if (step != last)
                return false;
            atTheKill = Folder();
            return true;
        };
        EXPECT_TRUE(SaveState(2));
        EXPECT_TRUE(Files::Instance().Stopped());
        SaveState(3);
        Files::Instance().RemoveWithBackup("preferences.json");
        EXPECT_EQ(Folder(), atTheKill);
        EXPECT_TRUE(errors.empty());
        // The folder's own fsync is all that is left undone at the last step; before it a power cut keeps either
        // the old name or the new one, and both hold a whole, synced state.
        KillAndRelaunch();
        ExpectState(last == SyncFolder ? 2 : 1);
    }
}

TEST_F(PreferenceStore, ADamagedFileIsSetAsideAndTheLastGoodCopyLoads)
{
    for (const std::string damage : {R"({"money": 9, "na)", "", "\xFF\x01garbage", "[1]"}) {
        SCOPED_TRACE(damage);
        SaveState(1);
        SaveState(2);
        std::ofstream(File()) << damage;
        KillAndRelaunch();
        ExpectState(1);
        EXPECT_TRUE(TakeError("preferences.json is damaged"));
        EXPECT_EQ(ReadFile(File() += ".damaged"), damage);
        std::filesystem::remove(File() += ".damaged");
    }
}

// No setter writes such a value, but an old version or a hand may have: it costs its own key and not the player, even
// when the previous version holds it too.
TEST_F(PreferenceStore, AValueOfAKindThatNoSetterWritesCostsOnlyItsKey)
{
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    for (const std::string& odd :
         std::vector<std::string>{"true", "null", "[]", "{}", "3000000000", R"([[1], {"a": 2.5}])", "1e400", "-1e400",
                                  deep, R"("\ud800")"}) {
        SCOPED_TRACE(odd);
        const std::string text = R"({"money": 9, "odd": )" + odd + R"(, "name": "9"})";
        std::ofstream(File()) << text;
        std::ofstream(File() += ".bak") << text;
        KillAndRelaunch();
        ExpectState(9);
        EXPECT_FALSE(Preferences::HasKey("odd"));
        EXPECT_EQ(Preferences::GetInt("odd", -1), -1);
        EXPECT_TRUE(TakeError("A preference cannot be read, and its default is used: odd: "));
        EXPECT_EQ(ReadFile(File()), text);
        EXPECT_FALSE(std::filesystem::exists(File() += ".damaged"));

        SaveState(10);
        EXPECT_EQ(json::Document::Parse(*ReadFile(File())).Text(), R"({"money":10,"name":"10"})");
    }
}

TEST_F(PreferenceStore, AStoreTooLargeToBeRealIsRefusedUnreadAndTheLastGoodCopyLoads)
{
    SaveState(1);
    SaveState(2);
    std::ofstream(File()) << R"({"money": 9, "name": "9", "padding": ")" << std::string(40 << 20, 'x') << "\"}";
    KillAndRelaunch();
    ExpectState(1);
    EXPECT_TRUE(TakeError("preferences.json is damaged and was set aside: it is 41943"));
}

// Nothing that stands at the temporary file's or the backup's path may stop a save or turn it elsewhere.
TEST_F(PreferenceStore, WhatStandsInTheWayOfASaveIsClearedAndNothingElseIsWritten)
{
    const Path elsewhere = data.GetPath() / "elsewhere";
    std::ofstream(elsewhere) << "untouched";
    for (const std::string_view suffix : {".tmp", ".bak"}) {
        SCOPED_TRACE(suffix);
        SaveState(1);
        const Path inTheWay = Path(File()) += suffix;
        std::filesystem::remove(inTheWay);
        std::filesystem::create_directories(inTheWay / "inside");
        EXPECT_TRUE(SaveState(2));
        EXPECT_TRUE(std::filesystem::exists(Path(inTheWay) += ".damaged/inside"));
        std::filesystem::remove_all(Path(inTheWay) += ".damaged");
        KillAndRelaunch();
        ExpectState(2);
    }
    std::filesystem::create_symlink(elsewhere, Path(File()) += ".tmp");
    EXPECT_TRUE(SaveState(3));
    EXPECT_EQ(ReadFile(elsewhere), "untouched");
    KillAndRelaunch();
    ExpectState(3);
}

// A store read compact close to its limit is written compact, and one that has grown past the limit is not written at
// all: the error and the message, and the last copy stays, so that what is written can always be read again.
TEST_F(PreferenceStore, WhatIsWrittenCanBeReadAgain)
{
    // 31.6 MiB, and 32.3 MiB with a line of its own for each key.
    std::string text = "{";
    for (int i = 0; i < 231'700; ++i)
        text += fmt::format("{}\"m{:06}\":\"{}\"", i == 0 ? "" : ",", i, std::string(130, 'x'));
    std::ofstream(File()) << text << "}";
    KillAndRelaunch();
    SaveState(1);
    KillAndRelaunch();
    ExpectState(1);
    EXPECT_EQ(Preferences::GetString("m231699"), std::string(130, 'x'));

    int told = 0;
    Files::Instance().saveFailed.Connect(*this, [&](const Path&) { ++told; });
    Preferences::SetString("padding", std::string(1 << 20, 'x'));
    EXPECT_FALSE(SaveState(2));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(TakeError("Cannot write preferences.json"));
    KillAndRelaunch();
    ExpectState(1);
    EXPECT_FALSE(Preferences::HasKey("padding"));
}

}  // namespace
}  // namespace varnock::platform
