/*
 * Builds the metro event's page once and then switches its parts on and off. Create puts the page,
 * the ticket pop-up, the reward panel and the tutorial into separate overlays under one parent,
 * and Show, SetTickets and ShowEventEnd later fill and toggle them. The player's choices leave
 * through two signals, onPlay and onRewardClaimed, so the page itself starts no level and pays
 * nothing. Hide closes all four overlays together.
 */
#include "modes/metro/UI_MetroEvent.h"

#include "core/remote/DVR.h"
#include "core/ui/RewardedButton.h"
#include "modes/Overlay.h"
#include "modes/metro/MetroMap.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using theme::Tone;
using ui::Anchor;

// Written only by the tutorial's continue button, so a page hidden before that shows the tutorial
// again the next time.
constexpr core::Stored::Value<bool> HasSeenTutorial{"MetroEvent_HasSeenTutorial"};
constexpr auto ticketPlacement = "RV_MetroEvent_MoreTickets";
constexpr auto doublePlacement = "MetroEventDoubleReward";

}  // namespace

UI_MetroEvent& UI_MetroEvent::Create(ui::Parent parent, int coins, int gems)
{
    Overlay& root = Overlay::Create(parent, "UI_MetroEvent");
    auto& self = root.GetObject().Add<UI_MetroEvent>();
    // Has to be set before the Build methods run, since the pop-ups find their parent through it.
    self.root = root;

    const theme::Screen page = theme::Page(root, "metro_title");
    theme::CloseButton(page.header, "closeButton").onClick.Connect(self, &UI_MetroEvent::Hide);
    auto& banner = ui::AddMask(page.body, "banner", theme::Corner).Flex();
    ui::AddImage(banner, "picture", "metro/station").Fitted(ui::Image::Fit::Cover).Fill();
    const theme::Captioned timer = theme::Timer(banner);
    self.eventTimerGroup = timer.root.Place(Anchor::TopLeft, {theme::Gap, -theme::Gap}).GetObject();
    self.eventTimer = timer.text;

    auto& waiting = theme::Panel(page.body, "waitingPanel").Height(1400);
    waiting.Column({.spacing = theme::Gap, .padding = theme::Margin, .align = Anchor::Center});
    theme::Prize(waiting, "metro/ticket", 560, theme::color::Gems);
    theme::Title(waiting, "metro_waiting");
    theme::Sentence(waiting, "metro_waiting_hint");
    self.waitingPanel = waiting.GetObject();

    self.BuildEventPanel(page.body);
    self.BuildTicketPopup();
    self.BuildRewardPanel(coins, gems);
    self.BuildTutorial();
    return self;
}

void UI_MetroEvent::BuildEventPanel(ui::Parent body)
{
    auto& panel = ui::AddColumn(body, "eventPanel", {.spacing = theme::Gap});
    eventPanel = panel.GetObject();
    map = MetroMap::Create(panel);

    auto& row = ui::AddRow(panel, "purse", {.spacing = theme::Gap}).Height(220);
    auto& tickets = theme::Well(row, "tickets").Flex().Row({.spacing = 20, .padding = {24, 0}});
    theme::Picture(tickets, "metro/ticket", 150);
    ticketCount = theme::Heading(tickets);
    AddTicketTimer(tickets);
    ui::Button& open = theme::CardButton(row, "rewardButton").Flex();
    auto& prize = ui::AddRow(open, "contents", {.spacing = 20, .padding = {theme::Gap, 0}}).Fill();
    theme::Picture(prize, "icons/suitcase", 170);
    theme::Label(prize, "metro_final_reward").Wrap();
    // Before the end the suitcase only previews the reward: false brings up the locked button in
    // place of the claims.
    open.onClick.Connect(*this, [this] { OnRewardPanelShow(false); });

    // The play button and the completed mark share this slot, and Show activates exactly one of
    // them.
    auto& slot = ui::AddRect(panel, "action").Height(theme::ButtonHeight).Margin({240, theme::Gap});
    playButton = theme::Button(slot, "playButton", "play");
    theme::SetIcon(*playButton, "metro/ticket");
    ui::AddShine(playButton);
    playButton->onClick.Connect(*this, [this] { onPlay.Raise(); });
    auto& done = ui::AddRow(slot, "completedMark", {.spacing = 24});
    theme::CheckMark(done, "check");
    theme::Heading(done, "metro_completed");
    completedMark = done.GetObject();
}

