/*
 * Builds the aim button, the weapon switch button and the magazine display, and keeps them in step
 * with the player's values. Each static Build adds its component first and fills in the widget
 * references afterwards, so the hooks that connect signals, OnCreated and OnFirstRun, rely on
 * Build having finished. From then on changes in PlayerValues decide what is shown. The buttons
 * write back to the same place: one sets playerState, the other raises weaponSwitchEvent.
 */
#include "combat/hud/CombatButtons.h"

#include "combat/hud/HudStyle.h"
#include "combat/level/CustomWeaponLevel.h"
#include "combat/level/LevelController.h"
#include "combat/weapons/WeaponController.h"
#include "core/analytics/AnalyticsController.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"

namespace varnock::combat {
namespace {

// From the bottom right corner. The aim button sits well inside the margin in which a resting finger scrolls the view.
constexpr Vec2 aimButtonCentre{-380, 480};
constexpr float aimButtonSize = 400;
// The aim disc reaches up to 480 + 200 = 680 and this button starts at 850 - 115 = 735, so 55
// units stay free between them.
constexpr Vec2 switchButtonCentre{-200, 850};
constexpr float switchButtonSize = 230;
constexpr Vec2 magazineCentre{-380, 180};

// The rifle's scope is still up when its last bullet leaves.
constexpr float sniperNoticeDelay = 1;

// The full rounding gives a circle only on a square, so callers set equal width and height. A
// transparent rim of width 0 leaves the plain glass.
ui::Shape Disc(Color rim, float border)
{
    return {.color = hud::Glass, .radius = ui::fullyRound, .border = border, .borderColor = rim};
}

}  // namespace

void AimButtonView::Build(Object& root)
{
    auto& view = root.Add<AimButtonView>();
    view.View().showDuration = view.View().hideDuration = 0.12f;
    view.aimTrigger = ui::Add<ui::PointerTrigger>(hud::SafeFrame(root), "aimTrigger")
                          .CenterOn(ui::Anchor::BottomRight, aimButtonCentre)
                          .Size(Vec2(aimButtonSize));
    ui::AddBox(view.aimTrigger, "disc", Disc(theme::color::Action, 12));
    ui::AddImage(view.aimTrigger, "icon", "hud/aim", theme::color::Action).Fill(80);
}

void AimButtonView::OnCreated()
{
    // The press itself counts, not a finished click, so the aim starts while the finger is still
    // down.
    aimTrigger->onDown.Connect(*this, &AimButtonView::OnAimTriggerClicked);
    PlayerValues::Instance().playerState.onChanged.Connect(*this, &AimButtonView::Refresh);
    PlayerValues::Instance().bulletCount.onChanged.Connect(*this, &AimButtonView::Refresh);
}

void AimButtonView::OnAimTriggerClicked()
{
    auto& playerState = PlayerValues::Instance().playerState;
    // The button takes time to fade out and can be pressed meanwhile. The check lets such a press
    // pass without effect unless the player is in cover.
    if (playerState == PlayerState::Cover)
        playerState.Set(PlayerState::Aim);
}

void AimButtonView::Refresh()
{
    const auto& values = PlayerValues::Instance();
    // Both conditions are needed, which is why both signals lead here: in cover with 0 bullets the
    // button stays hidden, and the refill brings it back through bulletCount.
    values.playerState == PlayerState::Cover&& values.bulletCount > 0 ? View().Show() : View().Hide();
}

void WeaponSwitchButtonView::Build(Object& root)
{
    auto& view = root.Add<WeaponSwitchButtonView>();
    view.button = ui::AddButton(hud::SafeFrame(root), "button")
                      .CenterOn(ui::Anchor::BottomRight, switchButtonCentre)
                      .Size(Vec2(switchButtonSize));
    ui::AddBox(view.button, "disc", Disc(theme::color::Text.WithAlpha(0.85f), 7));
    view.weaponIconImage = ui::AddImage(view.button, "weaponIconImage", "").Fill({28, 36, 28, 76});
    theme::Symbol(view.button, "swap_horiz", 76, theme::color::Action).Place(ui::Anchor::Bottom, {0, 14});
}

void WeaponSwitchButtonView::OnCreated()
{
    button->onClick.Connect(*this, &WeaponSwitchButtonView::OnClick);
    PlayerValues::Instance().playerState.onChanged.Connect(*this, &WeaponSwitchButtonView::Refresh);
}

void WeaponSwitchButtonView::Refresh()
{
    // The level is looked up only in cover, because the first test ends the condition in any other
    // state.
    if (PlayerValues::Instance().playerState != PlayerState::Cover ||
        LevelController::Instance()->GetObject().Get<CustomWeaponLevel>())
        return View().Hide();
    RefreshIcon();
    View().Show();
}

void WeaponSwitchButtonView::OnClick()
{
    // The step is reported one below CurrentStepIndex: mission 5 at index 3 gives
    // "InGame:Weapon_Switch:5:2".
    core::AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("InGame:Weapon_Switch:{}:{}", core::Progress::Instance().currentMissionIndex.Get(),
                    LevelController::Instance()->stepController->CurrentStepIndex - 1));
    SwitchWeapon();
    core::SoundManager::PlaySoundEffect("weapon_switch");
}

