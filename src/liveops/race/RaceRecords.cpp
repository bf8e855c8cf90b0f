/*
 * Ties the race's records to their JSON keys and refuses values that the race could not run on.
 * Each Members function pairs keys with fields, and the Validate functions state through
 * json::Require what must hold between those fields. The saved race and the remote configuration
 * are checked apart from each other, so no check here compares one with the other.
 */
#include "liveops/race/RaceRecords.h"

#include "liveops/profile/Profile.h"

namespace varnock::liveops {

void OperationMoneyChaseBotConfig::Members(json::Fields& field)
{
    field("winChancePercent", winChancePercent)("levelIncrementMinutes", levelIncrementMinutes);
}

void OperationMoneyChaseBotConfig::Validate() const
{
    json::Require(levelIncrementMinutes > 0, "levelIncrementMinutes is not above 0");
}

void OperationMoneyChaseLeagueConfig::Members(json::Fields& field)
{
    // The levelGoal has no key here, since it belongs to the remote configuration, so a goal
    // written in the leagues' own text is not picked up.
    field("leagueKey", leagueKey)("leagueName", leagueName)("rewards", rewards)("botConfigs", botConfigs);
    field("color", color)("roadColor", roadColor)("roadSideColor", roadSideColor);
}

void OperationMoneyChasePlayerData::Members(json::Fields& field)
{
    field("name", name)("iconID", iconID)("completedLevelAmount", completedLevelAmount)("isReal", isReal);
}

void OperationMoneyChasePlayerData::Validate() const
{
    json::Require(iconID >= 0 && iconID < Profile::AvatarCount, "there is no such avatar");
    json::Require(completedLevelAmount >= 0, "completedLevelAmount is negative");
}

void OperationMoneyChaseSaveData::Members(json::Fields& field)
{
    field("leaguePresentationList", leaguePresentationList)("isAllLeaguesCompleted", isAllLeaguesCompleted);
    field("currentLeagueIndex", currentLeagueIndex)("nextOperationTime", nextOperationTime);
    field("lastScoreCalculateTime", lastScoreCalculateTime)("players", players);
}

void OperationMoneyChaseSaveData::Validate() const
{
    // Until the player joins there are no racers to count, so -1 passes without a look at the
    // lists.
    if (currentLeagueIndex == -1)
        return;
    json::Require(currentLeagueIndex >= 0 && currentLeagueIndex < RaceLeagues, "there is no such league");
    json::Require(Count(leaguePresentationList) == RaceLeagues,
                  "leaguePresentationList needs an entry for each league");
    // PlayerAmount is the four bots plus the player, which makes five. Exactly one must be real,
    // because the player's place is worked out from that entry.
    json::Require(Count(players) == OperationMoneyChaseLeagueConfig().PlayerAmount() &&
                      std::ranges::count(players, true, &OperationMoneyChasePlayerData::isReal) == 1,
                  "a league needs five racers, one of them real");
}

void MoneyChaseConfig::Members(json::Fields& field)
{
    field("StartLevel", startLevel)("CatchupRVEnabled", catchupRVEnabled)("EventStartDay", eventStartDay);
    field("EventStartHour", eventStartHour);
    field("EventDuration", eventDuration)("ShowEventPageAfterLevel", showEventPageAfterLevel);
    field("ShowEventOnGameStarted", showEventOnGameStarted);

    // The keys are put together from these names, such as RookieLeagueLevelGoal and
    // EliteLeagueThirdPlaceGem. Both arrays are indexed up to RaceLeagues and RacePlaces, so
    // raising either constant needs another name here.
    constexpr std::array LeagueNames{"Rookie", "Veteran", "Elite"}, PlaceNames{"First", "Second", "Third"};
    for (int i = 0; i < RaceLeagues; ++i) {
        field(fmt::format("{}LeagueLevelGoal", LeagueNames[i]), leagues[i].levelGoal);
        for (int place = 0; place < RacePlaces; ++place) {
            const std::string prefix = fmt::format("{}League{}Place", LeagueNames[i], PlaceNames[place]);
            field(prefix + "Cash", leagues[i].prizes[place].cash)(prefix + "Gem", leagues[i].prizes[place].gem);
        }
    }
}

void MoneyChaseConfig::Validate() const
{
    constexpr int HoursInAYear = 24 * 366;
    // The name must match exactly, not just parse. StartDay() calls value() on the same parse,
    // which would throw for a text that names no day.
    const auto day = ParseEnum<Weekday>(eventStartDay);
    json::Require(day && ToName(*day) == eventStartDay, "EventStartDay is not a weekday");
    json::Require(eventStartHour >= 0 && eventStartHour <= 24, "EventStartHour is not an hour of the day");
    json::Require(eventDuration > 0 && eventDuration <= HoursInAYear, "EventDuration is out of range");
    for (const League& league : leagues) {
        json::Require(league.levelGoal > 0, "a level goal is not above 0");
        for (const Prize& prize : league.prizes)
            json::Require(prize.cash >= 0 && prize.gem >= 0, "a prize is negative");
    }
}

}  // namespace varnock::liveops
