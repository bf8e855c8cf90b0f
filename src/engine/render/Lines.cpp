/*
 * Turns lists of points into styled ribbons for the draw list. A line styles a point by its place
 * in the list, a trail by its mark's age, and both go through the same blend from start to end. A
 * tracer is a line that moves its own two points at every update and destroys its object once the
 * tail arrives.
 */
#include "engine/render/Lines.h"

#include "engine/render/DrawList.h"
#include "engine/runtime/Scenes.h"
#include "engine/runtime/Time.h"

namespace varnock::render {
namespace {

constexpr float markSpacing = 0.05f;  // metres

DrawList::RibbonPoint Styled(const LineStyle& style, Vec3 position, float share)
{
    return {position, Lerp(style.startWidth, style.endWidth, share), Lerp(style.startColor, style.endColor, share)};
}

class Tracer : public LineRenderer {
public:
    Tracer(Vec3 from, Vec3 to) : from(from), to(to) { Place(); }

private:
    static constexpr float flightSeconds = 0.16f;
    static constexpr float length = 0.6f;  // as a share of the whole way

    void OnUpdate() override
    {
        // The head must travel 0.6 beyond the end for the tail to get there, so the way is 1.6
        // long; from 0.1 that takes 0.15 of the 0.16 seconds.
        head += (1 + length) * Time::Delta() / flightSeconds;
        Place();
        if (head >= 1 + length)
            GetObject().Destroy();
    }

    void Place() { points = {Lerp(from, to, head), Lerp(from, to, head - length)}; }

    Vec3 from, to;
    float head = 0.1f;
};

}  // namespace

void LineRenderer::Describe(DrawList& list) const
{
    std::vector<DrawList::RibbonPoint> ribbon;
    for (Vec3 point : points)
        ribbon.push_back(Styled(style, point, InverseLerp(0, float(points.size() - 1), float(ribbon.size()))));
    list.AddRibbon(ribbon, style.light);
}

void TrailRenderer::OnLateUpdate()
{
    const Vec3 position = GetObject().Position();
    // An object at rest leaves no new marks, while its old ones still run out.
    if (marks.empty() || glm::distance(marks.front().position, position) > markSpacing)
        marks.push_front({position, Time::Now()});
    // Marks are in order of time, so the first young one from the back ends the search.
    while (!marks.empty() && Time::Now() - marks.back().time > seconds)
        marks.pop_back();
}

void TrailRenderer::Describe(DrawList& list) const
{
    std::vector<DrawList::RibbonPoint> ribbon;
    for (const Mark& mark : marks)
        ribbon.push_back(Styled(style, mark.position, InverseLerp(0, seconds, float(Time::Now() - mark.time))));
    list.AddRibbon(ribbon, style.light);
}

void ShowTracer(Vec3 from, Vec3 to, Color color, float width)
{
    Scenes::Active().Spawn("Tracer", [&](Object& root) {
        root.Add<Tracer>(from, to).style = {width, width / 3, color, color.WithAlpha(0)};
    });
}

}  // namespace varnock::render
