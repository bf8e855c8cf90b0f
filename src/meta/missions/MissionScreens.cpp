/*
 * Builds and animates the missions' screens: a menu entry, a board of rows below the tier's bar,
 * rewards that fly off and a popup for a completed mission. Build makes the objects once and
 * leaves them hidden; after that the panel is driven by calls from outside, while claims go to
 * InfiniteMissions_Manager. New missions or a new tier replace the rows or the bar's slots
 * altogether, so the panel keeps the busy flag itself and hands it on to new rows.
 */
#include "meta/missions/MissionScreens.h"

#include "core/sound/SoundManager.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/Layers.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "meta/runtime/MetaServices.h"
#include "meta/widgets/ProgressChest.h"
#include "theme/Theme.h"

namespace varnock::meta {

namespace {

using theme::Tone;
using ui::Anchor;

constexpr float rowHeight = 390;
constexpr float fadeSeconds = 0.2f;
constexpr float slideSeconds = 0.45f;
// Twice the reference width, so that a card or the tier's bar moved by it is out of sight.
// Negated, it serves for leaving to the left.
constexpr Vec2 offToTheRight{2 * ui::referenceSize.x, 0};
// The division drops the remainder: an amount of 45 sends 4 icons.
constexpr int amountPerIcon = 10;

void OpenStore()
{
    core::PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Store);
}

}  // namespace

void UI_InfiniteMissions_Button::Create(ui::Parent parent)
{
    const theme::Shortcut shortcut = theme::ShortcutButton(parent, "missionsButton", "meta/missions");
    auto& entry = shortcut.button.GetObject().Add<UI_InfiniteMissions_Button>();
    entry.timerText = shortcut.caption;
    entry.claimNotification = theme::Badge(shortcut.button, "claimNotification").root.GetObject();
    shortcut.button.onClick.Connect(InfiniteMissions_Manager::Instance(), &InfiniteMissions_Manager::ShowPanel);
    entry.GetObject().Add<UIMetaPackageAnalyticsInteractedButtonListener>(Package::InfiniteMissions.Id);
    entry.BecomeInstance();
}

UI_InfiniteMissions_Mission& UI_InfiniteMissions_Mission::Create(ui::Parent parent, MissionRef mission)
{
    // The slot keeps its place and height in the list while only the card inside it slides, so a
    // row in motion does not shift its neighbours.
    auto& slot = ui::AddRect(parent, "mission").Height(rowHeight);
    auto& row = slot.GetObject().Add<UI_InfiniteMissions_Mission>();
    // Has to be set before BuildReward, which reads the reward through it.
    row.mission = mission;
    const InfiniteMissions_MissionData& kind = *mission->data;
    auto& card = kind.difficulty == MissionDifficulty::Special ? theme::Card(slot, "card", Tone::Premium)
                                                               : theme::Card(slot, "card");
    row.card = card.Row({.spacing = theme::Gap, .padding = theme::Gap, .stretch = false}).GetRect();
    ui::AddImage(theme::Well(card, "frame").Size(230, 230).Blocking(false), "icon", kind.missionIcon).Fill(20);

    auto& middle = ui::AddColumn(card, "middle", {.spacing = 20, .align = Anchor::Center}).Flex();
    theme::Sentence(middle).Align(Anchor::Left).SetText(mission->Description()).Height(150);
    const theme::Bar bar = theme::ProgressBar(middle, mission->IsComplete() ? Tone::Confirm : Tone::Gems, 92);
    bar.fill.fillAmount = mission->CompletionPercentage();
    bar.text.SetText(fmt::format("{}/{}", mission->progress, mission->goal));
    row.BuildReward(card);

    if (mission->IsComplete()) {
        theme::Highlight(card, "claimHighlight");
        ui::AddShine(card);
    }
    if (kind.opensShopOnClick) {
        auto& missionButton = card.GetObject().Add<ui::Button>();
        missionButton.sound = "ui_click";
        missionButton.onClick.Connect(row, OpenStore);
    }
    return row;
}

