#pragma once

#include "engine/render/Visual.h"

namespace varnock::render {

// The look of a glowing band, from its first point to its last.
struct LineStyle {
    float startWidth = 0.05f, endWidth = 0.05f;  // metres
    Color startColor = White, endColor = White;
    float light = 0.3f;  // from 0, which covers what is behind, to 1, which only brightens it
};

// A band through points in the world: a laser, a tracer, a rope.
class LineRenderer : public Visual {
public:
    void Describe(DrawList& list) const override;

    std::vector<Vec3> points;
    LineStyle style;
};

// A band along the way that its object has come; the style starts at the object. Enabling it starts a new one.
class TrailRenderer : public Visual {
public:
    void Clear() { marks.clear(); }
    void Describe(DrawList& list) const override;

    float seconds = 0.3f;  // of game time, for which the way stays visible
    LineStyle style{.endWidth = 0, .endColor = Transparent};

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    void OnEnabled() override { Clear(); }
    void OnLateUpdate() override;

    std::deque<Mark> marks;  // the newest first
};

// Sends a bright streak from one point to the other, in the active scene. It removes itself.
void ShowTracer(Vec3 from, Vec3 to, Color color = Color::Hex(0xFFE08A), float width = 0.06f);

}  // namespace varnock::render
