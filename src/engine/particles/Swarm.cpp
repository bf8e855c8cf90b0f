/*
 * Simulates and draws the particles of a recipe, in one group per emitter. Start rewinds the
 * emitters; Advance then moves the particles, removes the old ones and has Emit make new ones
 * through Spawn. Particles of an attached emitter stay in the effect's frame until Draw places
 * them, while the others are in the world from birth.
 */
#include "engine/particles/Swarm.h"

#include "engine/base/Lists.h"

namespace varnock::particles {
namespace {

constexpr int mostParticles = 2000;    // of one emitter
constexpr float standOff = 0.5f;       // of a stamp's size
constexpr float swayFrequency = 2.2f;  // radians per second

// Blends through evenly spaced keys.
template <class T>
T Along(const std::vector<T>& keys, float share)
{
    // Three keys and a share of 0.75 give the place 1.5, halfway between keys 1 and 2. At a share
    // of 1 the min keeps the second index inside the list.
    const float place = Clamp01(share) * float(keys.size() - 1);
    const std::size_t before = std::size_t(place);
    return Mix(keys[before], keys[std::min(before + 1, keys.size() - 1)], place - float(before));
}

float ScaleOf(const Mat4& frame)
{
    // One column stands for all three, so the scale is taken to be uniform.
    return glm::length(Vec3(frame[0]));
}

}  // namespace

void Emitter::Members(json::Fields& field)
{
    field("stamp", stamp)("burst", burst)("rate", rate)("delay", delay)("duration", duration);
    field("at", at)("area", area)("direction", direction)("life", life)("speed", speed)("spread", spread)("size", size);
    field("gravity", gravity)("drag", drag)("sway", sway)("spin", spin)("stretch", stretch)("attached", attached);
    field("grow", grow)("colors", colors)("tints", tints)("light", light);
}

// Along and Spawn index these lists unchecked, and Draw divides by life.
void Emitter::Validate() const
{
    json::Require(life && speed && spread && size && !grow.empty() && !colors.empty() && !tints.empty(),
                  "a list is empty");
    json::Require(life[0] > 0 && life[1] > 0, "life must be above 0");
}

void Recipe::Members(json::Fields& field)
{
    field("loop", loop)("realTime", realTime)("followsCamera", followsCamera).Required("emitters", emitters);
}

Swarm::Swarm(const Recipe& recipe, std::uint64_t seed) : recipe(&recipe), random(seed)
{
    // Groups point into the recipe's list, so it must not grow or shrink while the swarm lives.
    for (const Emitter& emitter : recipe.emitters)
        groups.push_back({&emitter});
}

void Swarm::Start()
{
    time = 0;
    emitting = true;
    for (Group& group : groups) {
        group.owed = 0;
        group.hasBurst = false;
    }
}

void Swarm::Clear()
{
    for (Group& group : groups)
        group.particles.clear();
}

int Swarm::ParticleCount() const
{
    int count = 0;
    for (const Group& group : groups)
        count += Count(group.particles);
    return count;
}

void Swarm::Advance(float seconds, const Mat4& frame)
{
    time += seconds;
    for (Group& group : groups) {
        const Emitter& emitter = *group.emitter;
        // The exponential makes drag independent of the frame rate, as two half steps multiply to
        // one whole. A drag of 2 over 0.1 seconds keeps about 0.82 of the velocity.
        const float kept = std::exp(-emitter.drag * seconds);
        for (Particle& particle : group.particles) {
            particle.age += seconds;
            particle.velocity.y -= emitter.gravity * particle.scale * seconds;
            particle.velocity *= kept;
            particle.position += particle.velocity * seconds;
        }
        // Removal comes before Emit, so that the dead take no room under the limit and new
        // particles start at age 0.
        std::erase_if(group.particles, [](const Particle& particle) { return particle.age >= particle.life; });
        if (emitting)
            Emit(group, seconds, frame);
    }
    // A group counts until its delay is over, when hasBurst is set even for a burst of 0, and
    // after that only while its rate runs. Only Start turns emitting on again.
    emitting &= std::ranges::any_of(groups, [&](const Group& group) {
        const Emitter& emitter = *group.emitter;
        return !group.hasBurst || (emitter.rate > 0 && (recipe->loop || time < emitter.delay + emitter.duration));
    });
}

void Swarm::Emit(Group& group, float seconds, const Mat4& frame)
{
    const Emitter& emitter = *group.emitter;
    if (time < emitter.delay)
        return;
    if (!std::exchange(group.hasBurst, true))
        group.owed += float(emitter.burst);
    // Fractions carry over. A rate of 40 in steps of 0.02 seconds owes 0.8, which makes nothing;
    // the next step owes 1.6, makes one and keeps 0.6.
    if (recipe->loop || time < emitter.delay + emitter.duration)
        group.owed += emitter.rate * seconds;
    // What exceeds the limit is forgotten, or it would pour out as soon as there is room.
    group.owed = std::min(group.owed, float(mostParticles - Count(group.particles)));
    for (; group.owed >= 1; --group.owed)
        group.particles.push_back(Spawn(emitter, emitter.attached ? Mat4(1) : frame));
}

Swarm::Particle Swarm::Spawn(const Emitter& emitter, const Mat4& frame)
{
    auto draw = [&](const render::Numbers& range) { return random.Range(range[0], range[1]); };
    auto offset = [&](float extent) { return random.Range(-extent, extent) / 2; };
    const Vec3 start{offset(emitter.area.x), offset(emitter.area.y), offset(emitter.area.z)};

    // One number is a full cone; two are the inner and outer angle of a hollow one.
    const float inner = emitter.spread.values.size() > 1 ? emitter.spread[0] : 0;
    // The root evens out the density, since a cone has more room towards its rim. In a full cone
    // of 30 degrees, a random value of 0.25 gives a tilt of 15.
    const float tilt = Mix(inner, emitter.spread[1], std::sqrt(random.Value()));
    // Read from the right: tilt away from the axis, turn around it, then aim the axis along the
    // emitter's direction.
    const Vec3 heading = FromToRotation(Forward, emitter.direction) * AngleAxis(random.Range(0.f, 360.f), Forward) *
                         AngleAxis(tilt, Right) * Forward;

    // The 1 lets the frame move the position, and the 0 keeps that shift out of the velocity.
    // Rotation and scale act on both.
    return {.position = frame * Vec4(emitter.at + start, 1),
            .velocity = frame * Vec4(heading * draw(emitter.speed), 0),
            .life = draw(emitter.life),
            .size = draw(emitter.size),
            .scale = ScaleOf(frame),
            .phase = random.Range(0.f, 2 * Pi),
            .spin = glm::radians(emitter.spin) * random.Range(-1.f, 1.f),
            .tint = emitter.tints[random.Range(0, Count(emitter.tints))]};
}

void Swarm::Draw(render::DrawList& list, const Mat4& frame, Color tint) const
{
    for (const Group& group : groups)
        for (Particle particle : group.particles) {
            // The loop works on a copy, so the frame is applied afresh at each drawing and does
            // not add up.
            if (group.emitter->attached) {
                particle.position = frame * Vec4(particle.position, 1);
                particle.velocity = frame * Vec4(particle.velocity, 0);
                particle.scale = ScaleOf(frame);
            }
            Draw(list, *group.emitter, particle, tint);
        }
}

void Swarm::Draw(render::DrawList& list, const Emitter& emitter, const Particle& particle, Color tint)
{
    const float share = particle.age / particle.life;
    const float size = particle.size * particle.scale * Along(emitter.grow, share);
    const Color color = Along(emitter.colors, share) * particle.tint * tint;
    const float angle = particle.phase + particle.spin * particle.age;
    const float swing = particle.phase + swayFrequency * particle.age;
    // The sway grows over the first second, so that a particle starts out where it was spawned.
    const float sway = emitter.sway * particle.scale * std::min(particle.age, 1.f);
    const Vec3 center = particle.position + Vec3(std::sin(swing), 0, std::cos(0.8f * swing)) * sway;

    const Quat tumble =
        glm::angleAxis(angle, Normalized(Vec3(std::sin(particle.phase), 0.6f, std::cos(particle.phase))));
    if (emitter.stamp == Emitter::Look::Chunk)
        return list.AddChunk(center, tumble, size, color);

    // A flake tumbles freely, a streak lies along its flight, and everything else faces the camera.
    Vec3 right, up;
    if (emitter.stamp == Emitter::Look::Flake) {
        right = tumble * Right * size;
        up = tumble * Up * size;
    } else if (emitter.stretch > 0) {
        // Being perpendicular to both the flight and the line of sight, this turns the streak's
        // broad side to the camera.
        up = Normalized(glm::cross(particle.velocity, center - list.view.position)) * size;
        // A size of 0.1, a speed of 10 and a stretch of 0.05 make it 0.6 long.
        right = Normalized(particle.velocity) * size + particle.velocity * emitter.stretch;
    } else {
        right = list.view.rotation * Vec3(std::cos(angle), std::sin(angle), 0) * size;
        up = list.view.rotation * Vec3(-std::sin(angle), std::cos(angle), 0) * size;
    }
    // Drawn nearer and smaller, it looks the same but is not cut off by the ground or the wall that it sits on.
    const Vec3 eye = list.view.position;
    // A stamp of size 0.2 at a distance of 10 gets 0.99, so it moves 0.1 closer and shrinks by a
    // hundredth. The lower bound of 0.5 keeps a big or close one from reaching the eye or passing
    // behind it.
    const float nearer = std::max(1 - standOff * size / glm::distance(center, eye), 0.5f);
    // The cast below needs both enums in the same order up to Flake; a Chunk has returned before.
    static_assert(int(Emitter::Look::Flake) == int(render::Stamp::Flake));
    list.AddStamp(render::Stamp(emitter.stamp), Mix(eye, center, nearer), right * nearer / 2.f, up * nearer / 2.f,
                  color, emitter.light);
}

}  // namespace varnock::particles