// Swaps without the tracking and the sound of OnClick. The icon is read from the weapon in hand
// right after the event, so listeners must have changed the weapon by the time Raise returns.
void WeaponSwitchButtonView::SwitchWeapon()
{
    PlayerValues::Instance().weaponSwitchEvent.Raise();
    RefreshIcon();
}

void WeaponSwitchButtonView::RefreshIcon()
{
    weaponIconImage->SetSprite(IsPistolInHand() ? "hud/sniper" : "hud/pistol");
}

void BulletView::Build(ui::Parent parent)
{
    auto& pill = theme::Pill(parent, "BulletView", 120).CenterOn(ui::Anchor::BottomRight, magazineCentre);
    auto& view = pill.GetObject().Add<BulletView>();
    view.valueText = theme::Amount(pill, "hud/bullet").text;

    // The notice takes the exact place of the aim button, which is hidden while there are no
    // bullets. It hangs on the parent, not on the pill, and lets touches through.
    auto& notice = ui::AddBox(parent, "reloadingInfoText", Disc(Transparent, 0))
                       .CenterOn(ui::Anchor::BottomRight, aimButtonCentre)
                       .Size(Vec2(aimButtonSize))
                       .Blocking(false);
    theme::Spinner(notice, aimButtonSize, theme::color::Action).Place(ui::Anchor::Center);
    theme::Label(notice, "reloading").Fill(64);
    view.reloadingInfoText = notice.GetObject();
}

void BulletView::OnFirstRun()
{
    auto& bulletCount = PlayerValues::Instance().bulletCount;
    bulletCount.onChanged.Connect(*this, &BulletView::OnBulletCountChanged);
    // Draws the current count once, since the signal reports only later changes.
    OnBulletCountChanged(bulletCount);
}

void BulletView::OnBulletCountChanged(int count)
{
    valueText->SetText(fmt::format("x{}", count));
    const bool reloading = count <= 0 && core::GlobalBinder::Instance().isPlaying;
    // A notice still waiting must be stopped before anything else is decided. If the rifle is
    // refilled within the second, the old timer would otherwise show the notice over a loaded
    // weapon.
    pendingNotice.Stop();
    // With the pistol empty the notice appears at once. With the rifle empty this line hides it
    // and the timer below shows it a second later.
    reloadingInfoText->SetActive(reloading && IsPistolInHand());
    if (reloading && !IsPistolInHand())
        pendingNotice = AfterReal(sniperNoticeDelay, [this] { reloadingInfoText->SetActive(true); });
}

}  // namespace varnock::combat
