/*
 * Shows the end of a metro level, on one component that is kept under the persistent object and
 * built at its first use. After a death ShowLevelFailed opens the offer, whose three choices each
 * pass through Close, so that the choice is reported and both panels are shut before the game goes
 * on. After a win ShowLevelComplete shuts the doors and returns to its caller while they are still
 * closed. The hub's events close the offer without a report.
 */
#include "modes/metro/UI_MetroLevelEndPanel.h"

#include "combat/damage/DamageRules.h"
#include "combat/flow/ChapterManager.h"
#include "combat/flow/FailSystem.h"
#include "core/save/Stored.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Wallet.h"
#include "core/ui/Layers.h"
#include "core/ui/LineInfo.h"
#include "core/ui/RewardedButton.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Motion.h"
#include "modes/Overlay.h"
#include "modes/metro/MetroEvent.h"
#include "modes/metro/MetroSystem.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using theme::Tone;
using ui::Anchor;

constexpr auto revivePlacement = "MetroLevelReviveRV";

// As analytics numbers them.
enum Option { GivingUp = 1, VideoRevive, BoostedRevive };

// Seconds of real time.
constexpr float doorsDelay = 1;
constexpr float doorsTime = 0.8f;
// Counted from the same moment as the doors. They are shut at 1 + 0.8 = 1.8 seconds and the sign
// has its full size at 2.1, which leaves 0.9 seconds to read it.
constexpr float completeTime = 3;
constexpr float doorsLinger = 1;

}  // namespace

UI_MetroLevelEndPanel& UI_MetroLevelEndPanel::Instance()
{
    Object& home = Scenes::Persistent();
    // Looked up among the children rather than kept in a static pointer, so a second panel is
    // built only if the first is gone.
    const auto existing = home.GetInChildren<UI_MetroLevelEndPanel>();
    return existing ? *existing : *home.Spawn("MetroLevelEnd", Build).Get<UI_MetroLevelEndPanel>();
}

void UI_MetroLevelEndPanel::Build(Object& root)
{
    ui::MakeCanvas(root, core::layer::Overlays);
    auto& panel = root.Add<UI_MetroLevelEndPanel>();
    panel.BuildMainPanel();
    panel.BuildConfirmation();
    panel.BuildDoors();
}

// The offer ends with its level, however that ends.
void UI_MetroLevelEndPanel::OnCreated()
{
    auto& hub = core::GlobalBinder::Instance();
    for (SharedEvent<>* end : {&hub.backToMenuEvent, &hub.restartEvent, &hub.levelCompletedEvent})
        end->Connect(*this, &UI_MetroLevelEndPanel::Hide);
}

void UI_MetroLevelEndPanel::BuildMainPanel()
{
    mainPanel = Overlay::Create(*this, "MetroFailPanel");
    const theme::Screen popup = theme::Popup(mainPanel, "revive_title", Tone::Danger);
    theme::KeepPulsing(theme::Prize(popup.body, "icons/suitcase", 520, theme::color::Danger).GetObject());
    stakeText = theme::Sentence(popup.body);

    reviveButton = core::RewardedButton::Create(popup.footer, "reviveButton", "revive");
    reviveButton->Init([this] { OfferVideo(revivePlacement, *this, [this] { Revive(VideoRevive); }); },
                       revivePlacement);
    theme::Caption(popup.footer, "metro_revive_hint");

    boostButton = theme::Button(popup.footer, "boostButton", {}, Tone::Gems);
    boostButton->onClick.Connect(*this, &UI_MetroLevelEndPanel::ReviveWithBoost);
    cannotAffordButton = theme::Button(popup.footer, "cannotAffordButton", {}, Tone::Plain);
    cannotAffordButton->onClick.Connect(*this, [] { core::LineInfo::Show(Translate("not_enough_diamonds")); });
    theme::Caption(popup.footer, "metro_boost_hint");

    theme::QuietButton(popup.footer, "restartButton", "give_up").onClick.Connect(*this, [this] {
        confirmationPanel->Show();
    });
}

void UI_MetroLevelEndPanel::BuildConfirmation()
{
    confirmationPanel = Overlay::Create(*this, "MetroConfirmPanel");
    const theme::Screen popup = theme::Popup(confirmationPanel, "metro_give_up_title", Tone::Danger);
    theme::Picture(popup.body, "icons/skull", 360);
    theme::Sentence(popup.body, "metro_give_up_hint");
    theme::Button(popup.footer, "cancelButton", "back").onClick.Connect(*confirmationPanel, &Overlay::Hide);
    theme::SmallButton(popup.footer, "confirmButton", "give_up", Tone::Danger)
        .onClick.Connect(*this, &UI_MetroLevelEndPanel::GiveUp);
}

