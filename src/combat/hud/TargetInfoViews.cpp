/*
 * Fills the HUD's target cards, the briefing panel and the boss banner, and works out how many
 * kills a new level asks for. On a level's creation the counter stores that number and zeroes the
 * running count. The cards read both numbers through shared services and redraw when the running
 * count changes, not when the target does.
 */
#include "combat/hud/TargetInfoViews.h"

#include "combat/enemies/BossController.h"
#include "combat/enemies/EnemyController.h"
#include "combat/hud/HudStyle.h"
#include "combat/level/LevelController.h"
#include "core/state/GlobalBinder.h"

namespace varnock::combat {
namespace {

// An enemy is a boss if a BossController sits on the same object as its info.
bool IsBoss(const EnemyInfo& enemy)
{
    return static_cast<bool>(enemy.GetObject().Get<BossController>());
}

}  // namespace

void KillCounter::Init()
{
    core::GlobalBinder::Instance().levelCreateEvent.Connect(*this, &KillCounter::OnLevelCreate);
}

void KillCounter::OnLevelCreate()
{
    auto& hub = core::GlobalBinder::Instance();
    const auto level = LevelController::Instance();
    // Base defense skips this block, so targetKillCount keeps its earlier value in that mode.
    if (level && hub.currentLevelType != core::LevelType::BaseDefense) {
        auto enemies = level->GetObject().GetAllInChildren<EnemyInfo>();
        // A boss is not part of the number: four soldiers and a boss ask for 4 kills.
        if (level->IsBossLevel())
            std::erase_if(enemies, [](const Ref<EnemyInfo>& enemy) { return IsBoss(*enemy); });
        targetKillCount.Set(Count(enemies));
    }
    // The target is set first, so that a listener woken by this reset reads the new level's
    // number.
    hub.currentKillCount.Set(0);
}

TargetInfoHUD& TargetInfoHUD::Build(ui::Parent parent)
{
    auto& row = ui::AddRow(parent, "TargetInfoHUD", {.spacing = theme::Gap});
    return row.Top(150, {240, theme::Margin, 240, 0}).GetObject().Add<TargetInfoHUD>();
}

void TargetInfoHUD::Init(const std::vector<Ref<EnemyInfo>>& enemies)
{
    // The cards come before the first refresh, because CurrentKillCountChange returns early while
    // `count` is unset.
    for (const auto& enemy : enemies)
        AddCard(*enemy);
    View().Show();
    core::GlobalBinder::Instance().currentKillCount.onChanged.Connect(*this, &TargetInfoHUD::CurrentKillCountChange);
    CurrentKillCountChange();
}

void TargetInfoHUD::AddCard(const EnemyInfo& enemy)
{
    auto& card = theme::Pill(GetObject(), "TargetInfoItem", 150).Row({.spacing = 24, .padding = {12, 12, 52, 12}});
    const ui::Shape disc{.color = theme::color::Muted, .radius = ui::fullyRound};
    auto& portrait = ui::AddBox(card, "portrait", disc).Size(126, 126).Blocking(false);
    ui::AddImage(portrait, "image", enemy.sprite).Fill().Fitted(ui::Image::Fit::Cover).radius = ui::fullyRound;

    // With showCount off the label is a fixed word; otherwise it is kept in `count` and gets its
    // text from CurrentKillCountChange.
    ui::Text& label = theme::Heading(card);
    if (!enemy.showCount)
        label.SetKey(IsBoss(enemy) ? "boss" : "target");
    else if (!count)
        count = label;
}

void TargetInfoHUD::CurrentKillCountChange()
{
    if (!count)
        return;
    count->SetText(fmt::format("{} / {}", core::GlobalBinder::Instance().currentKillCount.Get(),
                               KillCounter::Instance().targetKillCount.Get()));
    // A tween still running from the last kill would fight this one over the scale, so it is
    // stopped before the label jumps to 1.35 and settles at 1.
    tween::KillAll(count->GetObject());
    tween::Scale(count->GetObject().SetLocalScale(1.35f), 1, 0.3f);
}

void TargetInfoPanel::Build(Object& root)
{
    auto popup = theme::Popup(root, "target", theme::Tone::Danger);
    auto& panel = root.Add<TargetInfoPanel>();
    panel.targetImage = theme::Prize(popup.body, "", 700, theme::color::Danger);
    panel.targetDescription = theme::Sentence(popup.body);
}

void TargetInfoPanel::Show(const EnemyInfo& target)
{
    targetImage->SetSprite(target.sprite);
    targetDescription->SetText("<color=red>" + Translate("kill") + ":</color> " + Translate(target.description));
    View().Show();
}

void BossInfoView::Build(Object& root)
{
    auto& band = ui::AddBox(root, "band", {.color = theme::color::Danger.WithAlpha(0.88f)});
    band.Anchors({0, 0.74f}, {1, 0.74f}).Height(260).Blocking(false);
    root.Add<BossInfoView>().infoText = ui::AddText(band, "infoText", hud::Banner).Fill({theme::Margin, 0});
}

void BossInfoView::Show(const std::string& info)
{
    // A delayed Hide left over from an earlier banner must not close this one.
    StopAllRoutines();
    infoText->SetText(info);
    tween::Scale(infoText->GetObject().SetLocalScale(2.5f), 1.25f, 0.3f).With(Ease::OutBack);
    View().Show();
}

void BossInfoView::Hide(float delay)
{
    // A zero or negative delay hides the banner at once.
    if (delay > 0)
        After(delay, [this] { View().Hide(); });
    else
        View().Hide();
}

}  // namespace varnock::combat
