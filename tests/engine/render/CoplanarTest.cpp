#include "engine/render/Coplanar.h"
#include "engine/render/Model.h"
#include "support/EngineTest.h"

namespace varnock::render {
namespace {

using CoplanarTest = EngineTest;

std::shared_ptr<const Model> Build(std::string_view parts)
{
    return Models::Build(json::Document::Parse(fmt::format(R"({{"parts": [{}]}})", parts)));
}

// The area by which the second shape lies on the first, if it does.
std::optional<float> Overlap(std::string_view first, std::string_view second)
{
    CoplanarFaces faces;
    faces.Add(Build(first)->mesh, 0);
    faces.Add(Build(fmt::format(R"({{"color": "#FF0000", "parts": [{}]}})", second))->mesh, 1);
    const std::vector<CoplanarFaces::Overlap> found = faces.Find();
    if (found.empty())
        return std::nullopt;
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(std::pair(found[0].first, found[0].second), std::pair(0, 1));
    return found[0].area;
}

TEST_F(CoplanarTest, FacesInOnePlaneThatCoverEachOtherAreFoundAndOthersAreNot)
{
    constexpr std::string_view ground = R"({"box": [10, 1, 10], "at": [0, -0.5, 0]})";
    struct Case {
        std::string_view second;
        std::optional<float> area;
    };
    for (const Case& c : {
             Case{R"({"plane": [2, 3], "at": [1, 0, 1]})", 6}, Case{R"({"plane": [2, 3], "at": [1, 0.0008, 1]})", 6},
             Case{R"({"plane": [2, 2], "at": [5, 0, 0]})", 2},        // half of it is beyond the edge
             Case{R"({"box": [1, 1, 1], "at": [4.5, -0.5, 0]})", 2},  // sunk into a corner: top and side
             Case{R"({"plane": [4, 4], "at": [0, 0, 0], "turn": [0.02, 0, 0]})", 16},
             Case{R"({"plane": [2, 3], "at": [1, 0.01, 1]})", std::nullopt},                         // lifted clear
             Case{R"({"plane": [2, 3], "at": [1, -0.001, 1], "turn": [180, 0, 0]})", std::nullopt},  // facing down
             Case{R"({"plane": [2, 2], "at": [6, 0, 0]})", std::nullopt},                      // only touching the edge
             Case{R"({"plane": [4, 4], "at": [0, 0, 0], "turn": [10, 0, 0]})", std::nullopt},  // crossing it
             Case{R"({"box": [1, 1, 1], "at": [0, 0.5, 0]})", std::nullopt},                   // standing on it
         }) {
        const std::optional<float> area = Overlap(ground, c.second);
        ASSERT_EQ(area.has_value(), c.area.has_value()) << c.second;
        if (area)
            EXPECT_NEAR(*area, *c.area, 0.01f) << c.second;
    }

    // Undersides count where they can be seen, above the ground.
    EXPECT_NEAR(Overlap(R"({"box": [2, 1, 2], "at": [0, 3, 0]})",
                        R"({"plane": [1, 1], "turn": [180, 0, 0], "at": [0, 2.5, 0]})")
                    .value_or(0),
                1, 0.01f);
    EXPECT_EQ(Overlap(R"({"box": [2, 1, 2], "at": [0, 0.5, 0]})", R"({"plane": [1, 1], "turn": [180, 0, 0]})"),
              std::nullopt);

    // So does the bottom of a thing that stands raised, unless it is known to stand.
    const auto raised =
        Build(R"({"box": [2, 1, 2], "at": [0, 5.5, 0]}, {"box": [1, 0.5, 1], "at": [0, 5.25, 0], "color": "#FF0000"})");
    for (const bool stands : {false, true}) {
        CoplanarFaces faces;
        faces.Add(raised->mesh, 0, {}, stands);
        EXPECT_EQ(faces.Find().size(), stands ? 0u : 1u) << stands;
    }
}

TEST_F(CoplanarTest, FacesAddedForAWhileAreCheckedAgainstTheRestAndGiveWay)
{
    CoplanarFaces faces;
    faces.Add(Build(R"({"plane": [2, 2]}, {"plane": [2, 2], "at": [0, 0, 1], "color": "#FF0000"})")->mesh, 0);
    const std::size_t kept = faces.Count();
    faces.Add(Build(R"({"plane": [2, 2], "at": [1, 0, 0], "color": "#00FF00"})")->mesh, 1);
    faces.Add(Build(R"({"plane": [2, 2], "at": [1, 0, 0], "color": "#0000FF"})")->mesh, 2);
    EXPECT_EQ(faces.Find().size(), 4u) << "the first owner's two planes overlap too";
    EXPECT_EQ(faces.Find(kept).size(), 3u) << "the pair among the kept faces is left out";

    faces.Truncate(kept);
    EXPECT_EQ(faces.Count(), kept);
    EXPECT_EQ(faces.Find().size(), 1u);
    const Mat4 lifted = glm::translate(Mat4(1), Up * 0.5f);
    faces.Add(Build(R"({"plane": [2, 2], "at": [1, 0, 0], "color": "#00FF00"})")->mesh, 1, std::array{lifted});
    EXPECT_EQ(faces.Find(kept).size(), 0u) << "placed by its joints";
    faces.Add(Build(R"({"plane": [2, 2], "at": [0, 0, -1]})")->mesh, 2);
    EXPECT_EQ(faces.Find(kept).size(), 0u) << "alike in paint";
}

}  // namespace
}  // namespace varnock::render
