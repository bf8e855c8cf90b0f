/*
 * Runs the real start-up with the network held, so that a test decides when the remote
 * configuration arrives. Meanwhile it checks that the defaults step in, that a late answer still
 * counts and that a quit during the wait leaves the saves alone.
 */
#include "app/Game.h"
#include "core/save/DataManager.h"
#include "core/state/Tuning.h"
#include "engine/runtime/Application.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/network/Network.h"
#include "support/GameTest.h"

namespace varnock::core {

namespace {

class StartUp : public GameTest {
protected:
    // Starts the whole game, with a configuration request that is answered only when the test says so.
    StartUp()
    {
        options.liveOpsUrl = "http://127.0.0.1:9";
        KillAndRelaunch();
        Seed("player_data", R"({"currentLevelIndex": 1})");
        // Held before StartGame, or the configuration request could be answered before a test
        // begins.
        platform::Network::Instance().SetHeld(true);
        app::StartGame();
    }
    // Sets the reply before releasing the network, then gives the configuration up to 60 seconds
    // to initialise.
    void Answer()
    {
        SetRemote(R"({"IS_INTERVAL": 33})");
        platform::Network::Instance().SetHeld(false);
        for (int second = 0; second < 60 && !sdk::Zephal::Config::Initialized(); ++second)
            Pass(1);
    }
};

}  // namespace

TEST_F(StartUp, GoesOnWithTheDefaultsAfterFiveSecondsAndTakesALateConfiguration)
{
    Pass(4.9);
    EXPECT_FALSE(DataManager::Instance().IsInitialised());
    Pass(0.2);
    EXPECT_TRUE(DataManager::Instance().IsInitialised());
    EXPECT_EQ(Tuning::Instance().interstitialInterval, 90);

    // The game already runs on the default interval of 90, and the late answer still replaces it
    // with 33.
    Answer();
    EXPECT_EQ(Tuning::Instance().interstitialInterval, 33);
}

TEST_F(StartUp, LeavingDuringTheWaitKeepsTheSavedGameAndTheReminders)
{
    const std::string progress = Saved("player_data");
    platform::Notifications::RegisterChannel(
        {"general_notifications", "General Notifications", "General notifications"});
    platform::Notifications::Schedule(
        {"Free Diamond Available", "Free diamond is available!", DateTime::Now().AddHours(1)}, "general_notifications");
    // One second is well inside the five-second wait, so the pause and the quit both fall before
    // the data is initialised.
    Pass(1);
    Application::Instance().SetPaused(true);
    Application::Instance().SetPaused(false);
    EXPECT_EQ(platform::Notifications::Scheduled().size(), 1u);

    QuitAndRelaunch();
    EXPECT_EQ(Saved("player_data"), progress);
    // Nothing has been loaded yet, so a key found here would mean that defaults had been written
    // on leaving.
    for (std::string_view key : {"currency_data", "weapon_data", "settings_data", "agent_data", "metric_data"})
        EXPECT_FALSE(platform::Preferences::HasKey(key)) << key;
}

}  // namespace varnock::core
