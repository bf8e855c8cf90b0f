/*
 * Assembles the canvas of the heads-up display and runs the parts that concern the level as a
 * whole. BuildHud places the panels, and GameHudManager::Build creates the manager's widgets
 * without any link to a level. Init must follow: it picks the wave or the target display, connects
 * the signals and shows the panel. After that the handlers react to the alarm, bullet time, kills
 * and waves, with wave messages sharing one banner through Announce.
 */
#include "combat/hud/GameHudManager.h"

#include "combat/hud/AimViews.h"
#include "combat/hud/CombatButtons.h"
#include "combat/hud/HudStyle.h"
#include "combat/hud/PlayerStatusViews.h"
#include "combat/level/LevelController.h"
#include "combat/tutorials/LevelTutorials.h"
#include "core/remote/DVR.h"
#include "core/state/GlobalBinder.h"
#include "core/ui/PanelManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Markers.h"
#include "engine/ui/Motion.h"
#include "menus/settings/PausePage.h"
#include "modes/defense/BaseDefenseLevelController.h"
#include "modes/defense/BaseDefenseSystem.h"

namespace varnock::combat {
namespace {

using core::PanelManager;

constexpr float alarmTextDelay = 1.5f;
// Measured from the previous kill, not from the first of the series, and a gap of exactly this
// length still counts.
constexpr float killSeriesGap = 2;
constexpr float waveStartSeconds = 1.8f;
constexpr float waveEndSeconds = 1.5f;

// A line of lettering across the screen, at that share of its height.
ui::Text& AddLine(ui::Parent parent, std::string_view name, const ui::TextStyle& style, float height)
{
    return ui::AddText(parent, name, style).Anchors({0, height}, {1, height}).Margin({theme::Margin, 0});
}

}  // namespace

GameHudManager& BuildHud(Object& scene)
{
    ui::Canvas& canvas = ui::MakeCanvas(scene.AddChild("HudCanvas"), hud::hudOrder);
    PanelManager::Place<ScopeView>(canvas);
    PanelManager::Place<CrosshairView>(canvas);
    SpeedLineController::Build(canvas);
    DamageEffect::Build(canvas);
    // This panel has no class of its own. The function only sets its fade time and gives it a
    // tinted rim.
    PanelManager::Place(canvas, "HealEffectView", [](Object& root) {
        core::PanelView::Of(root).showDuration = 0.1f;
        hud::Vignette(root, theme::color::Confirm);
    });
    auto& manager = PanelManager::Place<GameHudManager>(canvas);
    auto& aimButton = PanelManager::Place<AimButtonView>(canvas);
    auto& switchButton = PanelManager::Place<WeaponSwitchButtonView>(canvas);
    // The tutorials receive the rectangles of the two buttons, so the buttons have to be placed
    // first.
    AimTutorial::Build(canvas, aimButton.aimTrigger->GetRect());
    WeaponSwitchTutorial::Build(canvas, switchButton.button->GetRect());
    PanelManager::Place<BossInfoView>(canvas);
    return manager;
}

void GameHudManager::Build(Object& root)
{
    auto& manager = root.Add<GameHudManager>();
    ui::Add<ui::MarkerLayer>(root, "markers").Fill({theme::Margin, 300, theme::Margin, 1000});
    ui::Rect& frame = hud::SafeFrame(root);
    manager.pauseButton = theme::SymbolButton(frame, "pauseButton", "pause", theme::Tone::Plain, 150)
                              .Place(ui::Anchor::TopLeft, {theme::Margin, -theme::Margin});
    manager.targetInfoHUD = TargetInfoHUD::Build(frame);
    manager.waveText = ui::AddText(frame, "waveText", hud::Notice).Top(150, {240, theme::Margin, 240, 0});
    PlayerSpotView::Build(frame);
    PlayerHealthView::Build(frame);
    PanelManager::Place(frame, "ReviveKitView", &PlayerReviveKitView::Build);
    BulletView::Build(frame);

    manager.specialLevelEnemyInfo = AddLine(frame, "specialLevelEnemyInfo", hud::Notice, 0.86f)
                                        .SetKey("target_escaping")
                                        .Colored(theme::color::Danger)
                                        .GetObject();
    // Starts transparent but active, because OnKill brings it up through its alpha. The
    // announcement below is switched on and off as an object instead.
    manager.killSeriesIndicator =
        AddLine(frame, "killSeriesIndicator", hud::Banner, 0.72f).Colored(theme::color::Action.WithAlpha(0));
    manager.announcementText = AddLine(frame, "announcementText", hud::Banner, 0.66f);
    manager.announcementText->GetObject().SetActive(false);
}

void GameHudManager::Init(LevelController& level)
{
    auto& hub = core::GlobalBinder::Instance();
    // A scale of 0 hides the line until the alarm handler lets it grow. Only special levels
    // connect that handler, so it stays hidden in the others.
    specialLevelEnemyInfo->SetLocalScale(0);
    if (level.IsSpecialLevel())
        hub.alarm.onChanged.Connect(*this, &GameHudManager::OnAlarmStateChange);

    // The wave text and the target display exclude each other, and the target display is given its
    // enemies only when there are no waves.
    const bool hasWaves = hub.currentLevelType == core::LevelType::BaseDefense;
    waveText->GetObject().SetActive(hasWaves);
    targetInfoHUD->GetObject().SetActive(!hasWaves);
    if (hasWaves) {
        // The coins of the currency bar take its corner.
        pauseButton->Place(ui::Anchor::TopRight, {-theme::Margin, -theme::Margin});
        modes::BaseDefenseSystem::Instance().onWaveStartEvent.Connect(*this, &GameHudManager::OnWaveStart);
        modes::BaseDefenseSystem::Instance().onWaveEndEvent.Connect(*this, &GameHudManager::OnWaveEnd);
    } else {
        targetInfoHUD->Init(level.GetEnemyInfo());
    }

    pauseButton->onClick.Connect(*this, [] {
        // The HUD is still fading out when a level has ended.
        if (core::GlobalBinder::Instance().isPlaying)
            core::PanelManager::Get<menus::PausePage>()->Show();
    });
    // The level cannot be paused from here while an arrow is in flight.
    PlayerValues::Instance().isArrowOnAir.onChanged.Connect(*this,
                                                            [this](bool onAir) { pauseButton->interactable = !onAir; });
    hub.isBulletTime.onChanged.Connect(*this, &GameHudManager::OnBulletTimeChange);
    hub.currentKillCount.onChanged.Connect(*this, &GameHudManager::OnKill);
    Show();
}

// Unlocks the pause button too, whatever the arrow handler last set.
void GameHudManager::Show()
{
    View().Show();
    pauseButton->interactable = true;
}

void GameHudManager::OnBulletTimeChange(bool on)
{
    // The display gives way to bullet time. If the level ends meanwhile, isPlaying is false and
    // the display stays hidden.
    if (on)
        Hide();
    else if (core::GlobalBinder::Instance().isPlaying)
        Show();
}

void GameHudManager::OnAlarmStateChange(bool on)
{
    // Cancels a line that is still waiting out its delay, so an alarm that ends within 1.5 seconds
    // shows nothing.
    alarmSequence.Kill();
    if (on)
        alarmSequence = tween::Scale(*specialLevelEnemyInfo, 1, 0.1f).Delay(alarmTextDelay);
}

void GameHudManager::OnKill()
{
    if (!core::DVR::ImprovedVisualGameplayFeedback)
        return;
    // Stores the time of this kill and hands back that of the one before, which is empty at the
    // first kill. Kills at 10, 11.5 and 13 seconds give counts of 0, 1 and 2: no text,
    // "double_kill", "multi_kill". Another at 16 starts again from 0.
    const auto previous = std::exchange(lastKillTime, Time::Now());
    multikillCount = previous && Time::Now() - *previous <= killSeriesGap ? multikillCount + 1 : 0;
    if (multikillCount == 0)
        return;

    ui::Text& text = killSeriesIndicator->SetKey(multikillCount == 1 ? "double_kill" : "multi_kill");
    text.color.a = 1;
    // A fade left over from the previous kill would dim the new text. The new one waits a second
    // and takes 0.3 more, so the text is gone before the series can lapse.
    tween::KillAll(text);
    tween::Fade(text, 0, 0.3f).Delay(1);
    tween::Scale(text.GetObject().SetLocalScale(2.6f), 1.3f, 0.25f).With(Ease::OutBack);
}

// The corner text keeps the running wave and the total, such as 2-5, while the banner disappears
// after its time.
void GameHudManager::OnWaveStart(int wave)
{
    const int waveCount = modes::BaseDefenseSystem::Instance().CurrentChapterWaveCount();
    waveText->SetText(fmt::format("{} {}-{}", Translate("wave"), wave, waveCount));
    Announce(Translate("enemies_incoming"), waveStartSeconds);
}

void GameHudManager::OnWaveEnd(int wave)
{
    // The last wave ends with the level instead.
    if (modes::BaseDefenseSystem::Instance().CurrentController->IsAllEnemiesSpawned())
        return;
    Announce(fmt::format("{} {} \n{}!", Translate("wave"), wave, Translate("eliminated")), waveEndSeconds);
}

// Shows one message at a time: a new one replaces the text and starts the scaling again from 3.5.
void GameHudManager::Announce(const std::string& text, float realSeconds)
{
    Object& banner = announcementText->SetText(text).GetObject();
    banner.SetActive(true);
    tween::Scale(banner.SetLocalScale(3.5f), 1, 0.25f).With(Ease::InSine);
    // Without this the timer of an earlier message would cut the new one short. If a wave ends and
    // the next starts a second later, the first timer would hide the second message after half a
    // second.
    announcementEnd.Stop();
    announcementEnd = AfterReal(realSeconds, [this] { announcementText->GetObject().SetActive(false); });
}

}  // namespace varnock::combat
