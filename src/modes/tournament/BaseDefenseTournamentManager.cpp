/*
 * Advances the stored tournament once a second while the menu is loaded, refreshes its countdowns
 * and raises the promotion or end screen when an outcome calls for it. The rules sit in the
 * tournament object and the drawing in the panel; this component carries data between the two.
 * Init has to run before OnMainMenuLoaded, because it reads the switch that the later steps test,
 * and OnMainMenuLoaded loads the rows that the screens need. Popups wait for the base-defense
 * page: what happens while it is closed is picked up from the stored flags by OnBaseDefenseOpened.
 */
#include "modes/tournament/BaseDefenseTournamentManager.h"

#include "core/remote/DVR.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/UI_SuitcaseOpening_Panel.h"
#include "engine/Runtime.h"
#include "engine/text/Translations.h"
#include "modes/Overlay.h"
#include "modes/tournament/TournamentViews.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using core::Stored::Value;
using Tournament = BaseDefenseTournament;

constexpr Value<bool> TutorialShown{"BaseDefenseTournament_TutorialShown"};
// The default of -1 makes even occurrence 0 compare as not yet reported.
constexpr Value<int> LastOccurrenceReported{"BDTournament_AvailableAnalytics", -1};

// Counts the openings of this occurrence under the key, and reports this one.
void ReportOpening(std::string_view counter, std::string_view event)
{
    // The occurrence is part of the key, so each tournament has a count of its own. The first menu
    // opening of occurrence 3 adds to BaseDefenseTournament_EventOpenedCount_3 and reports
    // BD:MenuOpened:Occurrence_3:Opened_1.
    const std::string key = fmt::format("BaseDefenseTournament_{}_{}", counter, Tournament::Occurrence());
    const Value<int> count{key};
    count.Add(1);
    sdk::Analytics::DesignEvent(
        fmt::format("BD:{}:Occurrence_{}:Opened_{}", event, Tournament::Occurrence(), count.Get()));
}

}  // namespace

BaseDefenseTournamentManager& BaseDefenseTournamentManager::Create(ui::Parent shortcuts)
{
    Object& layer = Overlay::CreateLayer(shortcuts, "Tournament");
    auto& manager = layer.Add<BaseDefenseTournamentManager>();
    manager.panel = UI_BaseDefenseTournament_Panel::Create(layer);
    manager.suitcase = core::UI_SuitcaseOpening_Panel::Create(layer);
    manager.pointsFlow = core::ObjectFlow::Create(layer, "pointsFlow", "tournament/point");

    const theme::Shortcut shortcut = theme::ShortcutButton(shortcuts, "baseDefenseTournamentButton", "defense/shield");
    manager.baseDefenseTournamentButton = shortcut.button;
    manager.shortcutTimer = shortcut.caption;
    manager.shortcutDivision = theme::Picture(shortcut.picture, "", 80).Place(ui::Anchor::BottomRight, {20, 0});
    manager.shortcutNotification = theme::Badge(shortcut.button, "notification").root.GetObject();
    return manager;
}

// ShowNotification writes to shortcutNotification, which Create fills last, so the signal must not
// fire before Create is done. OnUpdate stays idle until then because raceEnabled starts out false.
void BaseDefenseTournamentManager::OnCreated()
{
    BecomeInstance();
    tournament.onNotificationChanged.Connect(*this, &BaseDefenseTournamentManager::ShowNotification);
}

void BaseDefenseTournamentManager::Init()
{
    // The handlers test this copy, so a changed remote switch takes effect at the next Init.
    raceEnabled = core::DVR::BaseDefenseTournamentEnabled;
    ShowNotification(raceEnabled && Tournament::Notification.Get());
    if (!leaderboardButton)
        return;
    leaderboardButton->GetObject().SetActive(raceEnabled);
    // Init runs again whenever a page shows. Without the Clear, one click would open the
    // leaderboard and count the opening several times.
    leaderboardButton->button->onClick.Clear();
    leaderboardButton->button->onClick.Connect(*this, &BaseDefenseTournamentManager::OnLeaderboardButtonClick);
}

void BaseDefenseTournamentManager::OnMainMenuLoaded()
{
    // Cleared before UpdateTournament runs below, so an outcome found while loading raises no
    // popup here.
    isBaseDefenseOpen = false;
    if (!raceEnabled)
        return;
    // Open comes first: LocalPlayer takes the last row and DivisionStats indexes the
    // configuration, so both need loaded data.
    tournament.Open(core::DVR::BaseDefenseTournamentConfig.Parse<BaseDefenseTournamentConfig>());
    UpdateTournament();
    tournament.UpdatePlayersProgress();
    // UpdateTournament redraws the division just after a promotion, so a fresh load has to draw it
    // here.
    ShowDivision();
    if (LastOccurrenceReported.Get() < Tournament::Occurrence()) {
        LastOccurrenceReported.Set(Tournament::Occurrence());
        sdk::Analytics::DesignEvent(fmt::format("BD:Available:Occurrence_{}", Tournament::Occurrence()));
    }
}

