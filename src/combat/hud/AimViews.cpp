/*
 * Draws the aiming part of the HUD: a crosshair that spreads, a sniper scope and the streaks of
 * bullet time. The first two follow the shared state in PlayerValues and GlobalBinder: playerState
 * and isBulletTime show or hide them, while shots and aimOnTarget animate and tint them. Both take
 * their looks from the carried weapons in WeaponSystem once a level is created. The speed lines
 * connect to no event and read isBulletTime in each update.
 */
#include "combat/hud/AimViews.h"

#include "combat/hud/HudStyle.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/player/PlayerController.h"
#include "combat/weapons/WeaponController.h"
#include "core/state/GlobalBinder.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {
namespace {

// Ticks around a dot, at these angles from twelve o'clock.
struct CrosshairDesign {
    std::vector<float> angles;
    Vec2 tickSize;
    float closedRadius;
};

// An index without a case of its own, 0 included, gets the four ticks of the default.
CrosshairDesign DesignAt(int index)
{
    switch (index) {
    case 1: return {{45, 135, 225, 315}, {18, 52}, 58};
    case 2: return {{90, 180, 270}, {18, 68}, 64};
    case 3: return {{0, 60, 120, 180, 240, 300}, {44, 18}, 62};
    default: return {{0, 90, 180, 270}, {18, 56}, 56};
    }
}

// How much farther out a tick sits at spread 1: one that closes at 56 opens to 126.
constexpr float spreadDistance = 70;
constexpr float spreadPerPixel = 0.1f;
constexpr float closingRate = 5;

constexpr float lensSize = 1360;
constexpr float openingZoom = 1.5f;  // the lens's scale as the scope opens, from which it settles
constexpr float surroundSize = 5200;

// The dark rim keeps a mark readable against the sky.
ui::Shape Mark()
{
    return {.radius = ui::fullyRound, .border = 4, .borderColor = theme::color::Ink.WithAlpha(0.85f)};
}

}  // namespace

void CrosshairView::Build(Object& root)
{
    auto& view = root.Add<CrosshairView>();
    view.View().showDuration = view.View().hideDuration = 0.1f;
    view.holder = ui::AddRect(root, "design").GetObject();
}

void CrosshairView::OnFirstRun()
{
    UseDesign(0);
    // Connected for one call only, since OnLevelCreated connects further handlers and a second run
    // would connect them again.
    core::GlobalBinder::Instance().levelCreateEvent.ConnectOnce(*this, &CrosshairView::OnLevelCreated);
}

void CrosshairView::OnLevelCreated()
{
    const auto& weapons = WeaponSystem::Instance();
    UseDesign(
        weapons.weaponModels.at(weapons.GetCarriedWeaponIndex(WeaponModel::WeaponType::Pistol)).pistolCrosshairIndex);
    auto& values = PlayerValues::Instance();
    values.playerState.onChanged.Connect(*this, &CrosshairView::Refresh);
    core::GlobalBinder::Instance().isBulletTime.onChanged.Connect(*this, &CrosshairView::Refresh);
    values.fireEvent.Connect(*this, [this] { spread = 1; });
    values.aimOnTarget.onChanged.Connect(*this, &CrosshairView::OnAimTarget);
}

void CrosshairView::UseDesign(int index)
{
    // Both lists are emptied with the children, as their entries refer to the marks just
    // destroyed.
    holder->DestroyChildren();
    pieces.clear();
    crosshairImages.clear();
    const auto addMark = [&](Vec2 size) -> ui::Box& {
        return *crosshairImages.emplace_back(
            ui::AddBox(holder, "mark", Mark()).Place(ui::Anchor::Center, {}, size).Blocking(false));
    };
    // The dot goes into crosshairImages but not into pieces, so it is tinted but never moves.
    addMark(Vec2(21));
    const CrosshairDesign design = DesignAt(index);
    for (const float angle : design.angles) {
        ui::Box& tick = addMark(design.tickSize);
        // The rotation that turns the tick also turns Up into the direction it travels. In design
        // 0 the tick at angle 0 lies 56 along Up when closed and 126 when open.
        const Vec2 outwards(tick.GetObject().SetLocalRotation(Euler(0, 0, angle)).LocalRotation() * Up);
        pieces.push_back(
            {tick.GetRect(), outwards * (design.closedRadius + spreadDistance), outwards * design.closedRadius});
    }
}

// Shows the crosshair in cover with either weapon, while aiming only with the pistol, and in
// bullet time not at all. Hiding also takes off the target tint.
void CrosshairView::Refresh()
{
    const PlayerState state = PlayerValues::Instance().playerState;
    const bool aimsPistol = state == PlayerState::Aim && IsPistolInHand();
    if (core::GlobalBinder::Instance().isBulletTime || (!aimsPistol && state != PlayerState::Cover)) {
        OnAimTarget(false);
        return View().Hide();
    }
    if (aimsPistol)
        spread = 1;
    View().Show();
}

void CrosshairView::OnAimTarget(bool onTarget)
{
    for (const auto& image : crosshairImages)
        image->color = onTarget ? hud::AimingColor() : White;
}

void CrosshairView::OnUpdate()
{
    const input::Pointer& pointer = input::Input::GetPointer();
    // A drag of 60 pixels within a frame of 1/60 second adds 60 / 60 * 0.1 = 0.1.
    if (PlayerValues::Instance().playerState == PlayerState::Aim && pointer.held)
        spread += glm::length(pointer.delta) * Time::Delta() * spreadPerPixel;
    // At 60 frames a second each update takes off 5 / 60, about 8 percent, so the closing is quick
    // at first and then slows. The clamp caps what a long drag has added.
    spread = Clamp01(Lerp(spread, 0.f, Time::Delta() * closingRate));
    for (const CrosshairPart& piece : pieces)
        piece.rect->position = Mix(piece.endPosition, piece.startPosition, spread);
}

