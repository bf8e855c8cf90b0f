#include "platform/Preferences.h"

#include "support/EngineTest.h"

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

TEST_F(PreferenceStore, ADamagedFileIsSetAsideAndTheLastGoodCopyLoads)
{
    for (const std::string damage :
         {R"({"money": 9, "na)", "", "\xFF\x01garbage", "[1]", R"({"money": 9, "name": []})"}) {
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

}  // namespace
}  // namespace varnock::platform
