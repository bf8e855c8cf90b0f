#include "engine/tween/Tween.h"

#include "support/EngineTest.h"

namespace varnock {
namespace {

struct Tweens : EngineTest {
    Tween To(float target, float seconds)
    {
        return tween::Property(
                   *this, [this] { return value; }, [this](float next) { value = next; }, target, seconds)
            .With(Ease::Linear);
    }

    float value = 0;
    int calls = 0;
};

TEST_F(Tweens, AStepOfASequenceStartsFromWhereTheOneBeforeEnded)
{
    tween::Sequence(*this).Append(To(10, 1)).AppendDelay(1).AppendCall([this] { ++calls; }).Append(To(0, 1)).Loops(2);
    for (const auto& [expected, callsSoFar] :
         {std::pair(5.f, 0), {10.f, 0}, {10.f, 0}, {10.f, 1}, {5.f, 1}, {0.f, 1}, {5.f, 1}}) {
        Pass(0.5);
        EXPECT_NEAR(value, expected, 1e-3f);
        EXPECT_EQ(calls, callsSoFar);
    }
    Pass(5);
    EXPECT_EQ(std::pair(value, calls), std::pair(0.f, 2));
}

TEST_F(Tweens, AYoyoComesBackAndOnlyRealTimeRunsWhilePaused)
{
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

    To(3, 1).OnComplete(*this, [this] { ++calls; }).Complete();
    Pass(2);
    EXPECT_EQ(std::pair(value, calls), std::pair(3.f, 1));
}

TEST(Easing, EveryEaseIsUnbrokenAndACurveStaysWithinItsKeys)
{
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease)
        for (const float t : {0.f, 0.5f, 1.f})
            EXPECT_NEAR(Evaluate(Ease(ease), t - 1e-4f), Evaluate(Ease(ease), t + 1e-4f), 0.01f) << ease << " at " << t;

    const Curve curve{{{0, 0}, {0.1f, 0.9f}, {1, 1}}};
    for (float t = 0; t < 1.2f; t += 0.01f)
        EXPECT_TRUE(curve.Evaluate(t) <= curve.Evaluate(t + 0.01f) && curve.Evaluate(t) <= 1) << t;
}

}  // namespace
}  // namespace varnock
