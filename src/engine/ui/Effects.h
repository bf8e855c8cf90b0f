// Decoration. It runs on real time, costs nothing while it is not drawn and leaves the game's random numbers alone.
#pragma once

#include "engine/ui/Element.h"

namespace varnock::ui {

// Sweeps a band of light over everything that its object and the children draw.
class Shine : public Widget<Shine> {
public:
    void Play();
    void Stop() { startedAt.reset(); }
    bool IsPlaying() const;

    float duration = 0.7f;  // of one sweep
    bool loop = true;
    float pause = 1.6f;  // between sweeps

private:
    void Apply(Inherited& inherited, const Area& area) override;

    std::optional<double> startedAt;
};

// Particles are born anywhere in the rectangle. Pairs are the least and the most.
struct ParticleStyle {
    static ParticleStyle Confetti();  // one burst upwards
    static ParticleStyle Sparkles();  // twinkles for ever

    std::string sprite;  // the empty name gives slips of paper
    std::vector<Color> colors{White};
    int count = 20;  // alive at once
    bool loop = false;
    Vec2 seconds{1, 1};
    Vec2 size{30, 50};
    Vec2 speed{0, 0};
    Vec2 direction{0, 360};  // degrees from the right, counterclockwise
    float gravity = 0;
    float drag = 1;  // the rate at which speed dies away, each second
    float spin = 0;  // degrees a second, at most
    bool twinkles = false;
};

// One that loops plays from the start; a burst waits for Play.
class Particles : public Widget<Particles> {
public:
    void Play();
    void Stop() { startedAt.reset(); }

    ParticleStyle style;

private:
    void Paint(render::Painter& painter, const Area& area) override;
    void PaintParticle(render::Painter& painter, const Area& area, uint32_t index, float time) const;

    std::optional<double> startedAt;
    uint32_t playCount = 0;
};

// Adds the shine to `target` itself.
Shine& AddShine(Parent target, bool playing = true);
Particles& AddParticles(Parent parent, std::string_view name, const ParticleStyle& style);

}  // namespace varnock::ui