void ScopeView::Build(Object& root)
{
    auto& view = root.Add<ScopeView>();
    auto& lens = ui::AddRect(root, "lens").Place(ui::Anchor::Center, {}, Vec2(lensSize));
    view.lens = lens.GetObject();
    // A ring so thick that it covers the rest of the screen.
    const ui::Shape surround{.color = Transparent,
                             .radius = ui::fullyRound,
                             .border = (surroundSize - lensSize) / 2 + 12,
                             .borderColor = Color::Hex(0x070B14, 0.9f)};
    // With its border drawn inwards, (5200 - 1360) / 2 + 12 = 1932 wide, the ring leaves a hole of
    // 5200 - 2 * 1932 = 1336. It thus overlaps the lens by 12 on each side and leaves no gap at
    // the edge.
    ui::AddBox(lens, "surround", surround).Place(ui::Anchor::Center, {}, Vec2(surroundSize)).Blocking(false);
    view.glassImage = ui::AddImage(lens, "glass", "scopes/glass").Fill();
    view.aimImage = ui::AddImage(lens, "aimImage", "").Fill();
    view.dotImage = ui::AddBox(lens, "dotImage", Mark()).Place(ui::Anchor::Center, {}, Vec2(22)).Blocking(false);
}

void ScopeView::OnCreated()
{
    auto& values = PlayerValues::Instance();
    values.playerState.onChanged.Connect(*this, &ScopeView::OnStateChanged);
    values.aimOnTarget.onChanged.Connect(
        *this, [this](bool onTarget) { dotImage->color = onTarget ? hud::AimingColor() : White; });
    values.fireEvent.Connect(*this, [this] { tween::PunchScale(*lens, 0.05f, 0.3f, 1); });
    // Bullet time closes the scope; its end does not open it again, which takes a new change to
    // Aim.
    core::GlobalBinder::Instance().isBulletTime.onChanged.Connect(*this, [this](bool on) {
        if (on)
            View().Hide();
    });
    core::GlobalBinder::Instance().levelCreateEvent.Connect(*this, &ScopeView::OnLevelCreated);
}

// The lens is as large as the screen: its pictures are made now, at both the sizes of its opening zoom, and not in
// the frame where a player first takes aim.
void ScopeView::OnLevelCreated()
{
    const auto& weapons = WeaponSystem::Instance();
    aimImage->SetSprite(weapons.weaponModels.at(weapons.GetCarriedWeaponIndex(WeaponModel::WeaponType::Sniper)).scope);
    // At openingZoom the lens is 1360 * 1.5 = 2040 across.
    for (ui::Image* image : {glassImage.Get(), aimImage.Get()})
        for (const float scale : {1.f, openingZoom})
            ui::Canvases::Instance().Prepare(*image, scale);
}

void ScopeView::OnStateChanged(PlayerState state)
{
    if (state != PlayerState::Aim || IsPistolInHand())
        return View().Hide();
    const GunController& gun = PlayerController::Instance()->weaponController->viewController->PrimaryGun();
    aimImage->SetSprite(gun.GetObject().Get<ScopeDataContainer>()->scope);
    // A punch from a shot or an earlier opening that is still running would fight the new scale.
    tween::KillAll(*lens);
    tween::Scale(lens->SetLocalScale(openingZoom), 1, 0.25f).With(Ease::OutCubic);
    View().Show();
}

void SpeedLineController::Build(ui::Parent parent)
{
    constexpr float barHeight = 300;
    auto& root = ui::AddRect(parent, "SpeedLines");
    auto& controller = root.GetObject().Add<SpeedLineController>();
    // The overlay is a child of its own, so that OnUpdate, which sits on the root, keeps running
    // while the overlay is switched off.
    auto& overlay = ui::AddRect(root, "overlay");
    controller.overlay = overlay.GetObject();
    hud::Vignette(overlay, theme::color::Ink.WithAlpha(0.7f));
    auto& lines = ui::AddImage(overlay, "lines", "effects/speed_lines", White.WithAlpha(0.5f))
                      .Place(ui::Anchor::Center, {}, Vec2(3300));
    ui::Canvases::Instance().Prepare(lines);
    controller.lines = lines.GetObject();
    ui::AddBox(overlay, "topBar", {.color = Black}).Top(barHeight).Blocking(false);
    ui::AddBox(overlay, "bottomBar", {.color = Black}).Bottom(barHeight).Blocking(false);
    controller.overlay->SetActive(false);
}

void SpeedLineController::OnUpdate()
{
    // Jumping by the golden angle makes one picture look like ever new streaks.
    constexpr float jumpsPerSecond = 20, goldenAngle = 137.5f;
    overlay->SetActive(core::GlobalBinder::Instance().isBulletTime);
    // Real time keeps the streaks at 20 jumps a second however slowly the game runs. Since 144 *
    // 137.5 = 19800 is exactly 55 full turns, the count wraps at 144 without a seam, and the angle
    // stays small enough for a float to hold it precisely.
    if (overlay->IsActive())
        lines->SetLocalRotation(
            Euler(0, 0, static_cast<float>(FloorToInt(Time::RealNow() * jumpsPerSecond) % 144) * goldenAngle));
}

}  // namespace varnock::combat
