/*
 * Drives one eye object that carries both a camera and a blend controller, and moves it by adding,
 * disabling and destroying virtual cameras in the persistent scene. The tests change a shot, let
 * frames pass and then read the pose from the eye, not from the shot. Blends last one second here,
 * so expected values follow from the time passed.
 */
#include "engine/camera/VirtualCamera.h"
#include "support/EngineTest.h"

namespace varnock::camera {
namespace {

class CameraTest : public EngineTest {
protected:
    CameraTest() : eye(Scenes::Persistent().AddChild("eye")), main(eye.Add<Camera>()), brain(eye.Add<BlendController>())
    {
        brain.blendSeconds = 1;
    }

    static VirtualCamera& AddAt(float x)
    {
        return Scenes::Persistent().AddChild("shot").SetPosition({x, 0, 0}).Add<VirtualCamera>();
    }

    // Has to stay declared ahead of the two components: members initialise in declaration order,
    // and both are added through it.
    Object& eye;
    Camera& main;
    BlendController& brain;
};

TEST_F(CameraTest, ScreenAndWorldAgreeWithoutAWindow)
{
    Application::Instance().SetScreenSize({500, 1000});
    eye.SetPosition({1, 2, 3}).SetRotation(Euler(0, 90, 0));
    main.lens.fieldOfView = 90;

    const Vec3 point(11, 7, 1);
    // Turned by 90 degrees the eye faces +x, so the point is 10 ahead, 5 up and 2 to the right. At
    // 90 degrees half the view is 10 high there: y = 500 + 5/10 * 500 = 750, x = 250 + 2/10 * 500
    // = 350.
    EXPECT_LT(glm::distance(main.WorldToScreen(point), Vec3(350, 750, 10)), 0.01f);
    EXPECT_LT(main.WorldToScreen({-5, 2, 3}).z, 0);
    for (float orthographicSize : {0.f, 8.f}) {
        main.lens.orthographicSize = orthographicSize;
        const Ray ray = main.ScreenToRay(main.WorldToScreen(point));
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, point)), point), 0.001f) << orthographicSize;
    }
}

TEST_F(CameraTest, TheHighestPriorityThenTheNewestIsLive)
{
    VirtualCamera &first = AddAt(1), &second = AddAt(2), &low = AddAt(3);
    low.priority = 0;
    Step();
    EXPECT_EQ(eye.Position().x, 2) << "the very first shot is a cut";

    // Enabling again makes a shot the newest, so the older one wins over its equal.
    first.SetEnabled(false);
    first.SetEnabled(true);
    Step();
    EXPECT_EQ(brain.Live(), Ref(first));
    first.GetObject().DestroyNow();
    second.SetEnabled(false);
    // Longer than the one-second blend, so the eye has fully arrived.
    Pass(1.1);
    EXPECT_EQ(eye.Position().x, 3);
}

TEST_F(CameraTest, ABlendEasesAndAnInterruptedOneDoesNotJump)
{
    AddAt(0).GetObject().SetRotation(Euler(40, 0, 0));
    Step();
    VirtualCamera& zoomed = AddAt(10);
    zoomed.fieldOfView = 20;
    zoomed.GetObject().SetRotation(Euler(0, 120, 0));
    Pass(0.5);
    EXPECT_NEAR(eye.Position().x, 5, 0.01f);
    EXPECT_NEAR(main.lens.fieldOfView, 40, 0.1f);
    EXPECT_NEAR(eye.Right().y, 0, 1e-4f) << "the horizon tilts";

    // The new blend has to start from the half-blended pose; starting from the abandoned shot
    // would throw the eye to 10.
    zoomed.SetEnabled(false);
    Step();
    EXPECT_NEAR(eye.Position().x, 5, 0.05f);

    VirtualCamera& cut = AddAt(50);
    cut.blendIn = cut.blendOut = 0;
    Step();
    EXPECT_EQ(eye.Position().x, 50);
    cut.SetEnabled(false);
    Step();
    EXPECT_EQ(eye.Position().x, 0);
}

TEST_F(CameraTest, ItFollowsInTheTargetsFrameAndEasesFromAForcedPose)
{
    Object& target = Scenes::Persistent().AddChild("target").SetPosition({10, 0, 0}).SetRotation(Euler(0, 90, 0));
    VirtualCamera& chase = AddAt(0);
    chase.follow = chase.lookAt = target;
    chase.followOffset = {0, 0, -4};
    chase.followDamping = 1;
    Step();
    // The target faces +x, so 4 behind it is 10 - 4 = 6.
    EXPECT_NEAR(eye.Position().x, 6, 1e-3f);
    EXPECT_NEAR(eye.Forward().x, 1, 1e-3f);

    chase.SetEnabled(false);
    chase.ForcePose({-4, 0, 0}, {});
    chase.SetEnabled(true);
    Pass(0.5);
    // Of the 10 units from -4 to 6, a tenth is left after half the damping time: 6 - 1 = 5.
    EXPECT_NEAR(eye.Position().x, 5, 0.01f);
}

TEST_F(CameraTest, NoiseShakesThePictureButNotTheVirtualCamera)
{
    VirtualCamera& shaken = AddAt(0);
    shaken.noise.amplitude = 2;
    float most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // The largest swing is kept, since a single frame may catch the noise near zero.
        most = std::max(most, Angle(eye.Forward(), Forward));
    }
    EXPECT_GT(most, 0.5f);
    EXPECT_LT(most, 3);
    EXPECT_EQ(shaken.GetObject().Rotation(), Quat());
}

TEST_F(CameraTest, OnTheFixedStepItHoldsStillWhileTimeIsStopped)
{
    Object& shot = AddAt(0).GetObject();
    brain.updateMode = BlendController::UpdateMode::FixedStep;
    // With time stopped no fixed step comes, so the moved shot is not picked up until the mode
    // changes.
    Time::SetScale(0);
    shot.SetPosition({5, 0, 0});
    Step(5);
    EXPECT_EQ(eye.Position().x, 0);
    brain.updateMode = BlendController::UpdateMode::Smart;
    Step();
    EXPECT_EQ(eye.Position().x, 5);
}

}  // namespace
}  // namespace varnock::camera
