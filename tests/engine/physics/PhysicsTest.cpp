/*
 * Checks shape sweeps on their own, then casts, bodies, joints and triggers on objects placed in
 * the persistent scene. Queries are made right after a change, without a step, while whatever
 * moves by simulation or reports contacts is given frames to do so. Contact tests gather the
 * phases in a list and judge their order.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "support/EngineTest.h"

namespace varnock::physics {
namespace {

class PhysicsTest : public EngineTest {
protected:
    Object& Place(std::string name, Vec3 position, const Shape& shape, ColliderKind kind = ColliderKind::Moving)
    {
        return Scenes::Persistent().Spawn(name,
                                          [&](Object& root) { root.SetPosition(position).Add<Collider>(shape, kind); });
    }
    // Centred at -1 and 2 high, so its top lies at y = 0.
    Object& Floor() { return Place("floor", {0, -1, 0}, Shape::Box({200, 2, 200}), ColliderKind::Fixed); }
    static std::string NameOf(const std::optional<Hit>& hit) { return hit ? hit->collider->GetObject().name : "none"; }
};

TEST(Shape, SweepsStopAtTheSurface)
{
    // A distance of -1 stands for no touch.
    struct Case {
        Shape shape;
        Vec3 origin;
        float radius, distance;
    };
    const Vec3 far{0, 0, 90};
    // The turned box points an edge at the ray: 90 - sqrt(2) - 0.5. For the first sphere the radii
    // add up to 0.5 and the sweep passes 0.3 off centre, leaving sqrt(0.25 - 0.09) = 0.4, so 89.6.
    // A sweep that begins in contact counts as a miss, as does a surface at 101, beyond the reach
    // of 100.
    for (const Case& c :
         {Case{Shape::Box({2, 2, 2}, far), {}, 0, 89},
          Case{Shape::Box({2, 2, 2}, far, Euler(0, 45, 0)), {}, 0.5f, 89.5f - std::sqrt(2.f)},
          Case{Shape::Sphere(0.4f, far), {0.3f, 0, 0}, 0.1f, 89.6f},
          Case{Shape::Sphere(0.4f, far), {0.51f, 0, 0}, 0.1f, -1},
          Case{Shape::Capsule({-1, 0, 90}, {1, 0, 90}, 0.1f), {0.9f, 0, 0}, 0.03f, 89.87f},
          Case{Shape::Box({2, 2, 2}), {0, 0, -1.02f}, 0.03f, -1}, Case{Shape::Sphere(1, {0, 0, 102}), {}, 0, -1}}) {
        const auto touch = c.shape.Sweep({c.origin, Forward}, c.radius, 100);
        EXPECT_NEAR(touch ? touch->distance : -1, c.distance, 2e-3f);
    }
}

TEST_F(PhysicsTest, CastsKeepTheNearestHitsOfTheMaskedLayers)
{
    // Made out of order, so that sorted results cannot come from the order of creation.
    for (int z : {8, 2, 6, 4})
        Place(std::to_string(z), {0, 0, z}, Shape::Sphere(0.5f)).layer = z;
    Place("trigger", {0, 0, 1}, Shape::Sphere(0.2f), ColliderKind::Trigger);

    // The trigger at 1 is nearer, but casts pass through it.
    EXPECT_EQ(NameOf(Raycast({}, 100)), "2");
    EXPECT_EQ(NameOf(Raycast({}, 100, MaskOf(6, 8))), "6");
    std::array<Hit, 2> buffer;
    // Starts inside sphere 2, which is therefore not reported. Three lie ahead and the buffer
    // holds two, so the farthest is dropped.
    const auto hits = SphereCastAll({{0, 0, 2}}, 0.03f, 100, AllLayers, buffer);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(NameOf(hits[0]) + NameOf(hits[1]), "46");
    EXPECT_EQ(OverlapSphere({0, 0, 3}, 2).size(), 2u);
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsWithinAFrame)
{
    Object& figure = Scenes::Persistent().AddChild("figure");
    Object& head = Place("head", {0, 1, 5}, Shape::Sphere(0.2f));
    head.SetParent(figure);
    const Ray high{{0, 2.3f, 0}};
    EXPECT_EQ(NameOf(Raycast(high, 20)), "none");
    // Puts the head at y = 2 with a radius of 0.4, so its top at 2.4 now reaches the ray at 2.3.
    // No step follows: the cast itself must see the change.
    figure.SetLocalScale(2);
    EXPECT_EQ(NameOf(Raycast(high, 20)), "head");
    figure.SetActive(false);
    EXPECT_EQ(NameOf(Raycast(high, 20)), "none");
}

TEST_F(PhysicsTest, ABodyFallsOnlyOnceReleasedAndSmoothlyInSlowMotion)
{
    std::vector<ContactPhase> phases;
    Floor().Get<Collider>()->onCollision.Connect(*this,
                                                 [&](const Contact& contact) { phases.push_back(contact.phase); });
    Object& crate = Place("crate", {0, 2, 0}, Shape::Box({1, 1, 1}, {0, 0.5f, 0}));
    Body& body = crate.Add<Body>();
    Pass(0.5);
    // A body stays kinematic until told otherwise.
    EXPECT_EQ(crate.Position().y, 2);

    // In 0.2 s it falls about 0.2 m, so it is still well in the air when time slows.
    body.SetKinematic(false);
    Pass(0.2);
    Time::SetScale(0.01f);
    Step();
    for (int frame = 0; frame < 200; ++frame) {
        const float before = crate.Position().y;
        Step();
        // A frame now lasts a hundredth of its usual time, so most frames bring no fixed step; the
        // shown position has to move between steps.
        ASSERT_LT(crate.Position().y, before);
    }
    Time::SetScale(1);
    Pass(3);
    // The box is centred 0.5 above the object's origin, so a resting crate has its origin on the
    // floor.
    EXPECT_NEAR(crate.Position().y, 0, 0.02f);
    EXPECT_EQ(phases.front(), ContactPhase::Enter);

    body.AddExplosionForce(500, {-1, 0, 0}, 5, 3);
    Pass(0.4);
    EXPECT_GT(crate.Position().x, 0.3f);
    EXPECT_EQ(phases.back(), ContactPhase::Exit);
}

TEST_F(PhysicsTest, ALimbSwingsToItsLimitAndOutlivesItsParentBody)
{
    Object& trunk = Place("trunk", {0, 5, 0}, Shape::Sphere(0.3f));
    Object& arm = Place("arm", {0, 5, 0}, Shape::Capsule({}, {0, 0, 1}, 0.1f));
    Body& limb = arm.Add<Body>(2, false);
    // The trunk's body is kinematic and holds the joint, while gravity swings the arm down to the
    // upper limit of 30 degrees.
    limb.JoinTo(trunk.Add<Body>(), {{-80, 0, 0}, {30, 0, 0}});
    Pass(2);
    EXPECT_NEAR(ToEuler(arm.Rotation()).x, 30, 2);
    EXPECT_NEAR(arm.Position().y, 5, 0.02f);

    trunk.DestroyNow();
    Pass(1);
    // Free of the joint, it falls nearly 5 m in a second.
    EXPECT_LT(arm.Position().y, 2);
}

TEST_F(PhysicsTest, ATriggerReportsMovingCollidersButNotScenery)
{
    // It overlaps the zone from the start, so reporting scenery would add phases to the list.
    Floor();
    std::vector<ContactPhase> phases;
    Object& zone = Place("zone", {}, Shape::Box({2, 2, 2}), ColliderKind::Trigger);
    zone.Get<Collider>()->onTrigger.Connect(*this, [&](const Contact& contact) { phases.push_back(contact.phase); });
    Object& walker = Place("walker", {}, Shape::Sphere(0.5f));
    // The zone ends at x = 1 and the walker's radius is 0.5: at 1.2 it reaches in to 0.7, at 3 it
    // is clear.
    for (float x : {3.f, 1.2f, 3.f}) {
        walker.SetPosition({x, 0.5f, 0});
        Step(4);
    }
    // Folds the repeated phases between the first and the last into one. Both ends are left out,
    // so a doubled Enter or Exit would still fail.
    phases.erase(std::unique(phases.begin() + 1, phases.end() - 1), phases.end() - 1);
    EXPECT_EQ(phases, (std::vector{ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}));
}

}  // namespace
}  // namespace varnock::physics
