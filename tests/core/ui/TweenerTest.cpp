/*
 * Runs tweeners, a shaker and an alarm through simulated time and compares their values with
 * hand-worked ones. The tolerances allow for time moving in whole frames.
 */
#include "core/ui/Tweener.h"
#include "core/util/Timers.h"
#include "support/UiTest.h"

namespace varnock::core {
namespace {

using Tweeners = UiTest;

TEST_F(Tweeners, OnlyOneThatEndsCallsBack)
{
    struct Case {
        TweenLoopTypes loop;
        int calls;
        float valueAfterOneAndAQuarter;
    };
    using enum TweenLoopTypes;
    // A one-second tween from 0 to 100 is read at 1.25 seconds: one without a loop rests at 100, a
    // looping one has restarted and is at 25, and a ping-pong is on its way back at 75.
    for (auto c : {Case{None, 1, 100}, Case{Looping, 0, 25}, Case{PingPong, 0, 75}}) {
        auto& tweener = AddTweener<FloatTweener>(root, 0, 100, 1, Ease::Linear);
        int calls = 0;
        tweener.Play([&] { ++calls; }, false, c.loop);
        Pass(1.25);
        EXPECT_NEAR(tweener.Value(), c.valueAfterOneAndAQuarter, 2);
        Pass(2);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(Tweeners, ReversingJumpsWithinTheStepAndRunsBackToTheStart)
{
    auto& tweener = AddTweener<FloatTweener>(root, 0, 100, 5, Ease::Linear);
    tweener.AddStep(100, 200, 5, Ease::Linear);
    tweener.AddStep(200, 300, 5, Ease::Linear);
    // Scales the whole 15 seconds down to 3, one second for each step. At 1.3 seconds the value is
    // 130, and Reverse mirrors it within the 100 to 200 step to 170. From there 1.7 seconds lead
    // back to 0.
    tweener.SetDuration(3);
    tweener.Play();
    Pass(1.3);
    tweener.Reverse();
    Step();
    EXPECT_NEAR(tweener.Value(), 170, 3);
    Pass(1.8);
    EXPECT_FALSE(tweener.IsPlaying());
    EXPECT_EQ(tweener.Value(), 0);
}

TEST_F(Tweeners, AStepIsAnnouncedBeforeTheDelayAndWholeNumbersTruncate)
{
    ui::Text& text = ui::AddText(root, "text", {});
    auto& tweener = text.GetObject().Add<IntegerTextTweener>();
    bool started = false;
    tweener.AddStep(0, -10, 1, Ease::Linear).onTweenStart = [&] { started = true; };
    tweener.delay = 1;
    tweener.Play();
    Step();
    EXPECT_TRUE(started);
    // The one-second delay leaves almost a second of tween, so the value is near -9.7: truncated
    // it reads -9, where rounding would give -10.
    Pass(1.95);
    EXPECT_EQ(text.GetText(), "-9");
    // Switching the object off puts the start value back.
    text.GetObject().SetActive(false);
    EXPECT_EQ(text.GetText(), "0");
}

TEST_F(Tweeners, AColourGoesToAGroupBeforeAPicture)
{
    ui::Group& group = ui::AddGroup(root, "group");
    ui::Box& box = ui::AddBox(group, "box", {});
    // The group takes the alpha, and the box inside it keeps its own colour.
    AddTweener<ColorTweener>(group, White, Black.WithAlpha(0.5f), 1).ResetToEnd();
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(box.color, White);
    AddTweener<ColorTweener>(ui::AddRect(root, "empty"), White, Black, 1).ResetToEnd();
    EXPECT_TRUE(TakeError("uncolored"));
}

TEST_F(Tweeners, RepeatedShakesKeepTheRestPosition)
{
    Object& object = root.AddChild("shaken").SetLocalPosition({1, 2, 3});
    Shaker& shaker = object.Add<Shaker>();
    for (int i = 0; i < 3; ++i) {
        // Each new shake begins while the object is still displaced. Taking that position as the
        // place of rest would make the object drift.
        shaker.Shake();
        Step(5);
        EXPECT_NE(object.LocalPosition(), Vec3(1, 2, 3));
    }
    Pass(1);
    EXPECT_EQ(object.LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(Tweeners, AnAlarmLosesNoTimeWhilePausedAndFiresOnce)
{
    Alarm alarm;
    alarm.Start(10);
    Pass(4);
    alarm.Pause();
    Pass(20);
    EXPECT_FALSE(alarm.Check());
    EXPECT_NEAR(alarm.Percent(), 0.4, 0.001);
    alarm.Resume();
    // The 20 paused seconds do not count: 4 + 5.9 makes 9.9 of 10, and the next 0.2 passes the
    // end.
    Pass(5.9);
    EXPECT_FALSE(alarm.Check());
    Pass(0.2);
    EXPECT_TRUE(alarm.Check());
    EXPECT_FALSE(alarm.Check());
}

}  // namespace
}  // namespace varnock::core
