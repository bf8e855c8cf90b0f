/*
 * Works out from the clock which part of its week the event is in, and keeps count of the tickets
 * that pay for rides. UpdateEventState compares the present with three weekly moments and changes
 * the stored state through Leave or GoLive, which wipe the old ride through EndEvent once a live
 * period is over. Tickets come back according to one stored start time, which is set anew when a
 * full stock is first broken and after each refill.
 */
#include "modes/metro/MetroEvent.h"

#include "combat/damage/DamageRules.h"
#include "core/remote/DVR.h"
#include "modes/metro/MetroSystem.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::modes {
namespace {

namespace Stored = core::Stored;
using enum MetroEventStates;

constexpr auto stateKey = "MetroEvent_State";
constexpr auto periodStartKey = "Metro_CurrentEventStartDay";
constexpr auto cooldownStartKey = "MetroEvent_LastTimeTicketWasAcquired";
constexpr auto dateForm = Stored::DateForm::Invariant;
constexpr int longestPeriodDays = 6;

void SetState(MetroEventStates state)
{
    Stored::SaveText(stateKey, ToName(state), false);
}

// Whether the last such moment lies nearer than the next.
bool IsRecent(const WeeklyTime& moment, DateTime now)
{
    // For a moment that returns weekly, this holds for about 84 hours after it.
    return now - moment.Previous(now) < moment.Next(now) - now;
}

bool IsNear(const WeeklyTime& moment, DateTime now)
{
    return moment.Next(now) - now < now - moment.Previous(now);
}

bool IsBetween(const WeeklyTime& from, const WeeklyTime& to, DateTime now)
{
    // On the moment's own day Previous may still lie ahead. The difference in IsRecent would then
    // be negative and pass, so the first test is needed to keep the period from beginning early.
    return now > from.Previous(now) && IsRecent(from, now) && IsNear(to, now);
}

// The old state must be read before it is overwritten, as only a live ride has anything to wipe.
void Leave(MetroEventStates next)
{
    if (MetroEvent::State() == Live)
        MetroEvent::EndEvent();
    SetState(next);
}

void GoLive(DateTime start)
{
    const DateTime storedStart = Stored::LoadDate(periodStartKey, dateForm).value_or(DateTime());
    // A state still Live from a start more than six days ago belongs to an earlier week, for
    // example when the game was not opened in between. EndEvent sets None, so the code below then
    // begins a new period; within the same week it returns and nothing is counted twice.
    if (MetroEvent::State() == Live && (DateTime::Now() - storedStart).Days() > longestPeriodDays)
        MetroEvent::EndEvent();
    if (MetroEvent::State() == Live)
        return;
    MetroEvent::Occurrence.Add(1);
    Stored::SaveDate(periodStartKey, start, dateForm);
    SetState(Live);
}

void StartCooldown()
{
    Stored::SaveDate(cooldownStartKey, DateTime::Now(), dateForm);
}

double SecondsOfCooldown()
{
    const auto start = Stored::LoadDate(cooldownStartKey, dateForm);
    // Without a start the missing tickets would never come back.
    if (!start)
        StartCooldown();
    return start ? (DateTime::Now() - *start).TotalSeconds() : 0;
}

}  // namespace

void MetroEventConfigs::Members(json::Fields& field)
{
    field("entryCostInGems", entryCostInGems)("reviveWithBoostedAmmoCost", reviveWithBoostedAmmoCost);
    field("restartType", restartType)("newTicketCooldownInSeconds", newTicketCooldownInSeconds);
    field("anticipationStart", anticipationStart)("eventStart", eventStart)("eventEnd", eventEnd);
}

void MetroEvent::Report(std::string_view what, std::string_view detail)
{
    sdk::Analytics::DesignEvent(fmt::format("MetroEvent:{}:Occurrence_{}{}", what, Occurrence.Get(), detail));
}

std::string MetroEvent::GetTimerString(double seconds)
{
    // Negative times show as 00:00:00, and hours are not turned into days.
    const int whole = std::max(0, Truncate(seconds));
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

MetroEventStates MetroEvent::State()
{
    return ParseEnum<MetroEventStates>(Stored::LoadText(stateKey).value_or("")).value_or(None);
}

// In the hours before the start, on its own day, no rule holds and the state stays what it was.
void MetroEvent::UpdateEventState() const
{
    // With the default moments the state is None from Thursday to Saturday, Waiting from Sunday
    // and Live from Monday noon until Thursday begins.
    const DateTime now = DateTime::Now();
    if (core::DVR::MetroEventPermanent)
        SetState(Live);
    else if (IsRecent(config.eventEnd, now) && IsNear(config.anticipationStart, now))
        Leave(None);
    else if (IsBetween(config.eventStart, config.eventEnd, now))
        GoLive(config.eventStart.Previous(now));
    else if (IsBetween(config.anticipationStart, config.eventStart, now))
        Leave(Waiting);
}

double MetroEvent::RemainingSeconds() const
{
    const DateTime now = DateTime::Now();
    const WeeklyTime& start = config.eventStart;
    // On the start's own day Next would already mean the following week, so Previous supplies that
    // day's start.
    if (State() == Waiting)
        return ((now.DayOfWeek() == start.Day() ? start.Previous(now) : start.Next(now)) - now).TotalSeconds();
    return State() == Live ? (config.eventEnd.Next(now) - now).TotalSeconds() : 0;
}

void MetroEvent::EndEvent()
{
    for (const auto& flag :
         {ChallengeComplete, ChallengeRestarted, AnimateProgress, combat::MetroDamageResistanceBoost, RewardClaimed})
        flag.Set(false);
    LineCompletionRewardClaimed.Set(0);
    SetState(None);
    MetroSystem::Instance().ResetProgress();
}

void MetroEvent::RestartRide() const
{
    auto& metro = MetroSystem::Instance();
    // Any text other than "ResetLine" sends the player back to the first line.
    if (config.restartType != "ResetLine")
        metro.currentLineIndex.Set(0);
    metro.currentLevelIndex.Set(0);
    ChallengeRestarted.Set(false);
}

// Time left over after the last whole cooldown is dropped.
void MetroEvent::RefillTickets() const
{
    if (Tickets.Get() >= mostTickets)
        return;
    // The cap is applied before the conversion to int, so a very long absence cannot overflow it.
    // With a cooldown of 14400, 30000 seconds give 2.08 and so 2 tickets.
    const int earned = Truncate(std::min<double>(SecondsOfCooldown() / config.newTicketCooldownInSeconds, mostTickets));
    if (earned <= 0)
        return;
    Tickets.Set(std::min(std::max(0, Tickets.Get()) + earned, mostTickets));
    StartCooldown();
}

double MetroEvent::SecondsToNextTicket() const
{
    return Tickets.Get() < mostTickets ? config.newTicketCooldownInSeconds - SecondsOfCooldown() : 0;
}

void MetroEvent::SpendTicket()
{
    // Only a full stock starts the clock. Going from 2 to 1 leaves the running cooldown alone, so
    // the time already waited still counts.
    if (Tickets.Get() >= mostTickets)
        StartCooldown();
    Tickets.Set(Tickets.Get() - 1);
    Stored::Flush();
}

}  // namespace varnock::modes
