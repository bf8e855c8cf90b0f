/*
 * Builds figures in the persistent scene and judges them by where their parts stand. The first
 * test plays a set of controllers on one model for 70 frames and compares the soles with the foot
 * targets; the second builds a figure from each person model listed and looks for its head pivot.
 */
#include "combat/figures/Figure.h"
#include "engine/base/Content.h"
#include "support/EngineTest.h"

namespace varnock::combat {
namespace {

using Figures = EngineTest;

TEST_F(Figures, EveryControllerBindsToTheSkeletonAndNoFootSinksOrSlipsFromItsTarget)
{
    struct Case {
        const char* controller;
        std::map<std::string, float> parameters;
    };
    const Case cases[] = {
        {"agent", {{"speed", 1}, {"run_height", 1}}},
        {"agent", {{"speed", 1}}},
        {"soldier", {{"speed", 1.2f}}},
        {"soldier", {{"alarm", 1}}},
        {"soldier", {{"aim", 1}, {"cover_height", 1}}},
        {"thrower", {{"alarm", 1}, {"cover_height", 1}}},
        {"target", {{"enemyType", 1}}},
        {"civilian", {{"alarm", 1}}},
    };
    for (const auto& [controller, parameters] : cases) {
        Object& root = Scenes::Persistent().AddChild("Figure");
        const Figure& figure = BuildFigure(root, "agents/ridev", controller);
        for (const auto& [name, value] : parameters)
            figure.animator->SetFloat(name, value);
        // Starts above the ground, so that soles which never come down fail the check at the end
        // just as sunken ones do: the lowest must lie within 1 cm of 0.
        float lowest = 1;
        for (int frame = 0; frame < 70; ++frame) {
            Step();
            for (const std::string side : {"Left", "Right"}) {
                const Vec3 sole = root.Find("Sole" + side)->Position();
                lowest = std::min(lowest, sole.y);
                // An assertion here ends the whole test, so a slip of 8 cm or more leaves the
                // later cases untried.
                ASSERT_LT(glm::distance(sole, root.Find("FootTarget" + side)->Position()), 0.08f) << controller;
            }
        }
        EXPECT_NEAR(lowest, 0, 0.01f) << controller;
        root.DestroyNow();
    }
}

TEST_F(Figures, EveryPersonHasTheSkeleton)
{
    for (const char* folder : {"models/agents", "models/enemies", "models/civilians"})
        for (const Path path : Content::List(folder)) {
            const std::string model = path.lexically_relative("models").replace_extension();
            EXPECT_TRUE(BuildFigure(Scenes::Persistent().AddChild(model), model).headPivot) << model;
        }
    Step();
}

}  // namespace
}  // namespace varnock::combat
