/*
 * Shows the player's level and experience as a badge that animates gains and opens the path page
 * when pressed. Begin sets the starting values once, whichever of OnFirstRun and UpdateUI comes
 * first; after that UpdateUI passes the current values to Refresh, which runs Progress as a
 * routine. LastShownBadge outlives a single badge, so a new one can pick up where the previous one
 * stopped and still play a gain made in between.
 */
#include "menus/path/PlayerLevelInfo.h"

#include "core/sound/SoundManager.h"
#include "core/state/Tuning.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "engine/runtime/Time.h"
#include "menus/path/PlayerPathPage.h"
#include "menus/path/PlayerPathSystem.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using core::PanelManager;
using ui::Anchor;

constexpr float CountSeconds = 0.5f;

PlayerPathSystem& Path()
{
    return PlayerPathSystem::Instance();
}

// The values that the last badge of the run was asked to show.
struct LastShownBadge : Service<LastShownBadge> {
    // Empty until the first Refresh of the run; Begin then takes the saved level and experience,
    // and there is no gain to animate.
    std::optional<std::pair<int, int>> info;  // level, experience
};

// A requirement of zero or less gives an empty bar instead of a division by zero.
float Ratio(float value, int of)
{
    return of > 0 ? value / static_cast<float>(of) : 0;
}

}  // namespace

PlayerLevelInfo& PlayerLevelInfo::Create(ui::Parent parent, std::string_view name)
{
    auto& button = theme::CardButton(parent, name).Height(150).Row({.spacing = theme::Gap, .padding = {24, 12}});
    auto& info = button.GetObject().Add<PlayerLevelInfo>();
    info.playerPathButton = button;
    auto& medal = theme::Medal(button, "medal", theme::Tone::Action).Size(120, 120);
    info.levelText = theme::Heading(medal).Fill();
    auto& middle = ui::AddColumn(button, "middle", {.spacing = 8, .align = Anchor::Center}).Flex();
    info.expText = theme::Caption(middle).Wrap(false);
    auto& track = ui::AddBox(middle, "track", {.color = theme::color::Ink, .radius = 14}).Height(28);
    info.expBar = ui::AddBox(track, "expBar", {.color = theme::color::Confirm, .radius = 14}).Fill();
    info.rewardIconImage = ui::AddImage(button, "rewardIconImage", "").Size(110, 110);
    info.claimObject = theme::Badge(button, "claimObject").root.GetObject();
    info.expFlow = core::ObjectFlow::Create(button, "expFlow", "symbol:military_tech");
    info.expFlow->target = info.expBar->GetRect();
    return info;
}

void PlayerLevelInfo::OnFirstRun()
{
    Begin();
}

// The menu may ask for a refresh before the badge's first frame; the start comes first either way.
void PlayerLevelInfo::Begin()
{
    // Set even when the path is disabled, so UpdateUI has to check the setting again after calling
    // Begin.
    if (std::exchange(started, true))
        return;
    if (!core::Tuning::Instance().isPlayerPathEnabled) {
        GetObject().SetActive(false);
        return;
    }
    // It starts from what the last badge showed, measured against that level's requirement, so that a badge made
    // after a level-up fills the old level's bar first.
    const auto& last = LastShownBadge::Instance().info;
    lastLevel = last ? last->first : Path().playerLevel.Get();
    lastExp = last ? last->second : Path().currentExp.Get();
    // The requirement of the level last shown, (lastLevel + 1) times ExpPerLevel, which can differ
    // from that of the player's present level.
    targetExp = lastLevel * PlayerPathSystem::ExpPerLevel + PlayerPathSystem::ExpPerLevel;
    DrawBadge(lastLevel, lastExp, true);
    playerPathButton->onClick.Connect(*this, [] {
        PanelManager::Get<core::NavigationBarView>()->Hide();
        PanelManager::Get<PlayerPathPage>()->Show();
        core::SoundManager::PlaySoundEffect("ui_click");
    });
    lastSfxTime = Time::RealNow();
}

void PlayerLevelInfo::UpdateUI()
{
    Begin();
    if (!core::Tuning::Instance().isPlayerPathEnabled)
        return;
    Refresh(Path().playerLevel, Path().currentExp);
}

void PlayerLevelInfo::Refresh(int level, int exp)
{
    // Recorded before the animation, so a badge made while this one is still moving starts from
    // the new values and does not play the same gain again.
    LastShownBadge::Instance().info = {level, exp};
    // Two routines at once would both write the bar and its text.
    expProgress.Stop();
    expProgress = Start(Progress(level, exp));
}

Routine PlayerLevelInfo::Progress(int level, int exp)
{
    // The old values are taken and replaced before the first wait, so a later refresh measures its
    // gain from the values that this one was asked to show.
    const int fromLevel = lastLevel, fromExp = lastExp;
    lastLevel = level;
    lastExp = exp;
    if (fromLevel < level) {
        co_await Seconds(1);
        core::SoundManager::PlaySoundEffect("reward_pop");
        expFlow->Flow();
        co_await Seconds(0.75f);
        // On a level-up the bar first fills to the old requirement: from 150 of 200 it runs to
        // 200, and then the new level's badge replaces it. Several levels gained at once still
        // make a single fill.
        co_await tween::Value(*this, static_cast<float>(fromExp), static_cast<float>(targetExp), CountSeconds,
                              [this](float value) { DrawBar(value, false); });
        // Must wait until the fill is over, since DrawBar divides by targetExp at each step.
        targetExp = Path().GetRequirementExp();
        DrawBadge(level, exp, false);
    } else if (fromExp < exp) {
        co_await Seconds(1);
        expFlow->Flow();
        co_await Seconds(0.75f);
        co_await tween::Value(*this, static_cast<float>(fromExp), static_cast<float>(exp), CountSeconds,
                              [this](float value) { DrawBar(value, false); });
    } else {
        // With no gain, or with lower values than before, the badge is drawn at once.
        DrawBadge(level, exp, true);
    }
}

void PlayerLevelInfo::DrawBar(float value, bool silent)
{
    // The tween calls this again and again, so the counting sound is held to one per SfxInterval
    // of real time.
    if (!silent && Time::RealNow() - lastSfxTime > SfxInterval) {
        core::SoundManager::PlaySoundEffect("weapon_unlock_counter");
        lastSfxTime = Time::RealNow();
    }
    expText->SetText(Format("{0:n0}/{1:n0}", static_cast<int>(value), targetExp));
    expBar->fillAmount = Ratio(value, targetExp);
}

void PlayerLevelInfo::DrawBadge(int level, int exp, bool silent)
{
    DrawBar(static_cast<float>(exp), silent);
    levelText->SetText(std::to_string(level));
    const bool claimable = Path().CheckIsAnyRewardClaimable();
    claimObject->SetActive(claimable);
    if (claimable) {
        core::SoundManager::PlaySoundEffect("reward_multiplier");
        return;
    }
    // The free reward of the step whose index is the level: the one after the next.
    const auto& models = Path().PathModels();
    // Step 3 belongs to level 5, so a player at level 3 sees the reward after that of level 4.
    // Near the path's end there is no such step, and the icon is hidden.
    rewardIconImage->GetObject().SetActive(HasIndex(models, level));
    if (HasIndex(models, level))
        rewardIconImage->SetSprite(models[level].freeReward.icon);
}

}  // namespace varnock::menus