void UI_MetroEvent::AddTicketTimer(ui::Parent parent)
{
    const theme::Captioned timer = theme::Timer(parent);
    // Collects one timer from the purse row and one from the ticket pop-up, so that SetTickets can
    // keep both alike in a single loop.
    ticketTimers.emplace_back(timer.root.GetObject(), timer.text);
}

void UI_MetroEvent::BuildTutorial()
{
    // A sibling of the page and not its child, as the two pop-ups are, so Hide has to close it by
    // itself.
    tutorialPanel = Overlay::Create(*root->GetObject().Parent(), "MetroTutorial");
    const theme::Screen popup = theme::Popup(tutorialPanel, "metro_title");
    for (const auto& [sprite, key] : {std::pair{"metro/ticket", "metro_rule_ticket"},
                                      {"metro/train", "metro_rule_line"},
                                      {"icons/skull", "metro_rule_death"},
                                      {"icons/suitcase", "metro_rule_end"}}) {
        auto& rule = theme::Card(popup.body, key).Height(260).Row({.spacing = 40, .padding = {40, 0}});
        theme::Picture(rule, sprite, 180);
        theme::Sentence(rule, key).Align(Anchor::Left).Flex();
    }
    theme::Button(popup.footer, "continueButton", "continue").onClick.Connect(*this, [this] {
        HasSeenTutorial.Set(true);
        tutorialPanel->Hide();
    });
}

void UI_MetroEvent::BuildTicketPopup()
{
    ticketPopup = Overlay::Create(*root->GetObject().Parent(), "MetroTicketPopup");
    const theme::Screen popup = theme::Popup(ticketPopup, "metro_no_tickets");
    theme::CloseButton(popup.header, "closeButton").onClick.Connect(*ticketPopup, &Overlay::Hide);
    theme::Prize(popup.body, "metro/ticket", 520);
    theme::Sentence(popup.body, "metro_no_tickets_hint");
    AddTicketTimer(popup.body);
    ticketCost = theme::Caption(popup.body);
    ticketButton = core::RewardedButton::Create(popup.footer, "ticketButton", "metro_free_ticket");
}

void UI_MetroEvent::BuildRewardPanel(int coins, int gems)
{
    rewardPanel = Overlay::Create(*root->GetObject().Parent(), "MetroRewardPanel");
    const theme::Screen popup = theme::Popup(rewardPanel, "metro_final_reward");
    rewardCloseButton = theme::CloseButton(popup.header, "closeButton");
    rewardCloseButton->onClick.Connect(*rewardPanel, &Overlay::Hide);
    theme::Prize(popup.body, "icons/suitcase", 560);
    auto& amounts = ui::AddRow(popup.body, "amounts", {.spacing = theme::Gap});
    theme::RewardTile(amounts, "icons/coins_5", 300).text.SetText(Grouped(coins));
    theme::RewardTile(amounts, "icons/gems_4", 300).text.SetText(Grouped(gems));

    inactiveClaimButton = theme::Button(popup.footer, "inactiveClaimButton", "claim", Tone::Plain);
    theme::SetIcon(*inactiveClaimButton, "symbol:lock");
    tooltip = theme::Sentence(popup.footer, "metro_final_locked").Colored(theme::color::Action).GetObject();
    inactiveClaimButton->onClick.Connect(*this, [this] { tooltip->SetActive(true); });

    auto& claims = ui::AddColumn(popup.footer, "claimGroup", {.spacing = theme::Gap});
    claimGroup = claims.GetObject();
    doubleButton = core::RewardedButton::Create(claims, "doubleButton");
    // Both claim buttons end here, with factor 1 for the plain claim and 2 after the video. The
    // panel closes before the signal goes out, so a listener that opens something else does not
    // find it in the way.
    const auto claim = [this](int factor) {
        rewardPanel->Hide();
        onRewardClaimed.Raise(factor);
    };
    // The callbacks run after this method has returned, so claim is copied into them; a reference
    // to it would dangle.
    doubleButton->Init([=, this] { OfferVideo(doublePlacement, *this, [claim] { claim(2); }); }, doublePlacement);
    theme::Button(claims, "claimButton", "claim").onClick.Connect(*this, [claim] { claim(1); });
}

