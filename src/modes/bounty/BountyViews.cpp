/*
 * Builds the cards of the board and the bar of steps towards the next gems, and animates both. A
 * card is fixed at its creation: its colours, tag and button follow from whether the bounty is
 * completed or hard, and a change of state needs a new card. The bar counts its own step, which
 * Refresh copies from the board and Progress raises by one per win shown. ShowPrize and UpdateView
 * then redraw the text and the markers from that step and the system's current progression.
 */
#include "modes/bounty/BountyViews.h"

#include "core/sound/SoundManager.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "economy/loot/LootPage.h"
#include "engine/Runtime.h"
#include "modes/bounty/BountySystem.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using theme::Tone;
using ui::Anchor;

// BountyPage::Claim waits twice 0.25 seconds between starting a card's fade and destroying it,
// which is just this long. A longer fade would be cut off there.
constexpr float cardSeconds = 0.5f;
// Progress also waits this long, so that the markers have finished changing size before any gems
// are revealed.
constexpr float markerSeconds = 0.3f;
constexpr float ongoingScale = 1.2f;

void AddPortrait(ui::Parent card, const BountyConfig& config, bool isCaught)
{
    constexpr float size = 222;
    auto& frame = theme::Well(card, "portrait").Size(size, size).Blocking(false);
    // 222 * 1.2 is 266.4, which stays within the card's height of 270.
    theme::Glow(frame, size * 1.2f, config.isHardLevel ? theme::color::Danger : theme::color::Action);
    ui::AddImage(ui::AddMask(frame, "window", theme::Corner), "face", config.portrait);
    if (isCaught)
        theme::Symbol(frame, "close", size, theme::color::Danger).Place(Anchor::Center);
}

}  // namespace

BountyItem& BountyItem::Create(ui::Parent list, const core::BountyData& bounty)
{
    const BountyConfig& config = BountySystem::Instance().ConfigOf(bounty);
    auto& group = ui::AddGroup(list, "bountyItem").Height(DefaultHeight);
    auto& item = group.GetObject().Add<BountyItem>();
    item.canvasGroup = group;
    // A copy, so later changes on the board do not reach this card.
    item.data = bounty;
    item.reward = config.reward;

    // Completed is asked first, so a hard bounty that has been won looks claimable and no longer
    // dangerous.
    auto& card = bounty.completed     ? theme::Card(group, "card", Tone::Confirm)
                 : config.isHardLevel ? theme::Card(group, "card", Tone::Danger)
                                      : theme::Card(group, "card");
    card.Row({.spacing = theme::Gap, .padding = {24, 0, theme::Gap, 0}});
    AddPortrait(card, config, bounty.completed);

    auto& words = ui::AddColumn(card, "words", {.align = Anchor::Center}).Flex();
    theme::Heading(words).SetText(config.targetName).Align(Anchor::Left);
    theme::Sentence(words, config.Chapter().key).Wrap(false).Align(Anchor::Left);
    if (config.isHardLevel && !bounty.completed)
        theme::Tag(ui::AddRow(words, "tags", {.padding = {0, 8, 0, 0}, .align = Anchor::Left}), "hard_level");

    auto& offer = ui::AddColumn(card, "offer", {.align = Anchor::Center}).Width(330);
    theme::Amount(offer, "icons/coin").text.SetText(Grouped(config.reward));
    item.button = bounty.completed ? theme::SmallButton(offer, "completedButton", "claim", Tone::Action)
                                   : theme::SmallButton(offer, "button", "bounty_hunt", Tone::Gems);
    item.pointerTarget = core::AddPointSpot(item.button, {0.9f, 0.05f}, -35);
    if (bounty.completed)
        ui::AddShine(item.button);
    return item;
}

void BountyItem::ShowCreateAnimation()
{
    // AnimateTo starts from the present alpha, so the card has to be at 0 before it can grow in.
    SetPresence(0);
    AnimateTo(1);
}

void BountyItem::AnimateTo(float presence)
{
    tween::Value(*this, canvasGroup->alpha, presence, cardSeconds, [this](float now) { SetPresence(now); });
}

void BountyItem::SetPresence(float presence)
{
    canvasGroup->alpha = presence;
    // The height shrinks along with the alpha, so the cards below slide up instead of jumping when
    // the card is destroyed. At 0.5 the card is 135 high.
    Height(DefaultHeight * presence);
}

BountyProgressItem& BountyProgressItem::Create(ui::Parent row)
{
    auto& box = ui::AddBox(row, "step", {.radius = 20}).Height(84).Flex();
    auto& item = box.GetObject().Add<BountyProgressItem>();
    item.background = box;
    item.mark = ui::AddImage(box, "mark", "").Fill(12);
    return item;
}

