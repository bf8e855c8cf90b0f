/*
 * Runs an animated figure on small clips and a two-layer controller written as content, then
 * checks joint positions, state names and event order after time has passed. Each case sets
 * parameters on the fixture's animator or hands it a constraint, steps the engine, and reads the
 * scene objects. The constructor takes one step first, so the animator is already in its
 * unconditional last state when a case begins.
 */
#include "engine/animation/Clip.h"
#include "engine/animation/Constraints.h"
#include "support/EngineTest.h"

namespace varnock::animation {
namespace {

class Animation : public EngineTest {
protected:
    Animation()
    {
        // A clip's move is added to the joint's own position: x 2 on a joint at (0, 0, 5) leads to
        // (2, 0, 5), not (2, 0, 0).
        WriteContent("animations/slide.json", R"({"loop": true, "events": [{"at": 0, "name": "Step"}],
            "tracks": [{"joint": "ArmRight", "move": [[0, 2, 0, 0]], "turn": [[0, 0, 90, 0]]}]})");
        WriteContent("animations/lift.json", R"({"length": 0.5, "events": [{"at": 0.25, "name": "Half"}],
            "tracks": [{"joint": "ArmRight", "move": [[0, 0, 1, 0]]}]})");
        WriteContent("animations/controllers/test.json", R"({"layers": [
            {"states": [
                {"name": "wind", "trigger": "throw", "next": "throw", "motion": {"clip": "lift"}},
                {"name": "throw", "trigger": "never", "motion": {"clip": "lift"}},
                {"name": "move", "when": ["speed > 0.1", "!frozen"], "fade": 0.5, "motion": {"blend": "side", "between": [
                    {"at": 0, "clip": "slide"}, {"at": 1, "clip": "slide", "mirror": true}]}},
                {"name": "rest", "tag": "Idle"}]},
            {"weight": 0, "additive": true, "states": [{"name": "up", "motion": {"clip": "lift"}}]}]})");
        animator.SetController("test");
        animator.onEvent.Connect(*this, [this](const std::string& name) { events.push_back(name); });
        Step();
    }

    // Initialised in this order before the constructor body runs, so both arms exist when the
    // animator is added and the controller is set.
    Object& root = Scenes::Persistent().AddChild("Figure");
    Object& left = root.AddChild("ArmLeft");
    Object& right = root.AddChild("ArmRight").SetLocalPosition({0, 0, 5});
    Animator& animator = root.Add<Animator>();
    std::vector<std::string> events;
};

#define EXPECT_AT(actual, ...) EXPECT_LT(glm::distance(actual, Vec3(__VA_ARGS__)), 0.02f)

TEST_F(Animation, StatesFadeBlendMirrorAndLayer)
{
    animator.SetFloat("speed", 1);
    Pass(0.25);
    EXPECT_TRUE(animator.CurrentState().inTransition);
    // Half of the 0.5 second fade has passed, hence half of x 2.
    EXPECT_AT(right.LocalPosition(), 1, 0, 5);

    animator.SetFloat("side", 0.75f);
    animator.SetLayerWeight(1, 0.5f);
    Pass(1);
    // With side at 0.75 the right arm keeps 2 * 0.25 = 0.5 and the left gets the mirrored -2 *
    // 0.75 = -1.5. The additive layer lifts the right arm by 1 * 0.5.
    EXPECT_AT(right.LocalPosition(), 0.5f, 0.5f, 5);
    EXPECT_AT(left.LocalPosition(), -1.5f, 0, 0);
    EXPECT_LT(left.Forward().x, -0.9f);

    animator.SetBool("frozen", true);
    Step();
    EXPECT_EQ(animator.CurrentState().tag, "Idle");
}

TEST_F(Animation, ATriggeredStatePlaysToItsEndAndEachEventComesOnceALap)
{
    animator.SetTrigger("throw");
    animator.SetFloat("speed", 1);
    Pass(0.75);
    EXPECT_EQ(animator.CurrentState().name, "throw");
    Pass(1.8);
    EXPECT_EQ(animator.CurrentState().name, "move");
    // 2.55 seconds have passed and the two lifts took 0.5 each, so move is about 1.55 laps in: the
    // value counts whole laps too.
    EXPECT_NEAR(animator.CurrentState().normalizedTime, 1.5, 0.1);
    Time::SetScale(0);
    Pass(2);
    // One Half from wind, one from throw, then a Step at the start of each lap. The blend plays
    // slide twice over but reports it once, and stopped time adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Half", "Half", "Step", "Step"}));
}

TEST_F(Animation, ACurveMeetsItsKeysWithoutOvershootAndALoopClosesUp)
{
    const Keys keys{{0, 0, 0, 0}, {0.1f, 10, 0, 0}, {0.5f, 10, 0, 0}};
    const Clip once, loop{.loop = true};
    for (float time = 0.1f; time < 2; time += 0.05f)
        EXPECT_NEAR(once.Sample(keys, time).x, 10, 1e-4);
    // Halfway from the last key at 0.5 to the first key, met again at 1: between 10 and 0.
    EXPECT_NEAR(loop.Sample(keys, 0.75f).x, 5, 1e-4);
    EXPECT_NEAR(loop.Sample(keys, 1).x, 0, 1e-4);
}

TEST_F(Animation, ALimbReachesItsTargetOnATurnedAndScaledBody)
{
    root.SetLocalScale(2).SetLocalRotation(Euler(0, 90, 0));
    Object& knee = root.AddChild("Thigh").AddChild("Shin").SetLocalPosition({0, -0.5f, 0});
    auto& reach = root.Add<LimbReach>();
    reach.tip = knee.AddChild("Foot").SetLocalPosition({0, -0.4f, 0}).AddChild("Sole").SetLocalPosition({0, -0.1f, 0});
    reach.target = root.AddChild("Target").SetLocalPosition({0.1f, -0.6f, 0}).SetLocalRotation(Euler(30, 0, 0));
    animator.AddConstraint(reach);
    Step();
    EXPECT_AT(reach.tip->Position(), reach.target->Position());
    EXPECT_AT(reach.tip->Forward(), reach.target->Forward());
    EXPECT_GT(root.ToLocal(knee.Position()).z, 0.2f);

    reach.target->SetLocalPosition({0, -9, 0}).SetLocalRotation({});
    Step();
    // The target is out of reach, so the limb hangs straight at its full length, 0.5 + 0.4 + 0.1 =
    // 1.
    EXPECT_AT(root.ToLocal(reach.tip->Position()), 0, -1, 0);
}

TEST_F(Animation, AnAimConstraintPointsWhatItsJointCarries)
{
    auto& aim = right.Add<AimConstraint>();
    aim.pointer = right.AddChild("Gun").SetLocalRotation(Euler(0, 20, 0));
    aim.target = root.AddChild("Target").SetLocalPosition({0, 10, 15});
    aim.weight = 1;
    animator.AddConstraint(aim);
    Step(3);
    // From the arm at (0, 0, 5) the target lies along (0, 10, 10). The arm must make up for the
    // gun's own 20 degrees.
    EXPECT_AT(aim.pointer->Forward(), Normalized(Vec3(0, 1, 1)));
}

}  // namespace
}  // namespace varnock::animation
