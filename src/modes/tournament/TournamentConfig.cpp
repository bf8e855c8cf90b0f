/*
 * Binds the league's remote configuration to its structures, checks it, and answers from it what a
 * rank earns and how many points an opponent gains in an hour. The Members methods name the JSON
 * fields, and the Validate methods reject values that do not fit together. The lookups lean on
 * those checks: RewardFor needs a non-empty list, and OpponentStats needs each difficulty name to
 * have an entry.
 */
#include "modes/tournament/TournamentConfig.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"

namespace varnock::modes {
namespace {

// The bound also keeps the + 1 in RandomShare from overflowing. Inside that function a parameter
// of the same name hides this constant.
constexpr int mostPercent = 1'000'000;

bool IsPercentRange(int least, int most)
{
    return 0 <= least && least <= most && most <= mostPercent;
}

float RandomShare(int leastPercent, int mostPercent, int of)
{
    // The upper end of Range is exclusive, hence the + 1. The cast comes before the division,
    // which would otherwise cut 15 / 100 to 0. A draw of 15 percent of 50 gives 7.5.
    return static_cast<float>(Random::Range(leastPercent, mostPercent + 1)) / 100 * static_cast<float>(of);
}

}  // namespace

BaseDefenseTournamentRewards BaseDefenseTournamentDivisionsStats::RewardFor(int rank) const
{
    // With three entries, rank 2 gets the third and so does rank 7.
    return HasIndex(Rewards, rank) ? Rewards[rank] : Rewards.back();
}

void BaseDefenseTournamentDivisionsStats::Members(json::Fields& field)
{
    field("DivisionName", DivisionName)("Difficulties", Difficulties)("Rewards", Rewards);
}

float BaseDefenseTournamentOpponentStats::GetScorePerHour(int playerGain, int playerTotal) const
{
    // The order of the cases matters: a total of zero is tested first, because a share of nothing
    // would leave the opponents at zero too.
    if (playerTotal == 0)
        return Random::Range(BaseProgressMin, BaseProgressMax);
    // With a gain of 10 and a range of 50 to 150 percent, the opponent scores between 5 and 15.
    if (playerGain > 0)
        return RandomShare(ActivePlayerPercentProgressMinimum, ActivePlayerPercentProgressMaximum, playerGain);
    // The draw runs from 1 to 100, so a chance of 30 lets the draws 1 to 30 through, and a chance
    // of 0 lets none.
    if (Random::Range(1, 101) > InactivePlayerProgressChanceToScore)
        return 0;
    // With a total of 100 and a field value of 2, a draw of 1 percent is raised from 1 to 2, while
    // 5 percent stays 5.
    return std::max(InactivePlayerProgressCapPerHour, RandomShare(InactivePlayerPercentProgressMinimum,
                                                                  InactivePlayerPercentProgressMaximum, playerTotal));
}

void BaseDefenseTournamentOpponentStats::Members(json::Fields& field)
{
    field("DifficultyName", DifficultyName)("BaseProgressMin", BaseProgressMin)("BaseProgressMax", BaseProgressMax);
    field("ActivePlayerPercentProgressMinimum", ActivePlayerPercentProgressMinimum);
    field("ActivePlayerPercentProgressMaximum", ActivePlayerPercentProgressMaximum);
    field("InactivePlayerProgressChanceToScore", InactivePlayerProgressChanceToScore);
    field("InactivePlayerPercentProgressMinimum", InactivePlayerPercentProgressMinimum);
    field("InactivePlayerPercentProgressMaximum", InactivePlayerPercentProgressMaximum);
    field("InactivePlayerProgressCapPerHour", InactivePlayerProgressCapPerHour);
}

void BaseDefenseTournamentOpponentStats::Validate() const
{
    // An ordered range leaves Range at least one value to draw; equal ends give a fixed share.
    json::Require(IsPercentRange(ActivePlayerPercentProgressMinimum, ActivePlayerPercentProgressMaximum) &&
                      IsPercentRange(InactivePlayerPercentProgressMinimum, InactivePlayerPercentProgressMaximum),
                  "a range of percentages is upside down or out of bounds");
}

const BaseDefenseTournamentOpponentStats& BaseDefenseTournamentConfig::OpponentStats(int divisionIndex,
                                                                                     int statsIndex) const
{
    // The index picks a name from the division's list, and the name picks the entry, so divisions
    // can share a difficulty. The returned reference points into this configuration and must not
    // outlive it.
    const std::string& name = DivisionStats.at(divisionIndex).Difficulties.at(statsIndex);
    const auto* stats = FindIf(DifficultyStats, [&](const auto& each) { return each.DifficultyName == name; });
    json::Require(stats, fmt::format("the difficulty \"{}\" is missing", name));
    return *stats;
}

void BaseDefenseTournamentConfig::Members(json::Fields& field)
{
    field("DivisionStats", DivisionStats)("DifficultyStats", DifficultyStats)("OpponentsNames", OpponentsNames);
    field("eventStart", eventStart)("eventEnd", eventEnd);
}

void BaseDefenseTournamentConfig::Validate() const
{
    for (int division = 0; division < Count(divisions); ++division) {
        const std::string name = divisions[division].DivisionName;
        // Checked first, because the lines below index DivisionStats. The position counts as well
        // as the name, since one division index serves both tables.
        json::Require(HasIndex(DivisionStats, division) && DivisionStats[division].DivisionName == name,
                      fmt::format("the division \"{}\" is not in its place", name));
        json::Require(!DivisionStats[division].Rewards.empty(), "a division has no Rewards");
        json::Require(Count(DivisionStats[division].Difficulties) == OpponentCount(), "the divisions differ in size");
        // Called for its check alone, so that a missing difficulty shows up here and not in the
        // middle of a week.
        for (int opponent = 0; opponent < OpponentCount(); ++opponent)
            OpponentStats(division, opponent);
    }
    // IsLocalPlayer compares names, so an opponent with the player's name would pass for the
    // player.
    json::Require(Count(OpponentsNames) >= OpponentCount() && !Contains(OpponentsNames, playerName),
                  "OpponentsNames has too few names, or the player's");
}

}  // namespace varnock::modes