void BountyProgressItem::SetStatus(Status next)
{
    // Stores the new status and compares the old one, so a repeated status does not restart the
    // tween. A new marker is Empty, which UpdateView never sets, so its first status is drawn in
    // any case.
    if (std::exchange(status, next) == next)
        return;
    const bool isDone = next == Status::Done, isWaiting = next == Status::Waiting;
    background->color = isDone ? theme::color::Confirm : isWaiting ? theme::color::Ink : theme::color::Action;
    mark->SetSprite(isDone ? "symbol:check" : "symbol:gps_fixed");
    mark->color = isWaiting ? theme::color::Edge : theme::color::Ink;
    // A marker that is no longer the ongoing one shrinks back to 1.
    tween::Scale(GetObject(), next == Status::Ongoing ? ongoingScale : 1, markerSeconds);
}

BountyRewardProgress& BountyRewardProgress::Create(ui::Parent parent)
{
    auto& panel = theme::Panel(parent, "bountyRewardProgress").Height(260);
    panel.Row({.spacing = theme::Gap, .padding = {48, 0, theme::Gap, 0}});
    // The bar starts without markers, since their number depends on the current progression.
    // ShowPrize adds them.
    auto& bar = panel.GetObject().Add<BountyRewardProgress>();

    auto& steps = ui::AddColumn(panel, "steps", {.spacing = theme::Gap, .align = Anchor::Center}).Flex();
    theme::Caption(steps, "bounty_progress_hint").Wrap(false).Align(Anchor::Left);
    bar.progressItemParent = ui::AddRow(steps, "progressItemParent", {.spacing = 18});

    auto& prize = ui::AddRect(panel, "prize").Size(220, 220);
    theme::Rays(prize, 300, theme::color::Gems);
    bar.diamondRewardIcon = theme::Picture(prize, "icons/gems_2", 170).Place(Anchor::Top).GetObject();
    bar.diamondRewardText = theme::Label(prize).Bottom(70);
    bar.diamondFlow = core::ObjectFlow::Create(prize, "diamondFlow", core::Counter::Diamond);
    return bar;
}

void BountyRewardProgress::Refresh()
{
    step = core::Bounties::Instance().bountyProgressionStep;
    ShowPrize();
}

void BountyRewardProgress::ShowPrize()
{
    const auto& system = BountySystem::Instance();
    diamondRewardText->SetText(Grouped(system.DefaultDiamondReward()));
    // Markers are rebuilt when their number changes, say from 3 to 5. Otherwise they stay, so that
    // SetStatus can animate them from their old look. The list is cleared with the objects, as
    // UpdateView goes through it next.
    if (Count(items) != system.CurrentBountySteps()) {
        progressItemParent->GetObject().DestroyChildren();
        items.clear();
        while (Count(items) < system.CurrentBountySteps())
            items.emplace_back(BountyProgressItem::Create(progressItemParent));
    }
    UpdateView();
}

void BountyRewardProgress::UpdateView()
{
    using enum BountyProgressItem::Status;
    // With 4 markers and a step of 2, markers 0 and 1 are done, 2 is ongoing and 3 is waiting. A
    // step of 4 shows all as done, which is the picture just before the gems are revealed.
    for (int i = 0; i < Count(items); ++i)
        items[i]->SetStatus(i == step ? Ongoing : i < step ? Done : Waiting);
}

Routine BountyRewardProgress::Progress(std::optional<int> gemsPaid)
{
    core::SoundManager::PlaySoundEffect("chest_progress");
    // The system has counted this win already, before it raised the signal. Here just the display
    // catches up, by one step.
    ++step;
    UpdateView();
    co_await Seconds(markerSeconds);
    if (gemsPaid)
        co_await RevealGems(*gemsPaid);
}

Routine BountyRewardProgress::RevealGems(int gems)
{
    // The gems are in the wallet by now, added by CompleteProgression, so what follows presents
    // them.
    tween::Scale(*diamondRewardIcon, 1.7f, 0.3f);
    co_await Seconds(0.5f);
    co_await core::PanelManager::Get<economy::LootPage>()->ShowLoots({{economy::LootData::Type::Diamond, gems}});
    diamondRewardIcon->SetLocalScale(1);
    // Set to 0 and not read from the board, whose step may already include wins that are still
    // queued. ShowPrize then shows the reward of the progression that is current in the system.
    step = 0;
    ShowPrize();
    // Integer division: 45 gems give 4, and fewer than 10 give 0.
    diamondFlow->FlowToBar(gems / 10);
    sdk::Analytics::CustomEvent(
        fmt::format("Bounty:ProgressionReward:ProgressionReward_{}", BountySystem::TakeProgressionOccurrence()),
        {{"reward", gems}});
}

}  // namespace varnock::modes
