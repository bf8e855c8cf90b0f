#pragma once

#include "engine/runtime/Object.h"

namespace varnock::combat {

// Its object's children as an ordered list of points: a run path, cover points, a patrol or an escape route.
class PointContainer : public Component {
public:
    // Makes a child of that name with a point at each world position.
    static PointContainer& Build(Object& parent, std::string name, const std::vector<Vec3>& positions = {},
                                 Quat rotation = {});
    Object& AddPoint(Vec3 position, Quat rotation = {});

    const std::vector<Ref<Object>>& List() const { return points; }
    // Reads the children again, after shuffling them when randomizeChildren is set.
    void RegisterPoints();
    // Drops each point onto the first surface under a spot 10 units above it.
    void Snap();

    bool randomizeChildren = false;

private:
    void OnCreated() override { RegisterPoints(); }

    std::vector<Ref<Object>> points;
};

}  // namespace varnock::combat
