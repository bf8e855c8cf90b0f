/*
 * Ties a Swarm to a scene object: Effect picks the recipe, the clock and the frame, advances the
 * swarm in its late update and passes it to the draw list. After emission ends it keeps playing
 * until the last particle is gone, then raises onStopped, by which PlayOnce removes its object.
 */
#include "engine/particles/Effect.h"

#include "engine/base/Content.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Scenes.h"
#include "engine/runtime/Time.h"

namespace varnock::particles {
namespace {

// No two effects look alike, and none disturbs the chance of the game's rules.
struct Seeds : Service<Seeds> {
    RandomStream stream;
};

}  // namespace

Effect::Effect(std::string_view name)
    : recipe(Content::Get<Recipe>(fmt::format("effects/{}.json", name))), swarm(recipe, Seeds::Instance().stream.Bits())
{
    playWhenEnabled = recipe.loop;
    realTime = recipe.realTime;
}

void Effect::Play()
{
    playing = true;
    swarm.Start();
}

void Effect::Restart()
{
    swarm.Clear();
    Play();
}

void Effect::Describe(render::DrawList& list) const
{
    swarm.Draw(list, Placement(), tint);
}

void Effect::OnEnabled()
{
    if (playWhenEnabled)
        Play();
}

void Effect::OnDisabled()
{
    playing = false;
    swarm.StopEmitting();
    swarm.Clear();
}

void Effect::OnLateUpdate()
{
    if (!playing)
        return;
    swarm.Advance(realTime ? Time::RealDelta() : Time::Delta(), Placement());
    // An emitter still waiting for its delay has no particles yet, so both conditions are needed.
    playing = swarm.IsEmitting() || swarm.ParticleCount() > 0;
    if (!playing)
        onStopped.Raise();
}

Mat4 Effect::Placement() const
{
    const Ref<camera::Camera> camera = recipe.followsCamera ? camera::Camera::Main() : nullptr;
    if (!camera)
        return GetObject().WorldMatrix();
    const Object& eye = camera->GetObject();
    // Only the camera's position and heading count: the frame stays upright when the camera tilts,
    // and the object's scale has no effect.
    return glm::translate(Mat4(1), eye.Position()) * glm::mat4_cast(LookRotation(Flat(eye.Forward())));
}

// A looping effect with a rate never runs out, so its object stays until Stop is called.
Effect& PlayOnce(std::string_view name, Vec3 position, Quat rotation, float scale)
{
    Object& object = Scenes::Active().Spawn(std::string(name), [&](Object& root) {
        root.SetPosition(position).SetRotation(rotation).SetLocalScale(scale);
        Effect& effect = root.Add<Effect>(name);
        effect.playWhenEnabled = true;
        effect.onStopped.Connect(root, [&root] { root.Destroy(); });
    });
    return *object.Get<Effect>();
}

}  // namespace varnock::particles
