/*
 * Makes the winding row of points that a chapter's road follows, keeps it as text, and turns it
 * into a smooth curve. Of is the way in: it reads the stored text through Parse, and when that
 * gives nothing fitting it calls Generate and stores what Write makes of the result. The heights
 * are drawn at random, so the stored text is what keeps a chapter's shape the same from one call
 * to the next.
 */
#include "menus/map/SagaLayout.h"

#include "core/save/Stored.h"
#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace varnock::menus {

namespace {

constexpr float lead = 0.2f;
constexpr float storedUnits = 1000;
constexpr int mostRedraws = 100;

struct SplineVisualizationConfig {
    int nodesAmount;
    float minYDistanceBetweenNodes;
    float maxYDistanceBetweenNodes;
};

// The closer the levels lie, the further they step aside.
constexpr SplineVisualizationConfig visualizationConfigs[]{{5, 0.25f, 0.6f}, {10, 0.3f, 0.58f}, {20, 0.34f, 0.6f}};

// Takes the last entry whose nodesAmount does not exceed the count, so the table must stay in
// ascending order: 12 levels get the entry for 10, and 3 levels fall back to the first.
const SplineVisualizationConfig& ConfigFor(int levelCount)
{
    const SplineVisualizationConfig* chosen = visualizationConfigs;
    for (const auto& config : visualizationConfigs)
        if (config.nodesAmount <= levelCount)
            chosen = &config;
    return *chosen;
}

// Draws until the step from the previous height lies in the config's range: from 0.5, with 0.25 to
// 0.6, that leaves heights up to 0.25 or from 0.75. After mostRedraws misses it settles for a
// height without that limit, so it cannot loop forever.
float NextHeight(float previous, const SplineVisualizationConfig& config)
{
    for (int redraws = 0; redraws < mostRedraws; ++redraws) {
        const float y = Random::Value();
        const float distance = std::abs(y - previous);
        if (distance >= config.minYDistanceBetweenNodes && distance <= config.maxYDistanceBetweenNodes)
            return y;
    }
    Log::Error("ERROR WITH SPLINE RENDERER: Can't find point in spline. MinYDistanceBetweenNodes is too high?");
    return Random::Value();
}

}  // namespace

SagaPoints SagaLayout::Of(int chapterIndex, int levelCount)
{
    const std::string key = fmt::format("SagaMap_Chapter_{}_Points", chapterIndex);
    // The two extra points are the lead-in and the lead-out. A layout stored for another number of
    // levels fails this count and is replaced.
    if (auto stored = Parse(core::Stored::LoadText(key).value_or("")); stored && Count(*stored) == levelCount + 2)
        return *stored;
    const SagaPoints points = Generate(levelCount);
    core::Stored::SaveText(key, Write(points), false);
    return points;
}

SagaPoints SagaLayout::Generate(int levelCount)
{
    const SplineVisualizationConfig& config = ConfigFor(levelCount);
    SagaPoints points{{-lead, Random::Value()}};
    for (int i = 0; i < levelCount; ++i) {
        // Five levels stand at 0, 0.25, 0.5, 0.75 and 1. A single one goes in the middle, where
        // the division would be by zero.
        const float x = levelCount == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(levelCount - 1);
        points.emplace_back(x, NextHeight(points.back().y, config));
    }
    points.emplace_back(1 + lead, NextHeight(points.back().y, config));
    return points;
}

std::string SagaLayout::Write(const SagaPoints& points)
{
    std::string text;
    for (const Vec2& point : points) {
        const Vec2 scaled = point * storedUnits;
        text += fmt::format("{}{}_{}_0", text.empty() ? "" : "&", Truncate(scaled.x), Truncate(scaled.y));
    }
    return text;
}

std::optional<SagaPoints> SagaLayout::Parse(std::string_view text)
{
    SagaPoints points;
    for (const std::string& item : Split(text, '&')) {
        if (item.empty())
            continue;
        const std::vector<std::string> parts = Split(item, '_');
        // One bad item rejects the whole text, so that Of makes a new layout instead of using part
        // of an old one. The third number has to be there but is not used.
        if (parts.size() != 3 ||
            !std::ranges::all_of(parts, [](const auto& part) { return ParseInt(part).has_value(); }))
            return std::nullopt;
        const Vec2 point = Vec2(*ParseInt(parts[0]), *ParseInt(parts[1])) / storedUnits;
        if (point.x < -lead || point.x > 1 + lead || point.y != Clamp01(point.y))
            return std::nullopt;
        points.push_back(point);
    }
    return points;
}

BezierSpline::BezierSpline(const SagaPoints& nodes) : points{nodes.at(0)}
{
    // Starts with straight segments, their controls at the thirds of the chord. Node i then lies
    // at points[3 * i], with its controls just before and after it.
    for (int i = 1; i < Count(nodes); ++i) {
        const Vec2 third = (nodes[i] - nodes[i - 1]) / 3.f;
        points.insert(points.end(), {nodes[i - 1] + third, nodes[i - 1] + 2.f * third, nodes[i]});
    }
    for (int i = 1; i < Count(nodes) - 1; ++i) {
        const Vec2 node = nodes[i];
        const Vec2 chord = Normalized(node - nodes[i - 1]);
        // The sign is chosen so that the normal points back along x: the incoming control lies
        // behind the node and the outgoing one ahead, on one line through it, which avoids a kink.
        // From (0, 0) to (0.3, 0.6) the incoming control moves from (0.2, 0.4) to (0.1, 0.7), as
        // far from the node as before.
        const Vec2 normal = node.y >= nodes[i - 1].y ? Vec2(-chord.y, chord.x) : Vec2(chord.y, -chord.x);
        Vec2& incoming = points[3 * i - 1];
        Vec2& outgoing = points[3 * i + 1];
        incoming = node + normal * glm::distance(incoming, node);
        outgoing = node - normal * glm::distance(outgoing, node);
    }
}

SagaPoints BezierSpline::GetSplinePoints(int resolution) const
{
    SagaPoints samples;
    // Steps from node to node. Seven nodes make 19 points and six segments; at a resolution of 14
    // that is 90 samples, with each joint sampled twice. The resolution must be at least 1, as t
    // divides by it.
    for (size_t i = 0; i + 3 < points.size(); i += 3) {
        for (int k = 0; k <= resolution; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(resolution);
            const float u = 1 - t;
            samples.push_back(u * u * u * points[i] + 3 * u * u * t * points[i + 1] + 3 * u * t * t * points[i + 2] +
                              t * t * t * points[i + 3]);
        }
    }
    return samples;
}

}  // namespace varnock::menus