void UI_MetroLevelEndPanel::BuildDoors()
{
    doorsAnimation = Overlay::Create(*this, "MetroDoors").Blocking();
    for (int side = 0; side < Count(doors); ++side) {
        // The anchors give each door half the width: side 0 runs from 0 to 0.5 and side 1 from 0.5
        // to 1. At offset zero they meet in the middle.
        const float left = 0.5f * static_cast<float>(side);
        auto& door = ui::AddImage(doorsAnimation, "door", side == 0 ? "metro/door_left" : "metro/door_right");
        doors[side] = door.Fitted(ui::Image::Fit::Stretch).Anchors({left, 0}, {left + 0.5f, 1}).GetRect();
    }
    auto& sign = theme::Panel(doorsAnimation, "levelCompleteSign").Place(Anchor::Center, {0, -320}, {1200, 280});
    theme::Title(sign, "metro_station_reached").Colored(theme::color::Action).Fill(theme::Gap);
    levelCompleteSign = sign.GetObject();
}

void UI_MetroLevelEndPanel::ShowLevelFailed()
{
    MetroEvent::Report("RestartPopup");
    core::SoundManager::PlaySoundEffect("mission_fail");
    mainPanel->Show();
    stakeText->SetText(Translate("metro_at_stake", MetroSystem::Instance().CurrentGlobalLevelIndex()));
    reviveButton->StartCheck();

    const bool canAfford = core::Wallet::Instance().diamond >= reviveWithBoostCost;
    for (const auto& button : {boostButton, cannotAffordButton}) {
        theme::LabelOf(*button).SetText(Translate("metro_boost", reviveWithBoostCost));
        // Shows exactly one of the two. With 100 gems canAfford is true, which only the boost
        // button's comparison matches; with 99 it is false, which only the other button's matches.
        button->GetObject().SetActive((button == boostButton) == canAfford);
    }
}

void UI_MetroLevelEndPanel::Close(int option)
{
    // Giving up goes out as :Option_1, the video as :Option_2 and the boost as :Option_3, so the
    // order of the enum is part of the reported data.
    MetroEvent::Report("RestartPurchased", fmt::format(":Option_{}", option));
    Hide();
}

void UI_MetroLevelEndPanel::Hide()
{
    mainPanel->Hide();
    confirmationPanel->Hide();
}

void UI_MetroLevelEndPanel::GiveUp()
{
    Close(GivingUp);
    // Stored before the chapter manager is called, so that code running inside that call already
    // finds it set.
    MetroEvent::ChallengeRestarted.Set(true);
    combat::ChapterManager::Instance().MetroLevelComplete(false);
}

void UI_MetroLevelEndPanel::ReviveWithBoost()
{
    // The price and the revive that it buys reach the disk in one write.
    const core::Stored::Claim claim;
    core::Wallet::Instance().diamond.Add(-reviveWithBoostCost);
    Revive(BoostedRevive);
    combat::CurrentAmmoOfferType.Set(static_cast<int>(combat::AmmoOfferType::Power));
}

void UI_MetroLevelEndPanel::Revive(int option)
{
    // A video may finish after one of the hub's events has closed the offer; its callback must
    // then not revive anyone in a level that is over.
    if (!mainPanel->IsShown())
        return;
    Close(option);
    combat::MetroDamageResistanceBoost.Set(true);
    combat::FailSystem::Revive();
}

Routine UI_MetroLevelEndPanel::ShowLevelComplete()
{
    doorsAnimation->Show();
    // Half the overlay is one door's width and so its travel. On an overlay 1440 wide the left
    // door starts at -720 and the right one at 720.
    const float width = doorsAnimation->GetRect().Size().x / 2;
    for (int side = 0; side < Count(doors); ++side)
        tween::Slide(doors[side]->Offset({side == 0 ? -width : width, 0}), {0, 0}, doorsTime)
            .With(Ease::InOutCubic)
            .Delay(doorsDelay)
            .RealTime();
    tween::Scale(levelCompleteSign->SetLocalScale(0), 1, 0.3f)
        .With(Ease::OutBack)
        .Delay(doorsDelay + doorsTime)
        .RealTime();
    // Runs apart from this routine, so the caller can go on after 3 seconds while the doors stay
    // shut until 4 and cover what it does next.
    AfterReal(completeTime + doorsLinger, [this] { doorsAnimation->Hide(); });
    co_await RealSeconds(completeTime);
    co_await NextFrame();
}

}  // namespace varnock::modes
