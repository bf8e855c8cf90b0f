/*
 * Requests effects and music, then reads the outcome from the SoundController objects in the
 * scenes, so a sound counts as audible for as long as its object exists. A request takes effect a
 * frame later, which is why time is stepped between a call and its check. Settings, time scale and
 * bullet time are shared state that the playback has to follow.
 */
#include "core/sound/MusicSystem.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Settings.h"
#include "core/state/TimeManager.h"
#include "support/EngineTest.h"

namespace varnock::core {

namespace {

class Sounds : public EngineTest {
protected:
    static std::vector<std::string> Audible()
    {
        std::vector<std::string> keys;
        for (const auto& sound : Scenes::All<SoundController>())
            keys.push_back(sound->key);
        return keys;
    }
    using Keys = std::vector<std::string>;
};

}  // namespace

TEST_F(Sounds, AnEffectStartsNextFrameAndCleansUpAfterItself)
{
    int finished = 0;
    SoundManager::PlaySoundEffect("ui_click", 1, [&](SoundController&) { ++finished; });
    // A missing key logs an error and never calls back, so the counter ends at 1 for two requests.
    SoundManager::PlaySoundEffect("no_such_sound", 1, [&](SoundController&) { ++finished; });
    EXPECT_EQ(Audible(), Keys{});
    Step();
    EXPECT_EQ(Audible(), Keys{"ui_click"});
    Pass(3);
    EXPECT_EQ(Audible(), Keys{});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(TakeError("Missing sound prefab key no_such_sound"));
}

TEST_F(Sounds, MusicOfOneKeyPlaysOnceAndItsFadeWaitsOutAPause)
{
    SoundManager::PlayMusic("tension");
    // The second request comes before any controller exists and the third after, and neither may
    // add another.
    SoundManager::PlayMusic("tension");
    Step();
    SoundManager::PlayMusic("tension");
    TimeManager::SetConstTimeScale(0);
    // Neither of these calls lifts the constant scale of 0. The fade therefore stands still for
    // two seconds, until ResetTime lets it run.
    TimeManager::SetTimeScale(1);
    TimeManager::SetConstTimeScale(1);
    SoundManager::StopSound("tension");
    Pass(2);
    EXPECT_EQ(Audible(), Keys{"tension"});
    TimeManager::ResetTime();
    Pass(2);
    EXPECT_EQ(Audible(), Keys{});
}

TEST_F(Sounds, OnlyTheMusicToggleGatesTheOneBackgroundTrack)
{
    auto& settings = Settings::Instance();
    auto& music = MusicSystem::Instance();
    settings.isSoundOn.Set(false);
    SoundManager::PlaySoundEffect("tension");
    music.Init();
    music.PlayMusic("ambience_harbour");
    Pass(2);
    EXPECT_EQ(Audible(), Keys{"ambience_harbour"});

    GlobalBinder::Instance().isBulletTime.Set(true);
    EXPECT_EQ(SoundManager::GetSound("ambience_harbour")->source->pitch, 0.5f);

    music.PlayMusic("ambience_harbour");
    settings.isMusicOn.Set(false);
    music.StopAmbienceSound();
    Pass(2);
    EXPECT_EQ(Audible(), Keys{});

    // The harbour track was stopped while music was off, so menu_music is what starts now.
    settings.isMusicOn.Set(true);
    Pass(2);
    EXPECT_EQ(Audible(), Keys{"menu_music"});
}

}  // namespace varnock::core
