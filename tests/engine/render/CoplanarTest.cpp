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

CoplanarFaces Both(std::string_view first, std::string_view second)
{
    CoplanarFaces faces;
    faces.Add(Build(first)->mesh, 0);
    faces.Add(Build(fmt::format(R"({{"color": "#FF0000", "parts": [{}]}})", second))->mesh, 1);
    return faces;
}

// The area by which the second shape lies on the first, if it does.
std::optional<float> Overlap(std::string_view first, std::string_view second)
{
    const std::vector<CoplanarFaces::Overlap> found = Both(first, second).Find();
    if (found.empty())
        return std::nullopt;
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(std::pair(found[0].first, found[0].second), std::pair(0, 1));
    return found[0].area;
}

// How long the crack is that the second shape leaves beside the first, if it leaves one.
std::optional<float> Crack(std::string_view first, std::string_view second)
{
    const std::vector<CoplanarFaces::Gap> found = Both(first, second).FindGaps();
    if (found.empty())
        return std::nullopt;
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(std::pair(found[0].first, found[0].second), std::pair(0, 1));
    return found[0].length;
}

// Two roofs far from the origin, one turned by a quarter, that meet edge to edge: their corners are rounded to floats,
// so they miss or cross each other by micrometres.
constexpr std::string_view roof = R"({"box": [18, 40, 48], "at": [0, -20, 33]})";
constexpr std::string_view turnedRoof =
    R"({"at": [48, 0, 0], "turn": [0, 270, 0], "parts": [{"box": [18, 40, 48], "at": [0, -20, 33]}]})";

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
             Case{R"({"box": [4, 1, 10], "at": [7, -0.5, 0]})", std::nullopt},  // meeting it edge to edge
         }) {
        const std::optional<float> area = Overlap(ground, c.second);
        ASSERT_EQ(area.has_value(), c.area.has_value()) << c.second;
        if (area)
            EXPECT_NEAR(*area, *c.area, 0.01f) << c.second;
    }

    EXPECT_EQ(Overlap(roof, turnedRoof), std::nullopt);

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

TEST_F(CoplanarTest, FacesOfOnePlaneThatStopJustShortOfOneAnotherLeaveACrack)
{
    constexpr std::string_view ground = R"({"plane": [10, 10]})";
    struct Case {
        std::string_view second;
        std::optional<float> length;
    };
    for (const Case& c : {
             Case{R"({"plane": [4, 10], "at": [7.005, 0, 0]})", 10},  // 5 mm short of the ground's edge
             Case{R"({"plane": [4, 4], "at": [7.015, 0, 2]})", 4},
             Case{R"({"plane": [4, 10], "at": [7, 0, 0]})", std::nullopt},          // meeting it
             Case{R"({"plane": [4, 10], "at": [6.99, 0, 0]})", std::nullopt},       // lying on its edge
             Case{R"({"plane": [4, 10], "at": [7.03, 0, 0]})", std::nullopt},       // 3 cm away, a gap made so
             Case{R"({"plane": [4, 10], "at": [7.005, -0.02, 0]})", std::nullopt},  // a step down
             Case{R"({"plane": [0.5, 10], "at": [5.255, 0, 0]})", std::nullopt},    // a detail, with its groove
             Case{R"({"plane": [4, 10], "at": [7.005, 0, 0]}, {"box": [1, 0.02, 10], "at": [5, 0.01, 0]})",
                  std::nullopt},  // covered by a strip laid over it
             Case{R"({"plane": [4, 10], "at": [7.005, 0, 0]}, {"plane": [1, 10], "at": [5, -0.05, 0]})",
                  std::nullopt},  // the floor of a groove
         }) {
        const std::optional<float> length = Crack(ground, c.second);
        ASSERT_EQ(length.has_value(), c.length.has_value()) << c.second;
        if (length)
            EXPECT_NEAR(*length, *c.length, 0.01f) << c.second;
    }
    EXPECT_EQ(Crack(roof, turnedRoof), std::nullopt);
    EXPECT_NEAR(Crack(roof, R"({"at": [48, 0, 0], "turn": [0, 270, 0], "parts": [{"box": [17.99, 40, 47.99],
        "at": [0, -20, 33]}]})")
                    .value_or(0),
                17.99f, 0.01f);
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