// Reads ChallengeComplete at the call, so a change made while the page is open appears only with
// the next Show. A state other than Waiting or Live would leave both panels hidden.
void UI_MetroEvent::Show(MetroEventStates state)
{
    root->Show();
    eventTimerGroup->SetActive(!core::DVR::MetroEventPermanent);
    if (!HasSeenTutorial.Get())
        tutorialPanel->Show();
    waitingPanel->SetActive(state == MetroEventStates::Waiting);
    eventPanel->SetActive(state == MetroEventStates::Live);
    playButton->GetObject().SetActive(!MetroEvent::ChallengeComplete.Get());
    completedMark->SetActive(MetroEvent::ChallengeComplete.Get());
}

void UI_MetroEvent::Hide()
{
    // Without this the delay from ShowEventEnd could run out after the page has closed and open
    // the reward panel over whatever follows.
    StopAllRoutines();
    for (const auto& view : {root, tutorialPanel, ticketPopup, rewardPanel})
        view->Hide();
}

void UI_MetroEvent::SetInteractable(bool on)
{
    root->SetInteractable(on);
}

void UI_MetroEvent::SetEventTimer(const std::string& text)
{
    eventTimer->SetText(text);
}

void UI_MetroEvent::SetTickets(int count, const std::string& untilNext)
{
    ticketCount->SetText(fmt::format("{}/{}", count, MetroEvent::mostTickets));
    for (const auto& [group, text] : ticketTimers) {
        // With a full purse there is no next ticket to wait for, so at mostTickets both timers
        // disappear; one ticket less brings them back.
        group->SetActive(count < MetroEvent::mostTickets);
        text->SetText(untilNext);
    }
}

void UI_MetroEvent::ShowTicketPurchasePopup(int gemValue, std::function<void()> onPurchased)
{
    ticketPopup->Show();
    ticketCost->SetText(Translate("metro_ticket_value", gemValue));
    // Set up again at each call, because onPurchased belongs to this one offer. The lambda holds
    // its own copy, since the parameter is gone by the time a video ends.
    ticketButton->Init([=, this] { OfferVideo(ticketPlacement, *this, onPurchased); }, ticketPlacement);
    ticketButton->StartCheck();
}

void UI_MetroEvent::ShowEventEnd()
{
    // A second call within the delay starts the second anew instead of queueing another opening.
    StopAllRoutines();
    After(1, [this] { OnRewardPanelShow(true); });
}

void UI_MetroEvent::OnRewardPanelShow(bool readyToClaim)
{
    rewardPanel->Show();
    tooltip->SetActive(false);
    // A reward that is ready hides the close button, so the player leaves the panel by claiming.
    // While it is locked, the close button and the locked button are on and the claims are off.
    rewardCloseButton->GetObject().SetActive(!readyToClaim);
    inactiveClaimButton->GetObject().SetActive(!readyToClaim);
    claimGroup->SetActive(readyToClaim);
    doubleButton->label->SetText(Translate("claim_multiplied", 2));
    doubleButton->StartCheck();
}

}  // namespace varnock::modes