// Makes both the claim button and the tick and hides neither. SetClaimable picks the one to show,
// so a new row needs that call; SetMissions makes it through SetBusy.
void UI_InfiniteMissions_Mission::BuildReward(ui::Parent parent)
{
    auto& column = ui::AddColumn(parent, "reward", {.spacing = 12, .align = Anchor::Center}).Width(300);
    theme::Amount(column, core::IconOf(mission->data->reward)).text.SetText(std::to_string(mission->reward));
    claimButton = theme::SmallButton(column, "claimButton", "claim", Tone::Action);
    claimButton->onClick.Connect(*this, &UI_InfiniteMissions_Mission::Claim);
    auto& tick = ui::AddRect(column, "claimedIcon").Height(theme::SmallButtonHeight);
    theme::CheckMark(tick, "tick", 130);
    claimedIcon = tick.GetObject();
    theme::PopInWhenShown(*claimedIcon);
}

// What is shown follows the mission, which is asked again on each call; `claimable` only decides
// whether the button reacts. While the panel is busy, a claim button stays in view but is dead.
void UI_InfiniteMissions_Mission::SetClaimable(bool claimable)
{
    claimButton->GetObject().SetActive(mission->CanBeClaimed());
    claimButton->interactable = claimable;
    claimedIcon->SetActive(mission->IsClaimed());
}

void UI_InfiniteMissions_Mission::PlayIntroAnimation()
{
    tween::Slide(card->Offset(offToTheRight), {0, 0}, slideSeconds).With(Ease::OutCubic).RealTime();
}

// Only moves the card away: the empty slot stays in the list until SetMissions makes new rows.
void UI_InfiniteMissions_Mission::PlayOutroAnimation()
{
    tween::Slide(*card, -offToTheRight, slideSeconds).With(Ease::InCubic).RealTime();
}

void UI_InfiniteMissions_Panel::Build(Object& root)
{
    ui::MakeCanvas(root, core::layer::Overlays);
    auto& screen = ui::AddGroup(root, "UI_InfiniteMissions_Panel");
    auto& panel = screen.GetObject().Add<UI_InfiniteMissions_Panel>();
    panel.screen = screen;
    const theme::Screen page = theme::Page(screen, "missions_title");
    panel.closeButton = theme::CloseButton(page.header, "closeButton");
    panel.closeButton->onClick.Connect(panel, &UI_InfiniteMissions_Panel::Close);

    auto& rewards = theme::Panel(page.body, "rewards").Column({.spacing = 8, .padding = {48, theme::Gap}});
    theme::Sentence(rewards, "missions_tier_hint");
    panel.progressGrid =
        ui::AddRow(ui::AddRect(rewards, "tier").Height(290), "progressGrid", {.spacing = 12, .stretch = false});

    panel.missionsScrollRect = ui::AddScrollView(page.body, "missions", ui::Axis::Vertical,
                                                 {.spacing = theme::Gap, .padding = {theme::Gap, 16}})
                                   .Margin({-theme::Gap, 0})
                                   .Flex();
    auto& clock = ui::AddRow(page.footer, "clock", {.spacing = theme::Gap, .padding = {0, 0, 0, theme::Margin}});
    theme::Label(clock, "missions_renew").Colored(theme::color::Muted);
    panel.timerText = theme::Timer(clock).text;

    panel.chestRewardPanel = RewardPopup::Create(screen, "chestRewardPanel");
    panel.goldFlow = core::ObjectFlow::Create(root, "goldFlow", core::Counter::Gold);
    panel.diamondFlow = core::ObjectFlow::Create(root, "diamondFlow", core::Counter::Diamond);
    panel.BuildCompletedPopup(root);
    screen.GetObject().SetActive(false);
}

