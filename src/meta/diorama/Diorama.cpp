/*
 * Shows a building project that rises level by level. A level draws the same model twice, solid
 * and as a pale plan, and cuts both at the height reached, so the solid part grows out of the
 * plan. Diorama spreads progress over its levels in order, and plays the effects for completion
 * and unlocking. Build points drive the picture: setting them changes what is enabled, and the cut
 * follows in the late update.
 */
#include "meta/diorama/Diorama.h"

#include "core/sound/SoundManager.h"
#include "engine/particles/Effect.h"
#include "engine/render/ModelRenderer.h"
#include "engine/tween/Tween.h"

namespace varnock::meta {

namespace {

constexpr Color planColor = Color::Hex(0xF4F7FB);
constexpr Color lockedShade = Color::Hex(0x27395C, 0.85f);
constexpr float planOpacity = 0.45f;
constexpr float swayDegrees = 14;

}  // namespace

DioramaLevel& DioramaLevel::Create(Object& parent, std::string_view model)
{
    Object& root = parent.AddChild("level");
    auto& level = root.Add<DioramaLevel>();
    level.built = render::AddModel(root, model);
    level.plan = render::AddModel(root, model);
    level.plan->appearance = {
        .tint = White.WithAlpha(planOpacity), .flash = planColor.WithAlpha(0.6f), .castsShadow = false};
    level.dust = root.AddChild("dust").Add<particles::Effect>("building_dust");
    // Otherwise dust would rise as soon as the level is enabled; SetFilling decides instead.
    level.dust->playWhenEnabled = false;
    return level;
}

void DioramaLevel::SetBuildPoints(int amount)
{
    // Clamped, so too many points complete the level and negative ones leave it empty.
    buildPoints = std::clamp(amount, 0, buildCost);
    built->SetEnabled(buildPoints > 0);
    plan->SetEnabled(!IsCompleted());
}

void DioramaLevel::SetFilling(bool filling)
{
    filling ? dust->Play() : dust->Stop();
}

void DioramaLevel::Celebrate()
{
    core::SoundManager::PlaySoundEffect("level_bonus");
    // The glare starts at 0.9 and fades to nothing in 0.7 seconds.
    tween::Value(*this, 0.9f, 0.f, 0.7f, [this](float glare) { built->appearance.flash = White.WithAlpha(glare); });
}

void DioramaLevel::OnLateUpdate()
{
    // Found anew here, after the updates, because the diorama may have turned or been scaled in
    // this frame.
    const Vec3 front = BuildPointsDestination();
    using Plane = render::Appearance::Plane;
    // The two planes share a point and face opposite ways, so the copies meet without overlapping.
    // A complete level has no cut, which keeps its top whole.
    built->appearance.clip = IsCompleted() ? std::nullopt : std::optional(Plane{front, Up});
    plan->appearance.clip = Plane{front, -Up};
    dust->GetObject().SetPosition(front);
}

Vec3 DioramaLevel::PointAt(float shareOfHeight) const
{
    const render::Bounds& box = built->GetModel().fixedBounds;
    const Vec3 middle = (box.min + box.max) / 2.f;
    // For a box from 0 to 4 in height, a share of 0.25 gives 1, at the middle of its width and
    // depth.
    return GetObject().ToWorld({middle.x, Mix(box.min.y, box.max.y, shareOfHeight), middle.z});
}

Diorama& Diorama::Create(Object& parent, const DioramaFile& file)
{
    Object& root = parent.AddChild(file.dioramaName);
    auto& diorama = root.Add<Diorama>();
    diorama.file = file;
    diorama.base = render::AddModel(root, file.base);
    for (const std::string& model : file.levels)
        diorama.levels.emplace_back(DioramaLevel::Create(root, model));
    diorama.completedVfx = root.AddChild("completedVfx").SetLocalScale(2.2f).Add<particles::Effect>("confetti");
    return diorama;
}

Ref<DioramaLevel> Diorama::CurrentLevel() const
{
    // The first unfinished level counts as current; when all are complete the result is null.
    const auto* found = FindIf(levels, [](const auto& level) { return !level->IsCompleted(); });
    return found ? *found : nullptr;
}

float Diorama::Progress() const
{
    float sum = 0;
    for (const auto& level : levels)
        sum += level->BuildProgress();
    // The plain average: shares of 1, 0.5 and 0 give 0.5. There must be at least one level to
    // divide by.
    return sum / static_cast<float>(levels.size());
}

void Diorama::SetProgression(int level, int buildPoints)
{
    // For level 2 with 30 points, levels 0 and 1 are full, level 2 gets 30 and later ones get
    // none. A level equal to their number completes them all.
    for (int i = 0; i < Count(levels); ++i)
        levels[i]->SetBuildPoints(i < level ? levels[i]->buildCost : i == level ? buildPoints : 0);
}

void Diorama::SetLocked(bool locked)
{
    isLocked = locked;
    base->appearance.flash = locked ? lockedShade : Transparent;
}

Routine Diorama::PlayCompletedEffects(float delayAfter)
{
    completedVfx->Play();
    core::SoundManager::PlaySoundEffect("mission_complete");
    co_await tween::PunchScale(GetObject(), 0.06f, 1, 2);
    // Waits for the end of emission; delayAfter is added on top of that.
    co_await Until([this] { return !completedVfx->IsEmitting(); });
    co_await Seconds(delayAfter);
}

// Changes only the look: the diorama grows to full size, then the shade lifts from its base. The
// isLocked flag is left to SetLocked.
Routine Diorama::PlayUnlockedAnimation()
{
    core::SoundManager::PlaySoundEffect("level_next");
    co_await tween::Scale(GetObject().SetLocalScale(0.2f), 1, 0.6f).With(Ease::OutBack);
    co_await tween::Value(*this, lockedShade, lockedShade.WithAlpha(0), 0.8f,
                          [this](Color shade) { base->appearance.flash = shade; });
}

void Diorama::OnUpdate()
{
    // Swings 14 degrees to either side, with a full cycle in about 14 seconds. The rotation is
    // overwritten here, so one set on this object from elsewhere does not last.
    GetObject().SetLocalRotation(Euler(0, swayDegrees * static_cast<float>(std::sin(Time::RealNow() * 0.45)), 0));
}

}  // namespace varnock::meta
