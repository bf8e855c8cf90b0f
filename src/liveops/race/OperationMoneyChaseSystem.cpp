/*
 * Decides which race window counts, fills a league with bots and the player, moves their scores,
 * and passes the player on or ends the race. LoadData and the remote settings have to come before
 * Init, which uses both to choose the window and the state. After that, completed levels drive the
 * scores through OnLevelCompleted, while CatchUpBots makes up for time away. Ranks are not stored;
 * Standings works them out from the level counts.
 */
#include "liveops/race/OperationMoneyChaseSystem.h"

#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "engine/base/Content.h"
#include "engine/base/Random.h"
#include "liveops/chests/ChestSystem.h"
#include "liveops/clock/EventClock.h"
#include "liveops/profile/Profile.h"

#include <numeric>

namespace varnock::liveops {

using namespace core;

namespace {

constexpr auto SaveKey = "operation_money_chase_save";
constexpr float ShareOfUnnamedBots = 0.3f;

struct RemoteConfig {
    MoneyChaseConfig data;

    void Members(json::Fields& field) { field.Required("MoneyChaseConfig", data); }
};

std::string DefaultName()
{
    return Format("Player{0}", Random::Range(1000, 10'000));
}

}  // namespace

OperationMoneyChaseSystem::OperationMoneyChaseSystem()
    : leagues(Content::Get<decltype(leagues)>("liveops/leagues.json"))
{}

void OperationMoneyChaseSystem::LoadData()
{
    data = Stored::Load<OperationMoneyChaseSaveData>(SaveKey).value_or(data);
    tempProgressionData.clear();
    Profile& profile = Profile::Instance();
    // RealLane gives the list's size when the player is not in it, so HasIndex fails for a save
    // without a race. A made-up name is used only in that case, and only over a blank one.
    if (HasIndex(data.players, RealLane())) {
        profile.playerName.Set(data.players[RealLane()].name);
        profile.playerAvatarID.Set(data.players[RealLane()].iconID);
    } else if (Trim(profile.playerName.Get()).empty()) {
        profile.playerName.Set(DefaultName());
    }
}

void OperationMoneyChaseSystem::SaveData(bool saveImmediately) const
{
    Stored::Save(SaveKey, data, saveImmediately);
}

void OperationMoneyChaseSystem::LoadRemoteConfig()
{
    // Unsubscribing first keeps a repeated call from leaving two subscriptions.
    DVR::MoneyChaseConfig.Observe().Unsubscribe(*this);
    DVR::MoneyChaseConfig.Observe().Subscribe(*this, &OperationMoneyChaseSystem::ApplyConfig);
}

void OperationMoneyChaseSystem::ApplyConfig()
{
    config = DVR::MoneyChaseConfig.Parse<RemoteConfig>().data;
    for (int i = 0; i < RaceLeagues; ++i) {
        leagues[i].levelGoal = config.leagues[i].levelGoal;
        for (int place = 0; place < RacePlaces; ++place) {
            // Minimum and maximum get the same value, so the chest's range shrinks to the exact
            // prize. A reward without a chest model is passed over.
            if (ChestModel* chest = ChestSystem::Instance().FindModel(leagues[i].rewards[place])) {
                chest->minMoney = chest->maxMoney = config.leagues[i].prizes[place].cash;
                chest->minGem = chest->maxGem = config.leagues[i].prizes[place].gem;
            }
        }
    }
}

void OperationMoneyChaseSystem::Init()
{
    const DateTime now = SystemTimer::Now();
    if (!Live() && OperationStartTime() <= now)
        data.nextOperationTime = NextWindow();

    // A saved league index, not the clock, tells that the player has joined, so a racer stays
    // Started even after the window has closed. Otherwise a start 20 hours away gives Prepared,
    // and one 30 hours away gives Ended.
    if (data.currentLeagueIndex != -1) {
        state = OperationState::Started;
        CatchUpBots();
    } else {
        state = OperationStartTime().AddDays(-1) < now ? OperationState::Prepared : OperationState::Ended;
    }

    GlobalBinder::Instance().levelCompletedEvent.Connect(*this, &OperationMoneyChaseSystem::OnLevelCompleted);
    Profile::Instance().playerAvatarID.onChanged.Connect(*this, &OperationMoneyChaseSystem::OnProfileChanged);
    Profile::Instance().playerName.onChanged.Connect(*this, &OperationMoneyChaseSystem::OnProfileChanged);
}

// The first that has not ended, counting its length in whole days.
DateTime OperationMoneyChaseSystem::NextWindow() const
{
    const DateTime now = SystemTimer::Now();
    const int days = config.eventDuration / 24;
    // Searching from one event length ago finds a window that is still open. With 48 hours from
    // Friday 12:00, Sunday 10:00 leads back to that Friday, whose window ends at Sunday 12:00 and
    // is taken. At Sunday 13:00 it is over, so the start moves on seven days.
    const DateTime earliest = now.Date().AddDays(-days);
    const int daysAhead = (static_cast<int>(config.StartDay()) - static_cast<int>(earliest.DayOfWeek()) + 7) % 7;
    const DateTime start = earliest.AddDays(daysAhead).AddHours(config.eventStartHour);
    return start.AddDays(days) > now ? start : start.AddDays(7);
}

void OperationMoneyChaseSystem::CatchUpBots()
{
    double minutes = std::max((SystemTimer::Now() - data.lastScoreCalculateTime).TotalMinutes(), 0.0);
    const int goal = CurrentLeague().levelGoal;
    // The places of a finished league stand until the player has seen them.
    if (!IsLeagueCompleted()) {
        ForEachBot([&](Racer& bot, const OperationMoneyChaseBotConfig& pace) {
            // A bot stops at the goal, and its finishing time limits the bots visited after it.
            // With a goal of 10 and 90 minutes away, a bot at 7 that needs 20 minutes a level
            // could gain 4 but gets 3. That cuts `minutes` to 60, so a next bot at 25 minutes a
            // level gains 2, not 3.
            const int missing = goal - bot.completedLevelAmount;
            const int gained = Truncate(minutes / pace.levelIncrementMinutes);
            if (gained >= missing)
                minutes = pace.levelIncrementMinutes * static_cast<float>(missing);
            bot.completedLevelAmount += std::min(gained, missing);
        });
    }
    data.lastScoreCalculateTime = SystemTimer::Now();
    tempProgressionData.assign(data.players.size(), 0);
}

bool OperationMoneyChaseSystem::Enabled() const
{
    return DVR::MoneyChaseEnabled && Progress::Instance().currentMissionIndex >= config.startLevel;
}

bool OperationMoneyChaseSystem::Live() const
{
    return OperationStartTime() < SystemTimer::Now() && SystemTimer::Now() < OperationEndTime();
}

int OperationMoneyChaseSystem::LeadersLevels() const
{
    return data.players.empty() ? 0 : data.players[Standings().front()].completedLevelAmount;
}

std::vector<int> OperationMoneyChaseSystem::Standings() const
{
    std::vector<int> lanes(data.players.size());
    std::iota(lanes.begin(), lanes.end(), 0);
    // True sorts above false, which settles ties for the player. Counts of 5, 3, 5, 5, 1 with the
    // player in lane 2 give the lanes 2, 0, 3, 1, 4.
    std::ranges::stable_sort(lanes, std::greater(), [this](int lane) {
        return std::pair(data.players[lane].completedLevelAmount, data.players[lane].isReal);
    });
    return lanes;
}

int OperationMoneyChaseSystem::RealLane() const
{
    return static_cast<int>(std::ranges::find(data.players, true, &Racer::isReal) - data.players.begin());
}

void OperationMoneyChaseSystem::StartOperation()
{
    data.leaguePresentationList.assign(RaceLeagues, false);
    state = OperationState::Started;
    BeginLeague(0);
}

void OperationMoneyChaseSystem::JumpPlayerToFirst()
{
    // Drawing level is enough, as the player wins ties: 4 levels against a leader's 6 become 6,
    // and the rank becomes 1.
    data.players.at(RealLane()).completedLevelAmount = LeadersLevels();
    SaveData(true);
    playerScoreChangeEvent.Raise();
}

void OperationMoneyChaseSystem::PassToNextLeague()
{
    if (data.currentLeagueIndex + 1 < RaceLeagues) {
        BeginLeague(data.currentLeagueIndex + 1);
    } else {
        data.isAllLeaguesCompleted = true;
        StopOperation();
    }
    SaveData(true);
}

void OperationMoneyChaseSystem::StopOperation()
{
    data.currentLeagueIndex = -1;
    if (state != OperationState::Started)
        return;
    state = OperationState::Ended;
    // A launch after the window closed has already moved on to the next one.
    if (OperationStartTime() <= SystemTimer::Now())
        data.nextOperationTime = OperationStartTime().AddDays(7);
}

bool OperationMoneyChaseSystem::SeeLeaguePresentation()
{
    const bool seen = data.leaguePresentationList.at(data.currentLeagueIndex);
    data.leaguePresentationList[data.currentLeagueIndex] = true;
    return seen;
}

void OperationMoneyChaseSystem::BeginLeague(int index)
{
    data.currentLeagueIndex = index;
    GeneratePlayers();
    AnalyticsController::OperationMoneyChaseDesignEvent("LeagueProgress:" + CurrentLeague().leagueName);
}

void OperationMoneyChaseSystem::GeneratePlayers()
{
    // Restarting the clock keeps CatchUpBots from crediting the new bots with time from before
    // they were made.
    data.lastScoreCalculateTime = SystemTimer::Now();
    tempProgressionData.clear();
    data.players.clear();

    const int amount = CurrentLeague().PlayerAmount();
    auto names = Content::Get<std::vector<std::string>>("liveops/racer_names.json");
    Random::Shuffle(names);
    for (int i = 0; i < amount - 1; ++i) {
        // The list is shuffled and read once from the front, so no entry is used twice. About 70
        // in 100 bots take one; the others, and bots past the list's end, get a made-up name.
        const bool named = Random::Value() > ShareOfUnnamedBots && HasIndex(names, i);
        data.players.push_back({named ? names[i] : DefaultName(), Random::Range(0, Profile::AvatarCount)});
    }
    const Profile& profile = Profile::Instance();
    // The player takes the middle lane: with 5 racers, index 2, which moves the last two bots to
    // lanes 3 and 4.
    data.players.insert(data.players.begin() + amount / 2, {profile.playerName, profile.playerAvatarID, 0, true});
}

void OperationMoneyChaseSystem::OnLevelCompleted()
{
    // The state is tested before the goal, because CurrentLeague throws at index -1. Once a racer
    // has reached the goal, further levels change no score.
    if (!Enabled() || state != OperationState::Started || IsLeagueCompleted())
        return;
    ForEachBot([](Racer& bot, const OperationMoneyChaseBotConfig& skill) {
        if (skill.winChancePercent > Random::Range(0.f, 100.f))
            ++bot.completedLevelAmount;
    });
    // The bots have just had their chance for this level, so CatchUpBots must not count the same
    // time again.
    data.lastScoreCalculateTime = SystemTimer::Now();
    ++data.players.at(RealLane()).completedLevelAmount;
    playerScoreChangeEvent.Raise();
    AnalyticsController::OperationMoneyChaseDesignEvent(
        Format("LeagueRankProgress:{0}:{1}", CurrentLeague().leagueName, GetRealPlayerOrder()));
}

void OperationMoneyChaseSystem::OnProfileChanged()
{
    if (state != OperationState::Started)
        return;
    // LoadData copies the racer back over the profile, so a change has to reach the racer too.
    Racer& player = data.players.at(RealLane());
    player.name = Profile::Instance().playerName;
    player.iconID = Profile::Instance().playerAvatarID;
}

void OperationMoneyChaseSystem::ForEachBot(
    const std::function<void(Racer&, const OperationMoneyChaseBotConfig&)>& visit)
{
    // Settings go by bot number, not by lane: with the player in lane 2, the bot in lane 3 uses
    // entry 2. `at` throws if there are fewer entries than bots.
    int index = 0;
    for (Racer& racer : data.players)
        if (!racer.isReal)
            visit(racer, CurrentLeague().botConfigs.at(index++));
}

}  // namespace varnock::liveops
