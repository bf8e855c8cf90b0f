/*
 * Builds the tournament's screens and fills them with what the caller passes in. Create builds the
 * panel's overlays once and keeps references to the parts that change; the Show methods later fill
 * those parts and bring an overlay up. Choices travel back through button signals and the claim
 * callback, so the code here never changes the tournament itself. SetTimer needs the finished
 * panel, because the daily countdown sits in the leaderboard and the weekly one in the first
 * tutorial step.
 */
#include "modes/tournament/TournamentViews.h"

#include "core/ui/RewardedButton.h"
#include "engine/Runtime.h"
#include "modes/Overlay.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using theme::Tone;
using ui::Anchor;
using Prize = BaseDefenseTournamentRewards;

constexpr auto doublePlacement = "BaseDefenseTournament_RewardMultiplier";
constexpr float rowsDelaySeconds = 0.81f;
constexpr int daysInAWeek = 7;

// By rank; the last serves all further ones.
constexpr std::array medals{"tournament/gold", "tournament/silver", "tournament/bronze"};
constexpr std::array prizeSprites{"icons/coins_5", "icons/coins_4", "icons/coins_3", "icons/coins_1"};

// Adds a bubble with the exact amounts that starts hidden and is toggled by clicks on the button.
// Gems appear just when there are some.
void AddPrizeTooltip(ui::Button& rewardButton, Prize prize)
{
    auto& tooltip = theme::Pill(rewardButton, "tooltip", 110).Anchors(Anchor::Left, Anchor::Left, Anchor::Right);
    tooltip.color = theme::color::Ink;
    theme::Amount(tooltip, "icons/coin", theme::style::Label).text.SetText(Grouped(prize.coinsReward));
    if (prize.gemsReward > 0)
        theme::Amount(tooltip, "icons/gem", theme::style::Label).text.SetText(Grouped(prize.gemsReward));
    Object& shown = tooltip.GetObject();
    theme::PopInWhenShown(shown);
    shown.SetActive(false);
    rewardButton.onClick.Connect(shown, [&shown] { shown.SetActive(!shown.IsActiveSelf()); });
}

void AddRow(ui::Parent rows, const BaseDefenseTournamentPlayer& player, Prize prize)
{
    auto& row = player.IsLocalPlayer() ? theme::Card(rows, "localPlayer", Tone::Action) : theme::Card(rows, "player");
    row.Height(156).Row({.spacing = 28, .padding = {28, 0}});

    auto& place = ui::AddRect(row, "rank").Size(120, 120);
    // Ranks count from 0, so rank 0 reads as 1.
    auto& rank = theme::Label(place).SetText(std::to_string(player.Rank + 1));
    if (HasIndex(medals, player.Rank)) {
        ui::AddImage(place, "medal", medals[player.Rank]);
        // The medal was added after the number and would cover it, so the number is moved back to
        // the front.
        rank.Colored(theme::color::Ink).GetObject().MoveToFront();
    }
    auto& portrait = theme::Well(row, "avatar").Size(128, 128).Blocking(false);
    ui::AddImage(ui::AddMask(portrait, "window", theme::Corner), "face", player.Sprite());
    // The player's row carries a fixed name that serves as its key, so a translated word is shown
    // in its place.
    theme::Sentence(row)
        .SetText(player.IsLocalPlayer() ? Translate("tournament_you") : player.Name)
        .Wrap(false)
        .Align(Anchor::Left)
        .Flex();
    // Opponents gain fractions of a point, and the row shows whole ones: 12.9 reads as 12.
    theme::Amount(row, "tournament/point")
        .text.SetText(std::to_string(Truncate(player.Score)))
        .Width(130)
        .Align(Anchor::Left);

    auto& rewardButton = ui::AddButton(row, "rewardButton").Size(theme::TouchSize, theme::TouchSize);
    rewardButton.sound = "ui_click";
    // The picture follows the rank alone; the configured amounts appear in the tooltip.
    ui::AddImage(rewardButton, "prize",
                 HasIndex(prizeSprites, player.Rank) ? prizeSprites[player.Rank] : prizeSprites.back());
    AddPrizeTooltip(rewardButton, prize);
}

}  // namespace