// The popup hangs on the canvas beside the screen, so it can be shown while the screen is switched
// off.
void UI_InfiniteMissions_Panel::BuildCompletedPopup(Object& canvas)
{
    missionCompletedPopup = ui::AddGroup(canvas, "missionCompletedPopup").Place(Anchor::Top, {0, -330}, {1240, 190});
    missionCompletedPopup->blocking = false;
    auto& card = theme::Card(missionCompletedPopup, "card", Tone::Confirm);
    card.Row({.spacing = theme::Gap, .padding = {theme::Gap, 16}, .stretch = false});
    theme::Picture(card, "meta/missions", 140);
    missionCompletedPopupText = theme::Sentence(card).Align(Anchor::Left).Height(160).Flex();
    theme::PopInWhenShown(card.GetObject());
    missionCompletedPopup->GetObject().SetActive(false);
}

void UI_InfiniteMissions_Panel::Show()
{
    isOpen = screen->interactable = screen->blocking = true;
    GetObject().SetActive(true);
    // A fade begun by Close would end by switching the object off again, so it must be gone before
    // the new one starts.
    tween::KillAll(*screen);
    screen->alpha = 0;
    tween::Fade(*screen, 1, fadeSeconds).RealTime();
    missionsScrollRect->ScrollTo(0.f);
    MetaServices::PackageAnalyticsSuggested(Package::InfiniteMissions.Id, true);
}

void UI_InfiniteMissions_Panel::Close()
{
    // A second call finds the flag down and returns, so a closing is reported once. IsOpen is
    // false from here on, although the object stays active until the fade ends.
    if (!std::exchange(isOpen, false))
        return;
    screen->interactable = screen->blocking = false;  // what lies below takes the touches while this fades
    tween::KillAll(*screen);
    tween::Fade(*screen, 0, fadeSeconds).RealTime().OnComplete(*this, [this] { GetObject().SetActive(false); });
    MetaServices::PackageAnalyticsSuggested(Package::InfiniteMissions.Id, false);
}

void UI_InfiniteMissions_Panel::SetBusy(bool busy)
{
    isBusy = busy;
    closeButton->GetObject().SetActive(!busy);
    for (const auto& row : missionsUIs)
        row->SetClaimable(!busy);
}

void UI_InfiniteMissions_Panel::SetMissions(const std::vector<MissionRef>& missions)
{
    missionsScrollRect->Content().GetObject().DestroyChildren();
    missionsUIs.clear();
    for (const MissionRef& mission : missions)
        missionsUIs.emplace_back(UI_InfiniteMissions_Mission::Create(missionsScrollRect->Content(), mission));
    // Gives the new rows the present state, so a redraw in the middle of a claim does not bring
    // back live buttons.
    SetBusy(isBusy);
}

// Null when the mission has no row at the moment, so callers must test the result.
Ref<UI_InfiniteMissions_Mission> UI_InfiniteMissions_Panel::GetMissionUI(const MissionRef& mission) const
{
    const auto* found = FindIf(missionsUIs, [&](const auto& row) { return row->Mission() == mission; });
    return found ? *found : nullptr;
}

void UI_InfiniteMissions_Panel::ShowClaimed(const MissionRef& mission)
{
    if (const auto row = GetMissionUI(mission))
        Fly(mission->data->reward, mission->reward, row->claimButton);
}

// Only a picture: nothing is paid here. Any currency but gold takes the diamonds' flow.
void UI_InfiniteMissions_Panel::Fly(core::CurrencyType currency, int amount, ui::Parent from)
{
    core::CurrencyView::Of(currency).Init();
    core::ObjectFlow& flow = currency == core::CurrencyType::Gold ? *goldFlow : *diamondFlow;
    flow.projectileAmount = amount / amountPerIcon;
    flow.MoveTo(from).Flow();
}

