#include "app/Game.h"
#include "core/save/DataManager.h"
#include "core/state/Tuning.h"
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
        platform::Network::Instance().SetHeld(true);
        app::StartGame();
    }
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

    Answer();
    EXPECT_EQ(Tuning::Instance().interstitialInterval, 33);
}

}  // namespace varnock::core
