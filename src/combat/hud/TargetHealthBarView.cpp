/*
 * Holds two bars that follow a shared number: the health bar in the world at a target, and the bar
 * that fills towards a damage goal. Build hands each its number, and OnFirstRun connects to it and
 * runs the handler once for the current value. The health bar comes and goes with the damage,
 * while the goal bar ends in a single celebration.
 */
#include "combat/hud/TargetHealthBarView.h"

#include "combat/hud/HudStyle.h"
#include "engine/ui/Motion.h"

namespace varnock::combat {
namespace {

constexpr float lingerSeconds = 1.3f;

}  // namespace

TargetHealthBarView& TargetHealthBarView::Build(Object& parent, SharedRef<int> health)
{
    Object& root = parent.AddChild("TargetHealthBarView");
    ui::MakeWorldCanvas(root, {240, 36}, 0.004f).sortOrder = hud::floatingTextOrder;
    auto& view = root.Add<TargetHealthBarView>();
    view.health = std::move(health);
    view.View().CanvasGroup().alpha = 0;
    ui::AddBox(root, "track", {.color = hud::Glass, .radius = ui::fullyRound});
    view.backScrollbar = ui::AddBox(root, "backScrollbar", {.radius = ui::fullyRound}).Fill(6);
    view.frontScrollbar =
        ui::AddBox(root, "frontScrollbar", {.color = theme::color::Danger, .radius = ui::fullyRound}).Fill(6);
    return view;
}

void TargetHealthBarView::OnFirstRun()
{
    // The health at the first run counts as full, so later values are measured against it.
    baseHealth = *health;
    health->onChanged.Connect(*this, &TargetHealthBarView::OnHealthChanged);
    OnHealthChanged(baseHealth);
}

void TargetHealthBarView::OnHealthChanged(int value)
{
    // The test avoids a division by zero, and the clamp keeps health above the base from
    // overfilling the bar.
    const float fraction = baseHealth > 0 ? Clamp01(static_cast<float>(value) / static_cast<float>(baseHealth)) : 0;
    // With a base of 20, a health of 5 gives 0.25 and shows the bar, while 20 and 0 both hide it.
    fraction > 0 && fraction < 1 ? View().Show() : View().Hide();
    frontScrollbar->fillAmount = fraction;
    // The front bar jumps to the new value and the back bar trails behind it. The old tween must
    // go first, or two would move the back bar at once.
    tween::KillAll(*backScrollbar);
    tween::Field(*backScrollbar, backScrollbar->fillAmount, fraction, lingerSeconds).With(Ease::OutFlash);
}

// The goal is used as a divisor, so it must be above zero.
DamageTargetView& DamageTargetView::Build(ui::Parent parent, SharedRef<int> totalDamageCount, int target)
{
    const theme::Bar bar = theme::ProgressBar(parent, theme::Tone::Action);
    auto& view = bar.root.GetObject().Add<DamageTargetView>();
    view.totalDamageCount = std::move(totalDamageCount);
    view.target = target;
    view.scrollbar = bar.fill;
    bar.fill.fillAmount = 0;
    view.scrollbarShiny = ui::AddShine(bar.root, false);
    view.completedText = bar.text.SetKey("damage_goal_reached").GetObject();
    return view;
}

void DamageTargetView::OnFirstRun()
{
    completedText->SetLocalScale(1.5f).SetActive(false);
    totalDamageCount->onChanged.Connect(*this, &DamageTargetView::OnTotalDamageChanged);
    OnTotalDamageChanged(*totalDamageCount);
}

void DamageTargetView::OnTotalDamageChanged(int value)
{
    const float targetSize = static_cast<float>(value) / static_cast<float>(target);
    // The time grows with the distance: from 0.2 to 0.5 it is three times fillDurationPerUnit, so
    // that value applies to a tenth of the bar.
    const float seconds = fillDurationPerUnit * std::abs(targetSize - scrollbar->fillAmount) * 10;
    // Runs after this method has returned, so the target and the time are captured as copies. The
    // start is read only then, from wherever the bar has got to.
    AfterReal(fillDelay, [=, this] {
        tween::Value(*scrollbar, scrollbar->fillAmount, targetSize, seconds, [this](float size) {
            scrollbar->fillAmount = Clamp01(size);
        }).With(Ease::Flash);
    });
    if (targetSize < 1)
        return;
    // Removes all listeners of the count, so later damage cannot start a second celebration.
    totalDamageCount->onChanged.Clear();
    Start(Celebrate());
}

Routine DamageTargetView::Celebrate()
{
    // The goal is reached before the bar has caught up, so the celebration waits for the bar to
    // look full.
    co_await Until([this] { return scrollbar->fillAmount >= 1; });
    co_await Seconds(0.1f);
    // Two loops there and back: a tenth of a second to white and another to the former colour.
    co_await tween::Tint(*scrollbar, White, 0.1f).With(Ease::Flash).Loops(2, Tween::Loop::Yoyo);
    co_await Seconds(0.2f);
    completedText->SetActive(true);
    // Shrinks from the 1.5 set in OnFirstRun to normal size, and the shine waits until that is
    // done.
    co_await tween::Scale(*completedText, 1, 0.4f);
    scrollbarShiny->Play();
}

}  // namespace varnock::combat
