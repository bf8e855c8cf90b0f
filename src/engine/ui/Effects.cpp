/*
 * Draws a band of light that sweeps over a rectangle, and bursts or loops of particles. Both are
 * worked out afresh for each frame from the real time since Play, so there is no update step and
 * no list of living particles. Shine only writes the band into the inherited state, which carries
 * it to the children too, while Particles paints its own shapes or sprites.
 */
#include "engine/ui/Effects.h"

#include "engine/base/Random.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Time.h"

namespace varnock::ui {

namespace {

float Since(double moment)
{
    return float(Time::RealNow() - moment);
}

}  // namespace

void Shine::Play()
{
    startedAt = Time::RealNow();
}

bool Shine::IsPlaying() const
{
    return startedAt && (loop || Since(*startedAt) < duration);
}

void Shine::Apply(Inherited& inherited, const Area& area)
{
    constexpr Vec2 across{0.9f, -0.436f};
    constexpr float bandShare = 0.13f;
    if (!IsPlaying())
        return;
    // Counts on past 1 during the pause, when no band is set. With a duration of 1 and a pause of
    // 2, 3.5 seconds give 0.5 and 1.5 seconds give 1.5.
    float progress = Repeat(Since(*startedAt), duration + pause) / duration;
    Area pixels = inherited.paint.transform.BoundsOf(area);
    // Half the extent of the bounds along the band's direction: (0.9 * 200 + 0.436 * 100) / 2 =
    // 111.8 for 200 x 100 pixels.
    float reach = glm::dot(glm::abs(across), pixels.Size()) / 2;
    if (progress >= 1 || reach <= 0)
        return;
    float halfBand = 2 * reach * bandShare;
    // Runs from one half band before the rectangle to one half band behind it, so the band enters
    // and leaves completely.
    float centre = glm::dot(across, pixels.Centre()) + (2 * progress - 1) * (reach + halfBand);
    // The dot product with (x, y, 1) is 0 in the middle of the band and -1 and 1 at its edges.
    inherited.paint.shine = Vec3(across, -centre) / halfBand;
}

ParticleStyle ParticleStyle::Confetti()
{
    return {.colors = {Color::Hex(0xFFB020), Color::Hex(0x3CCB6B), Color::Hex(0x38C6F4), Color::Hex(0xF0483E), White},
            .count = 90,
            .seconds = {2, 3.2f},
            .size = {26, 46},
            .speed = {900, 3600},
            .direction = {40, 140},
            .gravity = 1500,
            .drag = 2.4f,
            .spin = 540};
}

ParticleStyle ParticleStyle::Sparkles()
{
    return {.sprite = "effects/sparkle",
            .colors = {White, Color::Hex(0xFFE9A8)},
            .count = 10,
            .loop = true,
            .seconds = {0.8f, 1.6f},
            .size = {50, 110},
            .speed = {10, 60},
            .spin = 60,
            .twinkles = true};
}

void Particles::Play()
{
    startedAt = Time::RealNow();
    // Part of the random seed, so that another Play scatters the particles differently.
    ++playCount;
}

void Particles::Paint(render::Painter& painter, const Area& area)
{
    if (!startedAt)
        return;
    const render::PaintState state = painter.state;
    for (int i = 0; i < style.count; ++i) {
        PaintParticle(painter, area, i, Since(*startedAt));
        // PaintParticle multiplies into the alpha and the transform, which would otherwise add up
        // from one particle to the next.
        painter.state = state;
    }
}

// Nothing is simulated: a particle's whole life follows from its number and the time.
void Particles::PaintParticle(render::Painter& painter, const Area& area, uint32_t index, float time) const
{
    constexpr float fadeShare = 0.25f;
    // The same seed in each frame gives the same particle, provided that the numbers are drawn in
    // the same order. A draw added in between changes all that follow it.
    RandomStream random(uint64_t(playCount) << 32 | index);
    auto between = [&](Vec2 range) { return random.Range(range.x, range.y); };
    float life = between(style.seconds);
    if (style.loop) {
        // The offset keeps looping particles from being born together. Seeding again with the
        // number of lives passed gives each life a new place and course, while its length stays.
        time += random.Value() * life;
        random = RandomStream(random.Bits() + uint64_t(time / life));
        time = Repeat(time, life);
    }
    if (time >= life)
        return;

    float heading = glm::radians(between(style.direction));
    Vec2 launch = between(style.speed) * Vec2(std::cos(heading), std::sin(heading));
    // Keeps the divisions below away from 0 when a style has no drag.
    float drag = std::max(style.drag, 0.01f);
    Vec2 terminal(0, -style.gravity / drag);
    Vec2 birth = area.At({random.Value(), random.Value()});
    // The speed decays from the launch towards the terminal one. With gravity 1500 and drag 2.4,
    // that is a fall of 625 units a second.
    Vec2 position = birth + terminal * time + (launch - terminal) * (1 - std::exp(-drag * time)) / drag;

    float angle = glm::radians(random.Range(-1.f, 1.f) * style.spin) * time;
    Vec2 along(std::cos(angle), std::sin(angle));
    float size = between(style.size);
    // Needs at least one colour in the style.
    Color color = style.colors[random.Range(0, int(style.colors.size()))];
    float scale = style.twinkles ? std::sin(Pi * time / life) : 1;
    // Fades over the last quarter: of 2 seconds, 1.75 leave half the alpha.
    painter.state.alpha *= Clamp01((1 - time / life) / fadeShare);
    painter.state.transform =
        painter.state.transform * render::Affine{along * scale, Vec2(-along.y, along.x) * scale, position};

    if (style.sprite.empty()) {
        // The height swings between 0.1 and 0.6 of the width, as if the piece were turning over,
        // and the index puts the pieces out of step.
        float flutter = 0.35f + 0.25f * std::cos(angle * 3 + float(index));
        painter.DrawShape(Area::Around(Vec2(0), {size, size * flutter}), {.color = color});
    } else {
        const render::Sprite& sprite = render::Sprites::Instance().Find(style.sprite);
        painter.DrawSprite(Area::Around(Vec2(0), {size * sprite.Aspect(), size}), sprite, color);
    }
}

Shine& AddShine(Parent target, bool playing)
{
    Shine& shine = target.object.Add<Shine>();
    if (playing)
        shine.Play();
    return shine;
}

Particles& AddParticles(Parent parent, std::string_view name, const ParticleStyle& style)
{
    render::Sprites::Instance().Find(style.sprite);  // reports a missing one even when nothing is drawn
    Particles& particles = Add<Particles>(parent, name);
    particles.style = style;
    // A burst waits for its own Play.
    if (style.loop)
        particles.Play();
    return particles;
}

}  // namespace varnock::ui
