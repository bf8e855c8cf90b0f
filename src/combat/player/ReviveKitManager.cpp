/*
 * Turns a falling kit count into one healing sequence: the player ducks, the combat buttons make
 * way for a glow, health climbs to full, and everything is put back. The count in the Wallet is
 * the trigger, so spending a kit means no more than lowering it. What the first half of Heal
 * switches off is restored only by its last lines, so an early exit added between them would have
 * to restore it too.
 */
#include "combat/player/ReviveKitManager.h"

#include "combat/damage/DamageReceiver.h"
#include "combat/hud/CombatButtons.h"
#include "combat/hud/PlayerStatusViews.h"
#include "combat/player/PlayerController.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Wallet.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/PanelManager.h"
#include "engine/ui/Motion.h"

namespace varnock::combat {
namespace {

using core::PanelManager;

constexpr float healSeconds = 1.5f;
constexpr float glowInSeconds = 0.15f;
constexpr float glowPulseSeconds = 0.5f;

}  // namespace

void ReviveKitManager::OnFirstRun()
{
    core::Wallet::Instance().reviveKitAmount.onChanged.Connect(*this, [this](int kits, int before) {
        // A gain, such as from 1 to 3, is no use of a kit.
        if (kits < before && core::GlobalBinder::Instance().isPlaying)
            Start(Heal());
    });
}

Routine ReviveKitManager::Heal()
{
    auto& hub = core::GlobalBinder::Instance();
    const Ref<PlayerController> player = PlayerController::Instance();
    // Set ahead of the first wait, so that the duck is covered as well.
    player->damageReceiver->damageProf = true;
    // The duck is the player's own routine, so that a step that clears meanwhile ends it. A run goes on to its cover.
    if (PlayerValues::Instance().playerState != PlayerState::Running) {
        // Also ends a waiting Aim, which would otherwise fire when the finger lifts.
        player->StopAllRoutines();
        co_await player->Start(player->BackToCover());
    }

    const auto aimButton = PanelManager::Get<AimButtonView>();
    const auto switchButton = PanelManager::Get<WeaponSwitchButtonView>();
    const auto kitView = PanelManager::Get<PlayerReviveKitView>("ReviveKitView");
    const Ref<core::PanelView> glow = PanelManager::Get("HealEffectView");
    aimButton->View().Hide();
    switchButton->View().Hide();
    kitView->ShowInfo();
    glow->Show();
    // Starts from 1 whatever health is left. Health is a whole number, so a step of 33.6 is
    // written as 34.
    tween::Value(*this, 1.f, static_cast<float>(hub.playerBaseHealth), healSeconds,
                 [&hub](float health) { hub.playerHealth.Set(RoundToInt(health)); });
    co_await Seconds(glowInSeconds);

    const Tween pulse = tween::Fade(glow->CanvasGroup(), 0, glowPulseSeconds).Loops(Tween::Forever, Tween::Loop::Yoyo);
    core::SoundManager::PlaySoundEffect("heal");
    // The climb began before the glow-in wait, so 0.15 + 1.5 = 1.65 s have passed by the end of
    // this one.
    co_await Seconds(healSeconds);

    // The pulse repeats for ever unless it is killed.
    pulse.Kill();
    glow->Hide();
    aimButton->Refresh();
    switchButton->Refresh();
    kitView->HideInfo();
    player->damageReceiver->damageProf = false;
    hub.playerHealth.Set(hub.playerBaseHealth);
    core::CurrencyView::Of(core::Counter::ReviveKit).Init();
}

}  // namespace varnock::combat
