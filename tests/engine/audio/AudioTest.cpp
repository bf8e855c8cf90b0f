/*
 * Renders recipes to samples and measures them directly, then plays clips through a source or the
 * mixer. The first two cases need no playback: they check loudness, offset, seams, pitch and
 * timing on the output of Synthesise. The last two cover playing without a device, where only the
 * clock moves a clip on, and playing on a device, where a clip sounds once it has been rendered in
 * the background.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesiser.h"
#include "engine/base/Content.h"
#include "support/EngineTest.h"

#include <thread>

namespace varnock::audio {
namespace {

class Audio : public EngineTest {
protected:
    // Replaces the recipe of the one sound "test" and returns a source on a new scene object that
    // holds its first clip. A recipe that yields no clip makes at(0) throw.
    AudioSource& Source(std::string_view recipe)
    {
        WriteContent("sounds/test.json", recipe);
        auto& source = Scenes::Persistent().AddChild("Sound").Add<AudioSource>();
        source.SetClip(LoadClips("test").at(0));
        return source;
    }
};

// The largest jump between neighbouring samples, over both channels together; 0 for fewer than two
// samples.
float LargestStep(std::span<const Vec2> samples)
{
    float largest = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, glm::distance(samples[i - 1], samples[i]));
    return largest;
}

TEST_F(Audio, EveryRecipeIsAudibleUnclippedAndEndsOrLoopsWithoutAClick)
{
    const auto paths = Content::List("sounds");
    // Without this an empty folder would pass, as the loop would check nothing.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Recipe& recipe = Content::Get<Recipe>(path);
        const Samples samples = Synthesise(recipe, recipe.variants - 1);
        double energy = 0, offset = 0;
        for (Vec2 sample : samples) {
            ASSERT_LT(std::max(std::abs(sample.x), std::abs(sample.y)), 1);
            energy += sample.x * sample.x;
            offset += sample.x;
        }
        EXPECT_GT(std::sqrt(energy / Count(samples)), 0.03);
        EXPECT_LT(std::abs(offset / Count(samples)), 0.02);

        constexpr size_t nearSeam = 200;
        // A loop's jump from its last sample to its first may be at most 1.2 times the largest
        // step near either end, so it does not stand out. Both spans need at least 200 samples.
        const float around =
            std::max(LargestStep(std::span(samples).first(nearSeam)), LargestStep(std::span(samples).last(nearSeam)));
        EXPECT_LE(glm::distance(samples.front(), samples.back()), recipe.loop ? around * 1.2f : 0.001f);
    }
}

TEST_F(Audio, APatternPlaysItsNotesAtTheirPitchAndTime)
{
    const Samples samples = Synthesise(
        {.length = 2, .voices = {{.notes = "A4 - | .*2 C#5 -", .step = 0.25f, .hold = 0.25f, .decay = 0.001f}}});
    // Counts upward zero crossings over 0.4 seconds, so each one stands for 2.5 Hz. C#5 gives 221
    // or 222 of them, 552.5 or 555 Hz, both within the tolerance of 3.
    const auto hertzAt = [&](float seconds) {
        int rises = 0;
        const int first = RoundToInt(seconds * sampleRate);
        for (int i = first; i < first + sampleRate * 2 / 5; ++i)
            rises += samples[i].x < 0 && samples[i + 1].x >= 0;
        return rises * 2.5;
    };
    EXPECT_NEAR(hertzAt(0.05f), 440, 3);
    // Steps last 0.25 seconds and the bar line takes none: A4 fills 0 to 0.5, the two rests 0.5 to
    // 1, C#5 1 to 1.5. Each window lies inside its part.
    EXPECT_EQ(hertzAt(0.55f), 0);
    EXPECT_NEAR(hertzAt(1.05f), 554.4, 3);
    for (const char* bad : {"H4", "C", "C4+", "X*", "c4"})
        EXPECT_FALSE(ParsePattern(bad)) << bad;
}

TEST_F(Audio, WithoutADeviceAClipEndsByRealTimeAndPitch)
{
    EXPECT_TRUE(LoadClips("no_such_sound").empty());
    AudioSource& source = Source(R"({"length": 1, "voices": [{}]})");
    Time::SetScale(0);
    source.pitch = 2;
    source.Play();
    Pass(0.45);
    // Game time stands still, yet 0.45 real seconds at pitch 2 move the clip on by 0.9 of its 1
    // second.
    EXPECT_NEAR(source.Position(), 0.9, 0.04);
    Pass(0.1);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    Pass(3);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, ADevicePlaysAClipOnceAWorkerHasRenderedIt)
{
    // OpenAL Soft reads this variable to choose its output, here one that needs no hardware. It
    // must be set before the relaunch opens the device.
    setenv("ALSOFT_DRIVERS", "null", true);
    options.interactive = true;
    KillAndRelaunch();
    Mixer& mixer = Mixer::Instance();
    const Mixer::ChannelId channel = mixer.Acquire();
    ASSERT_TRUE(channel);
    // Update is repeated because the clip may still be rendering on another thread. 2000 tries of
    // 5 milliseconds give it at least 10 seconds before the check fails.
    for (int tries = 0; tries < 2000 && !mixer.IsSounding(channel); ++tries) {
        mixer.Update(channel, LoadClips("tension").at(0), {.loop = true, .position = Vec3(3, 0, 4)});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(mixer.IsSounding(channel));
}

}  // namespace
}  // namespace varnock::audio
