/*
 * Stores a map layout as text, reads it back, replaces text that cannot be used, and draws the
 * road through generated nodes.
 */
#include "menus/map/SagaLayout.h"

#include "support/GameTest.h"

namespace varnock::menus {
namespace {

using Saga = GameTest;
constexpr auto key = "SagaMap_Chapter_2_Points";

TEST_F(Saga, ALayoutIsStoredInThousandthsAndKept)
{
    const SagaPoints points{{-0.2f, 0.5f}, {0, 0.9f}, {1, 0.3f}, {1.2f, 0.7f}};
    EXPECT_EQ(SagaLayout::Write(points), "-200_500_0&0_900_0&1000_300_0&1200_700_0");
    Seed(key, SagaLayout::Write(points));
    EXPECT_EQ(SagaLayout::Of(2, 2), points);
}

TEST_F(Saga, ALayoutThatDoesNotFitIsReplaced)
{
    // One level needs three points, its own and one for each end. The rows are empty, a point
    // short, not a number, and far out of range at 90000 thousandths, which is 90.
    for (const char* stored : {"", "0_0_0&1_1_0", "0_0_0&x_1_0&1_1_0", "0_0_0&500_90000_0&1_1_0"}) {
        Seed(key, stored);
        const SagaPoints points = SagaLayout::Of(2, 1);
        ASSERT_EQ(points.size(), 3u) << stored;
        EXPECT_EQ(points[1].x, 0.5f);
        EXPECT_EQ(Saved(key), SagaLayout::Write(points));
    }
}

TEST_F(Saga, TheRoadPassesEveryNodeAndNeighboursKeepApart)
{
    const SagaPoints nodes = SagaLayout::Generate(10);
    const SagaPoints road = BezierSpline(nodes).GetSplinePoints(4);
    // Ten levels give 12 nodes and 11 stretches of 5 points each, so node 3 lies at index 15.
    ASSERT_EQ(road.size(), 11u * 5);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FLOAT_EQ(nodes[i].x, static_cast<float>(i - 1) / 9);
        EXPECT_EQ(road[i * 5], nodes[i]);
        EXPECT_GE(std::abs(nodes[i].y - nodes[i - 1].y), 0.3f);
    }
}

}  // namespace
}  // namespace varnock::menus