// Leaves the changing parts to others: Init sets the division's picture and name, while the
// manager writes the timer, switches the badge and connects the click.
UI_BaseDefenseTournament_Button& UI_BaseDefenseTournament_Button::Create(ui::Parent parent)
{
    ui::Button& button = theme::CardButton(parent, "leaderboardButton").Height(240);
    auto& self = button.GetObject().Add<UI_BaseDefenseTournament_Button>();
    self.button = button;
    auto& row = ui::AddRow(button, "contents", {.spacing = theme::Gap, .padding = {theme::Gap, 0}}).Fill();
    self.divisionImage = theme::Picture(row, "", 190);
    auto& words = ui::AddColumn(row, "words", {.align = Anchor::Center}).Flex();
    theme::Caption(words, "tournament_title").Wrap(false).Align(Anchor::Left);
    self.divisionName = theme::Heading(words).Align(Anchor::Left);
    self.timerText = theme::Timer(row).text;
    theme::Symbol(row, "leaderboard", 100, theme::color::Action);
    self.notification = theme::Badge(button, "notification").root.GetObject();
    return self;
}

void UI_BaseDefenseTournament_Button::Init(const BaseDefenseDivision& division)
{
    divisionImage->SetSprite(division.DivisionSprite);
    divisionName->SetKey(division.nameKey);
}

void UI_BaseDefenseTournament_Panel::Emblem::Show(const BaseDefenseDivision& division) const
{
    image->SetSprite(division.DivisionSprite);
    name->SetKey(division.nameKey);
}

UI_BaseDefenseTournament_Panel& UI_BaseDefenseTournament_Panel::Create(ui::Parent parent)
{
    auto& panel = ui::AddRect(parent, "panel").GetObject().Add<UI_BaseDefenseTournament_Panel>();
    panel.BuildLeaderboard();
    panel.BuildRankUp();
    panel.BuildTutorial();
    panel.BuildEndPanel();
    return panel;
}

void UI_BaseDefenseTournament_Panel::BuildLeaderboard()
{
    leaderboardPanel = Overlay::Create(*this, "TournamentLeaderboard");
    const theme::Screen page = theme::Page(leaderboardPanel, "tournament_title");
    theme::CloseButton(page.header, "closeButton").onClick.Connect(*leaderboardPanel, &Overlay::Hide);

    auto& head = theme::Panel(page.body, "head").Column({.spacing = 20, .padding = theme::Gap});
    auto& row = ui::AddRow(head, "division", {.spacing = theme::Gap});
    leaderboardEmblem.image = theme::Picture(row, "", 190);
    auto& words = ui::AddColumn(row, "words", {.align = Anchor::Center}).Flex();
    leaderboardEmblem.name = theme::Heading(words).Align(Anchor::Left);
    currentDayText = theme::Caption(words).Align(Anchor::Left);
    auto& clock = ui::AddColumn(row, "clock", {.spacing = 8, .align = Anchor::Center});
    theme::Caption(clock, "tournament_promotion_in").Wrap(false);
    dailyTimer = theme::Timer(clock).text;

    auto& days = ui::AddRow(head, "days", {.spacing = 14}).Height(76);
    // The label counts from 1 but dayMarks from 0, so dayMarks[0] belongs to day 1. The mark is
    // added before the label, which keeps the number on top of it.
    for (int day = 1; day <= daysInAWeek; ++day) {
        auto& node = theme::Well(days, "day").Flex();
        dayMarks.emplace_back(theme::Card(node, "passed", Tone::Confirm).GetObject());
        theme::Label(node).SetText(std::to_string(day));
    }
    // Keeps the content of the scroll view, not the view, so that clearing the rows leaves the
    // view in place.
    rows = ui::AddScrollView(page.body, "rows", ui::Axis::Vertical, {.spacing = 18}).Flex().Content();
}