void BaseDefenseTournamentManager::OnBaseDefenseOpened()
{
    if (!raceEnabled)
        return;
    isBaseDefenseOpen = true;
    ReportOpening("EventOpenedCount", "MenuOpened");
    // An unclaimed prize goes first and skips the tutorial, the promotion and the points.
    // ClaimReward calls this method again when the suitcase is done, which gives them their turn.
    if (Tournament::Ended.Get())
        return ShowTournamentEndRewards();
    if (!TutorialShown.Get()) {
        TutorialShown.Set(true);
        panel->ShowTutorial();
    }
    if (Tournament::RankUpReady.Get())
        ShowPromotion();
    AfterReal(1, [this] { ScoreCachedPoints(); });
}

void BaseDefenseTournamentManager::GenerateJson()
{
    constexpr int indent = 2;
    const auto config = core::DVR::BaseDefenseTournamentConfig.Parse<BaseDefenseTournamentConfig>();
    Log::Info("{}", json::Document::Of(config).Text(indent));
}

void BaseDefenseTournamentManager::OnUpdate()
{
    if (!raceEnabled || (sinceLastTick += Time::Delta()) < 1)
        return;
    // Subtracting 1 instead of resetting keeps the remainder: 1.02 seconds leave 0.02. After a
    // frame of 3.5 seconds the next two frames tick as well.
    sinceLastTick -= 1;
    UpdateTournament();
}

void BaseDefenseTournamentManager::UpdateTournament()
{
    const Tournament::Outcome outcome = tournament.UpdateTournamentProgress();
    ShowTimers();
    if (outcome == Tournament::Outcome::Promoted) {
        ShowDivision();
        if (isBaseDefenseOpen)
            ShowPromotion();
    } else if (outcome == Tournament::Outcome::Ended && isBaseDefenseOpen) {
        ShowTournamentEndRewards();
    }
}

void BaseDefenseTournamentManager::ShowDivision()
{
    shortcutDivision->SetSprite(Tournament::Division().DivisionSprite);
    if (leaderboardButton)
        leaderboardButton->Init(Tournament::Division());
}

void BaseDefenseTournamentManager::ShowTimers()
{
    // Counts down to midnight, so 21:30:00 shows 02:30:00.
    const std::string daily = (DateTime::Today().AddDays(1) - DateTime::Now()).Format("hh:mm:ss");
    // Held at zero once the end has passed, so that no negative parts are printed. The seconds are
    // dropped: 2 days, 5 hours, 7 minutes and 40 seconds print as 02, 05 and 07 with their units.
    const TimeSpan week = std::max(tournament.EventEndDate() - DateTime::Now(), TimeSpan());
    const std::string weekly =
        fmt::format("{:02}{} {:02}{} {:02}{}", week.Days(), Translate("days_short"), week.Hours(),
                    Translate("hours_short"), week.Minutes(), Translate("minutes_short"));
    panel->SetTimer(daily, weekly);
    shortcutTimer->SetText(weekly);
    if (leaderboardButton)
        leaderboardButton->timerText->SetText(daily);
}

void BaseDefenseTournamentManager::ShowNotification(bool lit)
{
    shortcutNotification->SetActive(lit);
    if (leaderboardButton)
        leaderboardButton->notification->SetActive(lit);
}

void BaseDefenseTournamentManager::ShowPromotion()
{
    // Cleared as the notice goes up, so that the next opening of the page does not repeat it.
    Tournament::RankUpReady.Set(false);
    panel->ShowRankUp(Tournament::Division());
}

void BaseDefenseTournamentManager::ScoreCachedPoints()
{
    // The points are scored even without a button to fly to; in that case the animation alone is
    // skipped.
    const int points = tournament.ScoreCachedPoints();
    if (points == 0 || !leaderboardButton)
        return;
    pointsFlow->projectileAmount = points;
    pointsFlow->target = leaderboardButton->divisionImage->GetRect();
    pointsFlow->Flow();
}

void BaseDefenseTournamentManager::OnLeaderboardButtonClick()
{
    // The ranks must be fresh before the rows are handed over, since the panel sorts by them.
    tournament.UpdateRanks();
    panel->ShowLeaderboard(tournament.Players(), Tournament::Division(), tournament.DivisionStats(),
                           (DateTime::Now() - tournament.EventStartDate()).Days());
    tournament.SetNotification(false);
    ReportOpening("LeaderboardOpenedCount", "LeaderboardOpened");
}

void BaseDefenseTournamentManager::ShowTournamentEndRewards()
{
    const int rank = tournament.LocalPlayer().Rank;
    panel->ShowTournamentEndPanel(Tournament::Division(), rank, tournament.DivisionStats().RewardFor(rank),
                                  [this](BaseDefenseTournamentRewards prize) { ClaimReward(prize); });
}

void BaseDefenseTournamentManager::ClaimReward(BaseDefenseTournamentRewards prize)
{
    // The next tournament starts in the write that pays the prize, so that the prize cannot be paid twice.
    suitcase->onPaying.Disconnect(*this);
    // The Disconnect above drops a handler left by a claim that never reached payment. Otherwise
    // one payment could start two tournaments.
    suitcase->onPaying.ConnectOnce(*this, [this] { tournament.StartNextTournament(); });
    suitcase->Show(prize.coinsReward, prize.gemsReward, "RV_BaseDefenseTournamentReward", false, [this] {
        ShowDivision();
        OnBaseDefenseOpened();
    });
}

}  // namespace varnock::modes
