#pragma once

#include "engine/particles/Swarm.h"
#include "engine/render/Visual.h"

namespace varnock::particles {

// Plays a file of content/effects/ at its object, facing the object's forward and at its scale.
//
//     smoke = chimney.Add<particles::Effect>("smoke");
//     particles::PlayOnce("impact_dust", hit.point, LookRotation(hit.normal));
class Effect : public render::Visual {
public:
    explicit Effect(std::string_view name);

    // Play starts it again from the beginning and lets the particles in the air fly on; Restart removes them first.
    void Play();
    void Restart();
    // Makes no more particles. Disabling the effect also removes those there are, and raises nothing.
    void Stop() { swarm.StopEmitting(); }

    bool IsEmitting() const { return swarm.IsEmitting(); }
    // Until its last particle is gone.
    bool IsPlaying() const { return playing; }

    void Describe(render::DrawList& list) const override;

    bool playWhenEnabled;  // at first, true for an effect that loops
    bool realTime;         // at first, what its file says
    Color tint = White;
    Signal<> onStopped;  // the last particle is gone

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;
    Mat4 Placement() const;

    const Recipe& recipe;
    Swarm swarm;
    bool playing = false;
};

// Plays an effect on an object of its own in the active scene, which goes when the effect has stopped.
Effect& PlayOnce(std::string_view name, Vec3 position, Quat rotation = {}, float scale = 1);

}  // namespace varnock::particles