void UI_BaseDefenseTournament_Panel::BuildTutorial()
{
    constexpr std::array texts{"tournament_tutorial_points", "tournament_tutorial_promotion"};
    for (int step = 0; step < Count(tutorialSteps); ++step) {
        tutorialSteps[step] = Overlay::Create(*this, fmt::format("TournamentTutorial{}", step + 1));
        const theme::Screen popup = theme::Popup(tutorialSteps[step], "tournament_title");
        // The first step shows the trophy and the week's countdown, the second the ladder of
        // divisions. weeklyTimer is set in this branch alone, and SetTimer depends on it.
        if (step == 0) {
            theme::Prize(popup.body, "tournament/trophy", 560);
            weeklyTimer = theme::Timer(popup.body).text;
        } else {
            auto& ladder = ui::AddRow(popup.body, "ladder", {.spacing = 16, .padding = {0, theme::Margin}});
            for (const BaseDefenseDivision& division : divisions) {
                auto& rung = ui::AddColumn(ladder, "division", {.spacing = 12}).Flex();
                theme::Picture(rung, division.DivisionSprite, 250);
                theme::Label(rung, division.nameKey);
            }
        }
        theme::Sentence(popup.body, texts[step]);
        // The step is captured by value, because the loop is long over when the button is clicked.
        // Step 0 hides itself and shows step 1; step 1 has no successor and just closes.
        theme::Button(popup.footer, "continueButton", "continue").onClick.Connect(*this, [this, step] {
            tutorialSteps[step]->Hide();
            if (HasIndex(tutorialSteps, step + 1))
                tutorialSteps[step + 1]->Show();
        });
    }
}

void UI_BaseDefenseTournament_Panel::BuildRankUp()
{
    rankUpPanel = Overlay::Create(*this, "TournamentRankUp");
    const theme::Screen popup = theme::Popup(rankUpPanel, "tournament_promoted", Tone::Confirm);
    // The braces fill image and then name, in the order Emblem declares them. They are also
    // evaluated from left to right, so the picture is added to the popup before the name.
    rankUpEmblem = {theme::Prize(popup.body, "", 640), theme::Hero(popup.body)};
    theme::Sentence(popup.body, "tournament_promoted_hint");
    ui::AddParticles(popup.frame, "sparkles", ui::ParticleStyle::Sparkles()).Top(800);
    theme::Button(popup.footer, "continueButton", "continue").onClick.Connect(*rankUpPanel, &Overlay::Hide);
}

void UI_BaseDefenseTournament_Panel::BuildEndPanel()
{
    endPanel = Overlay::Create(*this, "TournamentEnd");
    const theme::Screen popup = theme::Popup(endPanel, "tournament_ended");
    endEmblem = {theme::Prize(popup.body, "", 480), theme::Heading(popup.body)};
    rankText = theme::Hero(popup.body);
    endPrize = ui::AddRow(popup.body, "prize", {.spacing = theme::Gap});
    // Neither button gets its action here, since the prize and the callback are not known until
    // ShowTournamentEndPanel.
    doubleButton = core::RewardedButton::Create(popup.footer, "doubleButton");
    claimButton = theme::Button(popup.footer, "claimButton", "claim");
}

// Both texts are written whether or not their overlays are showing, so an overlay opens with a
// current time.
void UI_BaseDefenseTournament_Panel::SetTimer(const std::string& daily, const std::string& weekly)
{
    dailyTimer->SetText(daily);
    weeklyTimer->SetText(weekly);
}

void UI_BaseDefenseTournament_Panel::ShowTutorial()
{
    tutorialSteps.front()->Show();
}

void UI_BaseDefenseTournament_Panel::ShowRankUp(const BaseDefenseDivision& division)
{
    rankUpEmblem.Show(division);
    rankUpPanel->Show();
}

