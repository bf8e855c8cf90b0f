/*
 * Writes small effect descriptions as content, plays them and counts the particles they would draw
 * at chosen moments. The expected counts come from burst, rate, delay and life, so the times
 * passed and the numbers in the JSON belong together.
 */
#include "engine/particles/Effect.h"
#include "engine/base/Content.h"
#include "support/EngineTest.h"

namespace varnock::particles {
namespace {

using EffectTest = EngineTest;

std::size_t Shown(const Effect& effect)
{
    // A particle is drawn as a quad, so four corners make one.
    render::DrawList list({});
    effect.Describe(list);
    return list.corners.size() / 4;
}

TEST_F(EffectTest, ItEmitsForItsDurationAndReportsOnceWhenTheLastParticleIsGone)
{
    WriteContent("effects/test.json", R"({"emitters": [{"burst": 5, "rate": 10, "delay": 0.5, "life": 2}]})");
    auto& effect = Scenes::Persistent().AddChild("effect").Add<Effect>("test");
    int stops = 0;
    effect.onStopped.Connect(*this, [&] { ++stops; });
    Pass(1);
    EXPECT_FALSE(effect.IsPlaying());

    effect.Play();
    Pass(0.4);
    EXPECT_EQ(Shown(effect), 0u);
    Pass(1.2);
    // At 1.6 s emission has run from 0.5 to 1.5: 5 at once and 10 * 1 after, with the oldest
    // living until 2.5.
    EXPECT_NEAR(Shown(effect), 15, 1);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_EQ(stops, 0);
    Pass(3);
    EXPECT_EQ(stops, 1);
}

TEST_F(EffectTest, ALoopRunsUntilStoppedAndOnlyRealTimeIgnoresAPause)
{
    WriteContent("effects/test.json", R"({"loop": true, "emitters": [{"rate": 20, "life": 0.5}]})");
    Object& object = Scenes::Persistent().AddChild("effects");
    Effect &scaled = object.Add<Effect>("test"), &real = object.Add<Effect>("test");
    real.realTime = true;
    Pass(5);
    Time::SetScale(0);
    scaled.Stop();
    real.Stop();
    Pass(1);
    // A rate of 20 with a life of 0.5 keeps 10 alive. Stopped in frozen time they stay, while the
    // real-time effect's die out.
    EXPECT_NEAR(Shown(scaled), 10, 1);
    EXPECT_FALSE(real.IsPlaying());
}

TEST_F(EffectTest, EveryShippedEffectPlaysAndAOneOffRemovesItself)
{
    for (const Path path : Content::List("effects")) {
        // The name is the path below the folder without its extension. The Ref turns empty once
        // the effect has removed itself.
        const Ref<Effect> effect = PlayOnce(path.lexically_relative("effects").replace_extension().string(), Forward);
        Step(2);
        EXPECT_TRUE(effect->IsPlaying()) << path;
        // Needed for looping effects, which would otherwise outlast the wait.
        effect->Stop();
        Pass(10);
        EXPECT_FALSE(effect) << path;
    }
}

}  // namespace
}  // namespace varnock::particles
