/*
 * Shows the player's health, revive kits and exposure, and flashes the screen when the player is
 * hurt. Health, kits and the flash follow signals connected in OnFirstRun, while the exposure
 * meter reads its values anew in every update. PlayerHealthView and DamageEffect listen to the
 * same health value independently of each other. Both keep their effects for the time when a level
 * is being played.
 */
#include "combat/hud/PlayerStatusViews.h"

#include "combat/hud/HudStyle.h"
#include "combat/level/LevelController.h"
#include "combat/player/CameraEffects.h"
#include "combat/player/PlayerValues.h"
#include "core/remote/DVR.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Wallet.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Motion.h"
#include "platform/Device.h"

namespace varnock::combat {
namespace {

constexpr float flashSeconds = 0.5f;
// Counted in points, unlike the bar's limits below, which are shares of the base health. At 3 or
// less the pill stays red after its flash.
constexpr int criticalHealth = 4;
constexpr float lowBarShare = 0.4f;
constexpr float halfBarShare = 0.6f;
constexpr float spotFadeRate = 5;
constexpr float hurtFlashSeconds = 0.2f;

}  // namespace

void PlayerHealthView::Build(ui::Parent parent)
{
    auto& pill = theme::Pill(parent, "PlayerHealthView", 120).Place(ui::Anchor::BottomLeft, {theme::Margin, 120});
    auto& view = pill.GetObject().Add<PlayerHealthView>();
    view.backgroundImage = pill;
    view.healthValueText = theme::Amount(pill, "hud/heart").text;
    const theme::Bar bar = theme::ProgressBar(pill, theme::Tone::Confirm, 48);
    view.healthBar = bar.root.Width(420).GetObject();
    view.healthBarFill = bar.fill;
}

void PlayerHealthView::OnFirstRun()
{
    // Has to be kept before the first flash, since every flash overwrites the colour and later
    // needs this one to return to.
    defaultColor = backgroundImage->color;
    const bool newVisualFeedback = core::DVR::ImprovedVisualGameplayFeedback;
    // Build makes both the number and the bar, and the setting read here decides which one is
    // seen.
    healthValueText->GetObject().SetActive(!newVisualFeedback);
    healthBar->SetActive(newVisualFeedback);

    auto& hub = core::GlobalBinder::Instance();
    hub.playerHealth.onChanged.Connect(*this, &PlayerHealthView::OnHealthChange);
    // A new base health changes the share that the bar shows, though the health itself is the
    // same. It redraws without a flash.
    hub.playerBaseHealth.onChanged.Connect(*this, [this, &hub] { ShowValue(hub.playerHealth); });
    ShowValue(hub.playerHealth);
}

void PlayerHealthView::OnHealthChange(int health, int before)
{
    ShowValue(health);
    // The value is always redrawn, but changes outside play cause neither vibration nor flash.
    if (!core::GlobalBinder::Instance().isPlaying)
        return;
    if (health < before)
        platform::Haptics::Play(platform::HapticKind::LightImpact);
    // A tint still running would paint over the new flash colour. The flash holds for half a
    // second, then blends for another half. Healing from 2 to 3 flashes green and ends in red,
    // because 3 is still critical.
    sequence.Kill();
    backgroundImage->color = health < before ? hud::Red : hud::Green;
    sequence = tween::Tint(*backgroundImage, health < criticalHealth ? hud::Red : defaultColor, flashSeconds)
                   .Delay(flashSeconds);
}

void PlayerHealthView::ShowValue(int health)
{
    healthValueText->SetText(std::to_string(std::max(health, 0)));
    // The casts keep the fraction, which a division of whole numbers would drop. The text stops at
    // 0 while the share uses the health as it is.
    const float share =
        static_cast<float>(health) / static_cast<float>(core::GlobalBinder::Instance().playerBaseHealth);
    // The last few points still show as a sliver.
    healthBarFill->fillAmount = Curve{{{0, 0}, {0.02f, 0.06f}, {1, 1}}}.Evaluate(share);
    healthBarFill->bottomColor.reset();
    // With a base of 10, a health of 3 is Danger, 5 is Action and 7 is Confirm. A share exactly on
    // a limit takes the better colour.
    healthBarFill->color = share < lowBarShare    ? theme::color::Danger
                           : share < halfBarShare ? theme::color::Action
                                                  : theme::color::Confirm;
}

void PlayerReviveKitView::Build(Object& root)
{
    auto& view = root.Add<PlayerReviveKitView>();
    view.View().initialState = true;
    auto& pill = theme::Pill(root, "kits").Place(ui::Anchor::BottomLeft, {theme::Margin, 264});
    view.reviveKitValueText = theme::Amount(pill, "icons/revive_kit", theme::style::Label).text;

    auto& notice = ui::AddColumn(root, "infoObject").CenterOn({0.5f, 0.68f}).Width(1200);
    theme::Picture(notice, "icons/revive_kit", 300);
    ui::AddText(notice, "text", hud::Notice).SetKey("revive_kit_used");
    view.infoObject = notice.GetObject();
    theme::PopInWhenShown(*view.infoObject);
}

void PlayerReviveKitView::OnFirstRun()
{
    auto& kits = core::Wallet::Instance().reviveKitAmount;
    const auto show = [this](int count) { reviveKitValueText->SetText(std::to_string(count)); };
    kits.onChanged.Connect(*this, show);
    show(kits);
    // Build leaves the notice active, so it is put away here. A call of ShowInfo before this point
    // would be undone.
    HideInfo();
}

void PlayerSpotView::Build(ui::Parent parent)
{
    const bool newVisualFeedback = core::DVR::ImprovedVisualGameplayFeedback;
    const std::string sprite = newVisualFeedback ? "hud/spot_warning" : "hud/spot_eye";
    auto& group = ui::AddGroup(parent, "PlayerSpotView").Place(ui::Anchor::Top, {0, -360}, {260, 190});
    auto& view = group.GetObject().Add<PlayerSpotView>();
    view.spotImageCanvas = group;
    group.alpha = 0;
    ui::AddBox(group, "plate", {.color = hud::Glass, .radius = ui::fullyRound}).Fill({-30, 0}).Blocking(false);
    // The same picture lies here twice. The upper copy is filled from the left with the exposure,
    // so at 0.5 its left half covers the pale one.
    ui::AddImage(group, "spotImageBackground", sprite, White.WithAlpha(0.85f)).Fill(22);
    view.spotImage = ui::AddImage(group, "spotImage", sprite, theme::color::Danger).Fill(22);
    view.spotImage->fillFrom = ui::FillFrom::Left;
    // The reference stays empty without the improved feedback, so OnUpdate tests it before each
    // use.
    if (newVisualFeedback)
        view.spotVfx = ui::AddParticles(group, "spotVfx",
                                        {.sprite = "effects/sparkle",
                                         .colors = {theme::color::Danger},
                                         .seconds = {0.4f, 0.7f},
                                         .speed = {400, 900}});

    auto& info = ui::AddText(group, "spotInfo", hud::Notice).CenterOn(ui::Anchor::Bottom, {0, -80}).Width(900);
    view.spotInfo = info.SetKey("spotted").Colored(theme::color::Danger).GetObject();
    view.spotInfo->Add<ShakeEffect>().baseShakeStrength = 12;
    view.spotInfo->SetActive(false);
}

// The warning hangs below the eye, so its lower edge is the lowest point of both.
float PlayerSpotView::Bottom() const
{
    return ui::Rect::Of(*spotInfo).ScreenArea().min.y;
}

void PlayerSpotView::OnUpdate()
{
    const auto& hub = core::GlobalBinder::Instance();
    // Returns before touching anything, so the meter keeps its last look when there is no alarm,
    // no play or a special level.
    if (!hub.alarm || !hub.isPlaying || LevelController::Instance()->IsSpecialLevel())
        return;
    const auto& values = PlayerValues::Instance();
    const bool aiming = values.playerState == PlayerState::Aim;
    const bool full = aiming && values.spotPercent >= 1;
    // Covers a share of the remaining distance in each update, about 8 percent at 60 frames a
    // second, so the fade slows towards its end.
    spotImageCanvas->alpha = Lerp(spotImageCanvas->alpha, aiming ? 1.f : 0.f, Time::Delta() * spotFadeRate);
    spotInfo->SetActive(full);
    // Updated only during aiming, so the fill holds still while the eye fades out.
    if (aiming)
        spotImage->fillAmount = values.spotPercent;

    // The flag holds whether the meter was full in the previous update, so the burst starts once
    // when it fills up. It can start again after the meter has dropped below full or the aim has
    // ended.
    if (spotVfx && full && !spotFeedbackPlayed)
        spotVfx->Play();
    else if (spotVfx && !aiming)
        spotVfx->Stop();
    spotFeedbackPlayed = full;
}

void DamageEffect::Build(ui::Parent parent)
{
    auto& group = ui::AddGroup(parent, "DamageEffect");
    group.alpha = 0;
    hud::Vignette(group, theme::color::Danger);
    group.GetObject().Add<DamageEffect>().damagePanel = group;
}

void DamageEffect::OnFirstRun()
{
    auto& hub = core::GlobalBinder::Instance();
    // Taking the field with a weaker agent than the last is no wound.
    hub.playerHealth.onChanged.Connect(*this, [this, &hub](int health, int before) {
        if (health < before && hub.isPlaying)
            Play();
    });
}

void DamageEffect::Play()
{
    core::SoundManager::PlaySoundEffect("headshot");
    core::SoundManager::PlaySoundEffect("player_hurt");
    // Ends a flash still fading from the last hit, so that two quick hits each begin at full
    // strength.
    Stop();
    damagePanel->alpha = 1;
    tween::Fade(*damagePanel, 0, hurtFlashSeconds).With(Ease::InFlash);
}

// Clears the rim at once. The sounds that Play started are left alone.
void DamageEffect::Stop()
{
    tween::KillAll(*damagePanel);
    damagePanel->alpha = 0;
}

}  // namespace varnock::combat
