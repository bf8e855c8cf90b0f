#pragma once

#include "engine/base/Random.h"
#include "engine/render/DrawList.h"

namespace varnock::particles {

// One kind of particle in an effect. docs/content.md explains the fields; Numbers are one value or a range to draw
// from.
struct Emitter {
    enum class Look { Dot, Puff, Star, Ring, Flake, Chunk };

    Look stamp = Look::Dot;
    int burst = 0;
    float rate = 0, delay = 0, duration = 1;

    Vec3 at, area;
    Vec3 direction = Forward;
    render::Numbers life{{1}}, speed{{0}}, spread{{0}}, size{{0.1f}};
    float gravity = 0, drag = 0, sway = 0, spin = 0, stretch = 0;
    bool attached = false;

    std::vector<float> grow{1};
    std::vector<Color> colors{White}, tints{White};
    float light = 0;

    void Members(json::Fields& field);
    void Validate() const;
};

constexpr auto EnumNames(Emitter::Look)
{
    return std::array{"Dot", "Puff", "Star", "Ring", "Flake", "Chunk"};
}

// A file of content/effects/.
struct Recipe {
    std::vector<Emitter> emitters;
    bool loop = false;
    bool realTime = false;
    bool followsCamera = false;

    void Members(json::Fields& field);
};

// The living particles of one playing of a recipe. It knows nothing of objects or clocks.
class Swarm {
public:
    // The recipe must outlive the swarm.
    Swarm(const Recipe& recipe, std::uint64_t seed);

    // Starts the emitters from the beginning. Particles that are in the air fly on.
    void Start();
    void StopEmitting() { emitting = false; }
    void Clear();
    // `frame` places the emitters in the world; its scale scales the whole effect.
    void Advance(float seconds, const Mat4& frame);

    bool IsEmitting() const { return emitting; }
    int ParticleCount() const;

    void Draw(render::DrawList& list, const Mat4& frame, Color tint) const;

private:
    struct Particle {
        Vec3 position, velocity;  // in the world or, when attached, in the effect's frame
        float age = 0, life = 1;
        float size = 0, scale = 1;
        float phase = 0, spin = 0;  // radians, and radians per second
        Color tint;
    };

    struct Group {
        const Emitter* emitter;
        std::vector<Particle> particles;
        float owed = 0;  // particles that are due but not yet made
        bool hasBurst = false;
    };

    void Emit(Group& group, float seconds, const Mat4& frame);
    Particle Spawn(const Emitter& emitter, const Mat4& frame);
    static void Draw(render::DrawList& list, const Emitter& emitter, const Particle& particle, Color tint);

    const Recipe* recipe;
    std::vector<Group> groups;
    RandomStream random;
    float time = 0;
    bool emitting = false;
};

}  // namespace varnock::particles
