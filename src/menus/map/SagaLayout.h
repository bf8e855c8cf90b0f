// The shape of a chapter's road. A point's x runs along the chapter, from 0 at its first level to 1 at its last, and
// its y across, from 0 to 1. A layout has a point for each level, between a lead-in and a lead-out point.
#pragma once

#include "engine/base/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace varnock::menus {

using SagaPoints = std::vector<Vec2>;

namespace SagaLayout {

// The chapter's stored layout; a new one is made and stored when that is missing or does not fit.
SagaPoints Of(int chapterIndex, int levelCount);

SagaPoints Generate(int levelCount);
// In thousandths: "-200_500_0&0_900_0".
std::string Write(const SagaPoints& points);
std::optional<SagaPoints> Parse(std::string_view text);

}  // namespace SagaLayout

// Cubic segments that cross each inner point at right angles to the chord that arrives at it.
class BezierSpline {
public:
    explicit BezierSpline(const SagaPoints& nodes);

    // `resolution` + 1 points for each segment, both ends included.
    SagaPoints GetSplinePoints(int resolution) const;

private:
    SagaPoints points;  // node, control, control, node, ...
};

}  // namespace varnock::menus
