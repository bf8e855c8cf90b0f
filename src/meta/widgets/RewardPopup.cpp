/*
 * Shows one prize, hands it over on the claim press and fades away. The press sets `closed` and
 * `Close` takes it out, so the fade's end, a disabling or the next `Show` can each finish the same
 * hide, and the callback still runs once. Before the press it is empty and `Close` does nothing.
 */
#include "meta/widgets/RewardPopup.h"

#include "core/sound/SoundManager.h"
#include "engine/base/Text.h"
#include "theme/Theme.h"

namespace varnock::meta {

RewardPopup& RewardPopup::Create(ui::Parent parent, std::string_view name)
{
    auto& root = ui::AddGroup(parent, name);
    auto& popup = root.GetObject().Add<RewardPopup>();
    const theme::Screen screen = theme::Popup(root, "suitcase_title");
    popup.group = root;
    popup.rewardIcon = theme::Prize(screen.body, "", 700);
    popup.rewardText = theme::Hero(screen.body);
    popup.claimButton = theme::Button(screen.footer, "claimButton", "claim");
    popup.confetti = ui::AddParticles(root, "confetti", ui::ParticleStyle::Confetti());
    popup.confetti->Place(ui::Anchor::Center, {0, 200}, {500, 60});
    root.GetObject().SetActive(false);
    return popup;
}

void RewardPopup::Show(const Prize& prize, std::function<void()> claim, std::function<void()> onClosed)
{
    Close();
    GetObject().SetActive(true);
    group->alpha = 1;
    group->blocking = true;
    rewardIcon->SetSprite(prize.icon);
    rewardText->GetObject().SetActive(prize.labelType != RewardLabelType::None);
    rewardText->SetText(prize.labelType == RewardLabelType::Name ? prize.name : std::to_string(prize.amount));
    confetti->Play();
    core::SoundManager::PlaySoundEffect("chest_open");

    // Drops the handler of an earlier prize that was never claimed, or one press would claim both.
    claimButton->onClick.Disconnect(*this);
    claimButton->onClick.ConnectOnce(*this, [this, claim = std::move(claim), onClosed = std::move(onClosed)] {
        claim();
        // Never left empty, because `Close` takes an empty `closed` to mean that no hide is
        // running and would leave the pop-up active.
        closed = onClosed ? onClosed : [] {};
        Start(Hide());
    });
}

Routine RewardPopup::Hide()
{
    constexpr float exitSeconds = 0.6f;
    // What lies below takes the touches from the claim on, and may close the screen that holds the pop-up.
    group->blocking = false;
    co_await tween::Fade(*group, 0, exitSeconds).With(Ease::InQuad);
    Close();
}

void RewardPopup::OnDisabled()
{
    Close();
}

void RewardPopup::Close()
{
    // Emptied first: switching the object off below leads through `OnDisabled` back to this
    // method, which then returns at once.
    const auto onClosed = std::exchange(closed, {});
    if (!onClosed)
        return;
    StopAllRoutines();
    tween::KillAll(*group);
    group->alpha = 0;
    GetObject().SetActive(false);
    onClosed();
}

}  // namespace varnock::meta
