/*
 * Drives tweens with passing time and compares the value they move with results worked out by
 * hand, then checks the easing functions by themselves. The fixture owns the tweens, and To makes
 * a linear one, so that half the time means half the way. Pass moves time on between the checks.
 */
#include "engine/tween/Tween.h"

#include "support/EngineTest.h"

namespace varnock {
namespace {

struct Tweens : EngineTest {
    Tween To(float target, float seconds)
    {
        // The start is read through the getter when the tween begins and not when it is built,
        // which is what lets tweens be chained.
        return tween::Property(
                   *this, [this] { return value; }, [this](float next) { value = next; }, target, seconds)
            .With(Ease::Linear);
    }

    float value = 0;
    int calls = 0;
};

TEST_F(Tweens, AStepOfASequenceStartsFromWhereTheOneBeforeEnded)
{
    // One round takes 3 seconds: up to 10, a second of rest, the call, and back to 0. The last
    // tween is built while value is 0, so had it read its start at once it would not move at all.
    tween::Sequence(*this).Append(To(10, 1)).AppendDelay(1).AppendCall([this] { ++calls; }).Append(To(0, 1)).Loops(2);
    for (const auto& [expected, callsSoFar] :
         {std::pair(5.f, 0), {10.f, 0}, {10.f, 0}, {10.f, 1}, {5.f, 1}, {0.f, 1}, {5.f, 1}}) {
        Pass(0.5);
        EXPECT_NEAR(value, expected, 1e-3f);
        EXPECT_EQ(calls, callsSoFar);
    }
    // Six seconds of rounds fit into the 8.5 that have passed by now, so both are over and the
    // call was made twice.
    Pass(5);
    EXPECT_EQ(std::pair(value, calls), std::pair(0.f, 2));
}

TEST_F(Tweens, AYoyoComesBackAndOnlyRealTimeRunsWhilePaused)
{
    // The delay comes once, before the first round: up from 0.5 to 1.5 and back until 2.5. After 2
    // seconds the value is therefore halfway back, and after 3 the tween is complete.
    To(10, 1).Delay(0.5f).Loops(2, Tween::Loop::Yoyo).RealTime().OnComplete(*this, [this] { ++calls; });
    const Tween frozen = tween::Value(*this, 0.f, 1.f, 1, [](float) {});
    Time::SetScale(0);
    Pass(2);
    EXPECT_NEAR(value, 5, 1e-3f);
    Pass(1);
    EXPECT_EQ(std::pair(value, calls), std::pair(0.f, 1));
    EXPECT_TRUE(frozen.IsRunning());
}

TEST_F(Tweens, KillingCallsNothingAndCompletingCallsOnce)
{
    To(10, 1).OnComplete(*this, [this] { ++calls; });
    Pass(0.5);
    tween::KillAll(*this);
    Pass(1);
    EXPECT_NEAR(value, 5, 1e-3f);

    // Completing jumps to the target and calls at once; the time that passes afterwards must not
    // call again.
    To(3, 1).OnComplete(*this, [this] { ++calls; }).Complete();
    Pass(2);
    EXPECT_EQ(std::pair(value, calls), std::pair(3.f, 1));
}

TEST(Easing, EveryEaseIsUnbrokenAndACurveStaysWithinItsKeys)
{
    // Relies on the eases being numbered from 0 without gaps and on InOutFlash being the last. The
    // three times are where the pieces of an ease usually meet, and a jump there would show as a
    // difference between the two sides.
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutFlash); ++ease)
        for (const float t : {0.f, 0.5f, 1.f})
            EXPECT_NEAR(Evaluate(Ease(ease), t - 1e-4f), Evaluate(Ease(ease), t + 1e-4f), 0.01f) << ease << " at " << t;

    // A steep stretch followed by a flat one invites a smooth curve to shoot above its last key.
    // The loop runs on past 1 to check that the end is held.
    const Curve curve{{{0, 0}, {0.1f, 0.9f}, {1, 1}}};
    for (float t = 0; t < 1.2f; t += 0.01f)
        EXPECT_TRUE(curve.Evaluate(t) <= curve.Evaluate(t + 0.01f) && curve.Evaluate(t) <= 1) << t;
}

// Three flashes by default: five stretches of 0.2, to the end, back, to the end, back and to the end.
TEST(Easing, AFlashGoesToTheEndAndBackInEvenStretches)
{
    struct Case {
        Ease ease;
        float t;
        int flashes;
        float damping, value;
    };
    constexpr int flashes = defaultFlashes;
    constexpr float even = defaultFlashDamping;
    // The in and out variants ease within each stretch: InFlash at 0.1 is halfway through the
    // first, 0.5 squared, and at 0.3 halfway back, 1 - 0.25. A damping of 0.5 halves the way back
    // each time, so the low points are 0.5 and 0.75. At -0.5 the peaks are halved counting back
    // from the end: 1, 0.5, 0.25. Two flashes make three stretches, so 1/6 is the middle of the
    // first.
    for (const Case& c : std::initializer_list<Case>{
             {Ease::Flash, 0.1f, flashes, even, 0.5f},
             {Ease::Flash, 0.2f, flashes, even, 1},
             {Ease::Flash, 0.3f, flashes, even, 0.5f},
             {Ease::Flash, 0.4f, flashes, even, 0},
             {Ease::Flash, 0.9f, flashes, even, 0.5f},
             {Ease::InFlash, 0.1f, flashes, even, 0.25f},
             {Ease::InFlash, 0.3f, flashes, even, 0.75f},
             {Ease::OutFlash, 0.1f, flashes, even, 0.75f},
             {Ease::OutFlash, 0.3f, flashes, even, 0.25f},
             {Ease::InOutFlash, 0.05f, flashes, even, 0.125f},
             {Ease::InOutFlash, 0.25f, flashes, even, 0.875f},
             // Turning back ever less far, and falling ever less short.
             {Ease::Flash, 0.4f, flashes, 0.5f, 0.5f},
             {Ease::Flash, 0.8f, flashes, 0.5f, 0.75f},
             {Ease::Flash, 0.4f, flashes, 1, 1},
             {Ease::Flash, 0.2f, flashes, -0.5f, 0.25f},
             {Ease::Flash, 0.6f, flashes, -0.5f, 0.5f},
             {Ease::Flash, 0.6f, flashes, -1, 0},
             // One flash is the plain ease, and there is at least one.
             {Ease::InFlash, 0.5f, 1, even, 0.25f},
             {Ease::Flash, 0.5f, 0, even, 0.5f},
             {Ease::Flash, 1 / 6.f, 2, even, 0.5f},
             {Ease::OutFlash, 1, flashes, 0.5f, 1},
             {Ease::OutFlash, 0, flashes, 0.5f, 0},
         })
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.flashes, c.damping), c.value, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t << ", " << c.flashes << " and " << c.damping;
    EXPECT_EQ(Evaluate(Ease::InFlash, 0.3f), Evaluate(Ease::InFlash, 0.3f, flashes, even));
    // Flashes and damping have no effect on an ease that does not flash.
    EXPECT_EQ(Evaluate(Ease::OutBack, 0.3f, 7, 0.5f), Evaluate(Ease::OutBack, 0.3f));
}

}  // namespace
}  // namespace varnock
