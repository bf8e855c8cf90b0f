#pragma once

#include "core/save/Stored.h"
#include "modes/WeeklyTime.h"

namespace varnock::modes {

enum class MetroEventStates { None, Waiting, Live };
constexpr auto EnumNames(MetroEventStates)
{
    return std::array{"None", "Waiting", "Live"};
}

// The remote text "METRO_EVENT_CONFIG".
struct MetroEventConfigs {
    int entryCostInGems = 100;
    int reviveWithBoostedAmmoCost = 100;
    std::string restartType = "ResetAll";  // or "ResetLine"
    int newTicketCooldownInSeconds = 14400;
    WeeklyTime anticipationStart{"Sunday", 0};
    WeeklyTime eventStart{"Monday", 12};
    WeeklyTime eventEnd{"Thursday", 0};

    void Members(json::Fields& field);
    void Validate() const { json::Require(newTicketCooldownInSeconds > 0, "the tickets' cooldown is not above 0"); }
};

// The rules of the metro event: its week, its tickets and the state of the ride. All of it lives in the preference
// store. In permanent mode it is live for ever.
class MetroEvent {
public:
    static constexpr int mostTickets = 3;

    static constexpr core::Stored::Value<int> Occurrence{"MetroEvent_Occurrence"};  // live periods begun
    static constexpr core::Stored::Value<int> Tickets{"MetroEvent_Tickets", mostTickets};
    static constexpr core::Stored::Value<bool> AnimateProgress{"MetroEvent_AnimateProgress"};  // at the next opening
    static constexpr core::Stored::Value<bool> ChallengeComplete{"MetroEvent_ChallengeComplete"};
    static constexpr core::Stored::Value<bool> ChallengeRestarted{"MetroEvent_ChallengeRestarted"};  // given up
    static constexpr core::Stored::Value<bool> RewardClaimed{"MetroEvent_RewardClaimed"};
    static constexpr core::Stored::Value<int> LineCompletionRewardClaimed{"MetroEvent_LineCompletionRewardClaimed"};

    // Sends the design event "MetroEvent:<what>:Occurrence_N<detail>".
    static void Report(std::string_view what, std::string_view detail = {});
    // "25:01:01"
    static std::string GetTimerString(double seconds);

    static MetroEventStates State();
    void UpdateEventState() const;
    // Until it goes live, or until it ends.
    double RemainingSeconds() const;
    // Wipes the ride and its rewards; the tickets stay.
    static void EndEvent();

    static bool IsFinalRewardDue() { return ChallengeComplete.Get() && !RewardClaimed.Get(); }
    // Takes a player who has given up back to the start of the first line, or of their own.
    void RestartRide() const;

    void RefillTickets() const;
    double SecondsToNextTicket() const;
    static void SpendTicket();

    MetroEventConfigs config;
};

}  // namespace varnock::modes