void UI_BaseDefenseTournament_Panel::ShowLeaderboard(const std::vector<BaseDefenseTournamentPlayer>& players,
                                                     const BaseDefenseDivision& division,
                                                     const BaseDefenseTournamentDivisionsStats& stats, int daysClaimed)
{
    leaderboardPanel->Show();
    leaderboardEmblem.Show(division);
    // daysClaimed counts the whole days since the start. A value of 2 reads as day 3 and lights
    // the marks 0, 1 and 2, so the current day is lit too.
    currentDayText->SetText(Translate("tournament_day", daysClaimed + 1));
    for (int day = 0; day < Count(dayMarks); ++day)
        dayMarks[day]->SetActive(daysClaimed >= day);
    rows->GetObject().DestroyChildren();
    // Stops rows still pending from an earlier opening. Without this, opening twice within the
    // delay would add the list twice.
    rowsDelay.Stop();
    // The lambda holds copies of the players and the stats, because the caller's own may have
    // changed or gone by the time it runs. The list thus shows the standings as they were at the
    // opening.
    rowsDelay = AfterReal(rowsDelaySeconds, [this, players, stats] { AddRows(players, stats); });
}

void UI_BaseDefenseTournament_Panel::AddRows(std::vector<BaseDefenseTournamentPlayer> players,
                                             const BaseDefenseTournamentDivisionsStats& stats)
{
    // The players arrive by value, so sorting leaves the caller's order alone, in which the local
    // player is last. Rows of equal rank keep the order they came in.
    std::ranges::stable_sort(players, {}, &BaseDefenseTournamentPlayer::Rank);
    for (int position = 0; position < Count(players); ++position) {
        // The reward goes by the position in the sorted list, while the number and medal in the
        // row come from Rank. The two agree as long as the ranks run 0, 1, 2 and so on without
        // gaps or ties.
        AddRow(rows, players[position], stats.RewardFor(position));
        // The heading goes in below the third row, at position 2, and closes the group that will
        // be promoted. With fewer than three rows it does not appear.
        if (position + 1 == BaseDefenseTournament::promotedRanks)
            theme::Section(rows, "tournament_promotion_zone").Colored(theme::color::Confirm);
    }
}

void UI_BaseDefenseTournament_Panel::ShowTournamentEndPanel(const BaseDefenseDivision& division, int rank, Prize prize,
                                                            std::function<void(Prize)> onRewardClaimed)
{
    // The week can end while another of these overlays is up, so they are taken down before the
    // end panel shows.
    for (const auto& view : {leaderboardPanel, rankUpPanel, tutorialSteps[0], tutorialSteps[1]})
        view->Hide();
    endPanel->Show();
    endEmblem.Show(division);
    rankText->SetText(fmt::format("#{}", rank + 1));
    // The panel is reused for each ending, so the tiles of the last prize have to go first.
    endPrize->GetObject().DestroyChildren();
    theme::RewardTile(endPrize, "icons/coins_3", 300).text.SetText(Grouped(prize.coinsReward));
    if (prize.gemsReward > 0)
        theme::RewardTile(endPrize, "icons/gems_2", 300).text.SetText(Grouped(prize.gemsReward));

    // Captures by copy, since it runs from a click after this method has returned. The panel is
    // hidden before the callback, which puts up the next screen. A factor of 2 turns 250 coins
    // into 500, and a factor of 1 leaves them as they are.
    const auto claim = [=, this](double factor) {
        endPanel->Hide();
        onRewardClaimed({Truncate(prize.coinsReward * factor), Truncate(prize.gemsReward * factor)});
    };
    // Without the Clear, a handler from an earlier ending would hand out its old prize along with
    // the new one.
    claimButton->onClick.Clear();
    claimButton->onClick.Connect(*this, [claim] { claim(1); });
    // The doubled claim sits in the callback given to OfferVideo, so a click on this button does
    // not close the panel by itself. Until that callback runs, the plain claim remains available.
    doubleButton->Init([this, claim] { OfferVideo(doublePlacement, *this, [claim] { claim(2); }); }, doublePlacement);
    doubleButton->label->SetText(Translate("claim_multiplied", 2));
    doubleButton->StartCheck();
}

}  // namespace varnock::modes
