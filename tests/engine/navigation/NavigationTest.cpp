/*
 * Bakes a navigation mesh from fixed colliders and sends one agent across it, checking its path,
 * its arrival and the destinations it refuses. The walker and its agent are member initialisers,
 * so they exist before the constructor body spawns the yard and bakes it. The bake comes after the
 * spawn because the mesh is made from those colliders.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "support/EngineTest.h"

namespace varnock::navigation {
namespace {

// A yard with a block in its middle, and a ramp up to a deck.
class NavigationTest : public EngineTest {
protected:
    NavigationTest()
    {
        using physics::Shape;
        // The ground's top is at 0. The block covers x from -3 to 3 and z from -2 to 2. The ramp
        // rises 6.4 * sin(18.4) = 2, the height of the deck.
        Scenes::Persistent().Spawn("yard", [](Object& root) {
            for (const Shape& shape :
                 {Shape::Box({60, 2, 60}, {0, -1, 0}), Shape::Box({6, 3, 4}, {0, 1.5f, 0}),
                  Shape::Box({3, 0.2f, 6.4f}, {10, 0.9f, 0}, Euler(-18.4f, 0, 0)), Shape::Box({6, 2, 6}, {10, 1, 6})})
                root.Add<physics::Collider>(shape, physics::ColliderKind::Fixed);
        });
        NavMesh::Instance().Bake({-30, -2, -30}, {30, 10, 30});
    }

    Object& walker = Scenes::Persistent().AddChild("walker").SetPosition({0, 0, -6});
    NavAgent& agent = walker.Add<NavAgent>();
};

TEST_F(NavigationTest, AnAgentWalksAroundWhatIsInTheWay)
{
    ASSERT_TRUE(agent.SetDestination({0, 0, 6}));
    const float length = agent.RemainingDistance();
    // Hugging the block would take 5 + 4 + 5 = 14; the rest is the room kept from its corners.
    EXPECT_NEAR(length, 15.2f, 1);
    // Sixty steps to the second for the time the path takes, and two to spare.
    for (int frame = 0; frame < length / agent.speed * 60 + 2; ++frame) {
        Step();
        const Vec3 at = walker.Position();
        ASSERT_TRUE(std::abs(at.x) > 3 || std::abs(at.z) > 2);
        ASSERT_NEAR(at.y, 0, 0.01f);
    }
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_NEAR(walker.Position().z, 6, 0.1f);
}

TEST_F(NavigationTest, AnAgentClimbsRampsButNotWalls)
{
    EXPECT_FALSE(agent.SetDestination({0, 3, 0}));
    ASSERT_TRUE(agent.SetDestination({10, 2, 7}));
    Pass(8);
    EXPECT_NEAR(glm::distance(walker.Position(), Vec3(10, 2, 7)), 0, 0.1f);
}

TEST_F(NavigationTest, TheNearestPointIsNeverInsideASolid)
{
    // The block's nearest side is 2 away, outside the search radius of 1.
    EXPECT_FALSE(NavMesh::Instance().NearestPoint({0, 0, 0}, 1));
    EXPECT_NEAR(NavMesh::Instance().NearestPoint({0, 0, -1.8f}, 1).value().z, -2.4f, 0.3f);
}

}  // namespace
}  // namespace varnock::navigation