// Makes one slot per step and sets each chest right after the step that earns it. With the mid
// reward at 3, the next at 5 and a progress of 2, slots 1 and 2 are full, the small chest follows
// slot 3, the big one follows slot 5, and both are closed.
void UI_InfiniteMissions_Panel::SetTierProgress(int amountForMidTierReward, int amountForNextTierReward,
                                                int currentProgress, Color color)
{
    progressGrid->GetObject().DestroyChildren();
    progressSlots.clear();
    for (int step = 1; step <= amountForNextTierReward; ++step) {
        const theme::Bar slot = theme::ProgressBar(progressGrid, Tone::Action, 64);
        slot.root.Flex().border = 5;
        slot.root.borderColor = theme::color::Edge;
        slot.fill.color = theme::Lighter(color, 0.25f);
        slot.fill.bottomColor = color;
        slot.fill.fillAmount = step <= currentProgress ? 1 : 0;
        progressSlots.emplace_back(slot.fill);
        if (step == amountForMidTierReward)
            (smallChest = ProgressChest::Create(progressGrid, "silver", 210))->SetOpen(step <= currentProgress);
        if (step == amountForNextTierReward)
            (bigChest = ProgressChest::Create(progressGrid, "gold", 280))->SetOpen(step <= currentProgress);
    }
}

void UI_InfiniteMissions_Panel::FillProgress(int currentProgress)
{
    // `first` needs a count within the list, so it is tested as an index. With five slots, 3 fills
    // the first three, while 0 and 6 give the indices -1 and 5 and are ignored, sound included.
    if (!HasIndex(progressSlots, currentProgress - 1))
        return;
    for (const auto& slot : std::span(progressSlots).first(currentProgress))
        tween::Field(*slot, slot->fillAmount, 1, slideSeconds);
    core::SoundManager::PlaySoundEffect("main_reward");
}

void UI_InfiniteMissions_Panel::ShowChestReward(InfiniteMissionsChestType type, RewardPopup::Prize prize,
                                                std::function<void()> claim, std::function<void()> onClosed)
{
    const auto chest = type == InfiniteMissionsChestType::Big ? bigChest : smallChest;
    if (chest)
        chest->Open();
    // Holds off taps while the chest opens. The popup sits on the screen, so the screen takes
    // input again just before the popup is shown.
    screen->interactable = false;
    After(ProgressChest::rattleSeconds, [=, this] {
        screen->interactable = true;
        chestRewardPanel->Show(prize, claim, onClosed);
    });
}

// Slides the old bar out to the left, has it redrawn, and brings the new one in from the right.
// SetTierProgress destroys just the children of the grid, so `onReplaced` may call it while the
// sequence runs on the grid itself.
void UI_InfiniteMissions_Panel::ReplaceTierProgress(std::function<void()> onReplaced)
{
    constexpr float awaySeconds = 0.5f;
    tween::Sequence(*progressGrid)
        .Append(tween::Slide(*progressGrid, -offToTheRight, awaySeconds).With(Ease::InCubic))
        .AppendCall([this, onReplaced = std::move(onReplaced)] {
            onReplaced();
            progressGrid->position = offToTheRight;
        })
        .Append(tween::Slide(*progressGrid, {0, 0}, slideSeconds).With(Ease::OutCubic));
}

void UI_InfiniteMissions_Panel::ShowMissionCompletedPopup(const std::string& text)
{
    constexpr float shownSeconds = 2.2f;
    ui::Group& popup = *missionCompletedPopup;
    missionCompletedPopupText->SetText(Translate("missions_completed", text));
    popup.GetObject().SetActive(true);
    popup.alpha = 1;
    // If a second mission is completed while the popup is still up, the old fade would hide the
    // new text too early. With 2.2 seconds of delay and 0.2 of fade, each text gets about 2.4.
    tween::KillAll(popup);
    tween::Fade(popup, 0, fadeSeconds).Delay(shownSeconds).RealTime().OnComplete(popup, [&popup] {
        popup.GetObject().SetActive(false);
    });
}

}  // namespace varnock::meta
