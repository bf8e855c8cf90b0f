/*
 * Builds and runs a round gauge that floats above an anchor object. Show plays a sequence: a short
 * delay, a reset with tension music, the fill, and then OnFull, which turns the dial red and swaps
 * the music for the alarm sound. Hide cancels this at whatever point it has reached, and so does
 * the health falling to 0. The sequence handle links these methods, and OnDestroyed consults it to
 * decide whether to stop the music.
 */
#include "combat/enemies/DetectionEffect.h"

#include "core/sound/SoundManager.h"
#include "engine/ui/Ui.h"
#include "theme/Theme.h"

namespace varnock::combat {
namespace {

using core::SoundManager;

constexpr Color suspicious{1, 0.92156863f, 0.015686275f, 1};
constexpr Color alarmed{1, 0, 0, 1};
constexpr float fillDelay = 0.2f;

}  // namespace

DetectionEffect& DetectionEffect::Build(Object& anchor, SharedRef<int> health)
{
    // 100 units at 0.008 metres make a gauge 0.8 metres wide.
    constexpr float size = 100, metresPerUnit = 0.008f;
    Object& root = anchor.AddChild("Detection");
    auto& effect = root.Add<DetectionEffect>();
    // OnCreated connects to the health, so it has to be set before that runs.
    effect.health = std::move(health);
    effect.view = root.AddChild("view").SetLocalPosition(Up * 0.8f);
    ui::MakeWorldCanvas(*effect.view, Vec2(size), metresPerUnit);

    auto& background =
        ui::AddBox(*effect.view, "backgroundImage", {.color = theme::color::Ink, .radius = ui::fullyRound});
    auto& dial = ui::AddBox(background, "detectionImage", {.radius = ui::fullyRound});
    dial.Place(ui::Anchor::Center, {}, Vec2(size * 0.88f));
    dial.fillFrom = ui::FillFrom::Clockwise;
    // Covers the middle 58 units of the 88-unit dial, so the fill shows as a ring 15 units wide.
    auto& centre = ui::AddBox(background, "centre", {.color = theme::color::Ink, .radius = ui::fullyRound});
    centre.Place(ui::Anchor::Center, {}, Vec2(size * 0.58f));
    ui::AddImage(centre, "sign", "symbol:priority_high").Place(ui::Anchor::Center, {}, Vec2(size * 0.5f));

    // Empty until it first fills.
    dial.fillAmount = 0;
    dial.color = suspicious;
    effect.backgroundImage = background;
    effect.detectionImage = dial;
    effect.view->SetActive(false);
    return effect;
}

void DetectionEffect::OnCreated()
{
    health->onChanged.Connect(*this, [this](int now) {
        if (now <= 0)
            Hide();
    });
}

void DetectionEffect::Show(float duration)
{
    view->SetActive(true);
    // A Show during a fill starts over; two live sequences would both write fillAmount.
    sequence.Kill();
    sequence =
        tween::Sequence(*this)
            .AppendDelay(fillDelay)
            .AppendCall([this] {
                // The reset waits for the delay, so a gauge that is shown again keeps its last
                // fill and colour for 0.2 seconds.
                detectionImage->fillAmount = 0;
                detectionImage->color = suspicious;
                SoundManager::PlayMusic("tension");
            })
            .Append(tween::Value(*this, 0.f, 1.f, duration, [this](float fill) { detectionImage->fillAmount = fill; }))
            .AppendCall([this] { OnFull(); });
}

void DetectionEffect::OnFull()
{
    constexpr float shakeSeconds = 3;
    constexpr int swings = 10;
    detectionImage->color = alarmed;
    // The offset is added to a scale of 1, so the gauge swings around its normal size.
    tween::Shake(*this, Vec3(1), shakeSeconds, swings,
                 [this](Vec3 offset) { backgroundImage->GetObject().SetLocalScale(Vec3(1) + offset); });
    SoundManager::StopSound("tension");
    SoundManager::PlaySoundEffect("alarm");
}

void DetectionEffect::Hide()
{
    view->SetActive(false);
    // Drops the steps still to come, so that OnFull cannot sound the alarm for a hidden gauge.
    sequence.Kill();
    SoundManager::StopSound("tension");
}

// The music outlives scenes, so a level left in the middle of a fill must not leave it playing.
void DetectionEffect::OnDestroyed()
{
    if (sequence)
        SoundManager::StopSound("tension");
}

}  // namespace varnock::combat
