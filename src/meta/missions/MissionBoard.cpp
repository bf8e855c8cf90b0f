/*
 * Holds the day's missions and the rules for drawing, advancing, replacing and saving them. Draw
 * fills the slots from the configuration, Report adds progress, and Claim picks a successor that
 * Replace later puts in the slot. Between those two the claimed mission still stands on the board,
 * so Holds and ToText already take its replacement into account.
 */
#include "meta/missions/MissionBoard.h"

#include "engine/base/Content.h"
#include "engine/base/Text.h"
#include "engine/text/Translations.h"
#include "sdk/utility/Utility.h"

namespace varnock::meta {

namespace {

using Mission = InfiniteMissions_Mission;

// Slots 0 and 1 are easy, 2 is hard, 3 is special, and from 4 on they are easy again.
MissionDifficulty DifficultyOfSlot(int slot)
{
    constexpr int hardSlot = 2, specialSlot = 3;
    return slot == hardSlot      ? MissionDifficulty::Hard
           : slot == specialSlot ? MissionDifficulty::Special
                                 : MissionDifficulty::Easy;
}

std::optional<Mission> ParseEntry(std::string_view entry)
{
    const auto fields = Split(entry, ':');
    if (fields.size() != 4)
        return std::nullopt;
    auto aims = Split(fields[1], '.');
    // "10.0" gives goal 10 and constraint 0; a lone "10" gets the constraint 0 added.
    aims.resize(2, "0");
    const auto* data = InfiniteMissions_MissionData::Find(fields[0]);
    const auto goal = ParseInt(aims[0]), constraint = ParseInt(aims[1]);
    const auto reward = ParseInt(fields[2]), progress = ParseInt(fields[3]);
    // An empty optional compares as less than a number, so these comparisons also reject text that
    // is no number. The constraint may be any number, even a negative one, and needs its own test.
    if (!data || !constraint || goal < 1 || reward < 0 || progress < 0)
        return std::nullopt;
    return Mission{fields[0], data, *goal, *constraint, *reward, *progress};
}

}  // namespace

const InfiniteMissions_MissionData* InfiniteMissions_MissionData::Find(std::string_view missionID)
{
    return FindIf(Content::Get<std::vector<InfiniteMissions_MissionData>>("tables/missions.json"),
                  [&](const auto& kind) { return kind.missionID == missionID; });
}

void InfiniteMissions_MissionData::Members(json::Fields& field)
{
    field("missionID", missionID)("missionIcon", missionIcon)("descriptionFormat", descriptionFormat);
    field("constraintType", constraintType)("overwriteProgress", overwriteProgress)("reward", reward);
    field("difficulty", difficulty)("opensShopOnClick", opensShopOnClick);
}

bool Mission::CheckConstraint(int value) const
{
    switch (data->constraintType) {
    case MissionConstraintTypes::Lesser: return value < constraint;
    case MissionConstraintTypes::Greater: return value > constraint;
    case MissionConstraintTypes::EqualOrLesser: return value <= constraint;
    case MissionConstraintTypes::EqualOrGreater: return value >= constraint;
    default: return true;
    }
}

std::string Mission::Description() const
{
    return Translate(data->descriptionFormat, goal, constraint);
}

void Mission::Members(json::Fields& field)
{
    field("MissionID", missionID)("Goal", goal)("Constraint", constraint)("Reward", reward);
    // Comes after missionID has been read, as the lookup needs it. An unknown id leaves null,
    // which Validate rejects.
    data = InfiniteMissions_MissionData::Find(missionID);
}

void Mission::Validate() const
{
    json::Require(data != nullptr, "there is no mission of this id");
    json::Require(goal > 0 && reward >= 0, "the goal or the reward is too low");
}

void InfiniteMissionsConfiguration::Members(json::Fields& field)
{
    field("StartAtLevel", startAtLevel)("MissionsCount", missionsCount);
    field("StepsForMidTierReward", stepsForMidTierReward)("StepsForNextTierReward", stepsForNextTierReward);
    field("AllMissions", allMissions);
}

void InfiniteMissionsConfiguration::Validate() const
{
    constexpr int longestTier = 50;
    json::Require(missionsCount > 0, "the board has no slot");
    json::Require(stepsForNextTierReward > 0 && stepsForNextTierReward <= longestTier, "the tier does not fit its bar");
    // Each slot uses up one mission of its difficulty, so five slots need three easy, one hard and
    // one special. Draw relies on this, since its pool.at(0) throws on an empty pool.
    std::map<MissionDifficulty, int> left;
    for (const Mission& mission : allMissions)
        ++left[mission.data->difficulty];
    for (int slot = 0; slot < missionsCount; ++slot)
        json::Require(left[DifficultyOfSlot(slot)]-- > 0, "there are too few missions for the board");
}

bool MissionBoard::HasClaimable() const
{
    return std::ranges::any_of(missions, &Mission::CanBeClaimed);
}

bool MissionBoard::Holds(const Mission& kind) const
{
    return std::ranges::any_of(missions, [&](const MissionRef& mission) {
        // Kinds are compared, not goals, so two missions of one id with different goals count as
        // the same.
        return mission->data == kind.data || (mission->IsClaimed() && mission->replacement->data == kind.data);
    });
}

void MissionBoard::Draw(const InfiniteMissionsConfiguration& config)
{
    std::map<MissionDifficulty, std::vector<Mission>> pools;
    for (const Mission& mission : config.allMissions)
        pools[mission.data->difficulty].push_back(mission);
    // Has to run before the board is cleared, since Holds looks at the old missions. Kinds not on
    // the board move to the front: with A and B held, a pool of A, B and C gives C first, and A or
    // B only after it.
    for (auto& [difficulty, pool] : pools)
        std::ranges::stable_partition(sdk::Shuffle(pool), [this](const Mission& mission) { return !Holds(mission); });

    missions.clear();
    for (int slot = 0; slot < config.missionsCount; ++slot) {
        auto& pool = pools[DifficultyOfSlot(slot)];
        // The board gets a copy, so progress never reaches the configuration. Erasing the entry
        // keeps it from filling a second slot.
        missions.push_back(std::make_shared<Mission>(pool.at(0)));
        pool.erase(pool.begin());
    }
}

std::vector<MissionRef> MissionBoard::Report(std::string_view missionID, int constraint, int progress)
{
    std::vector<MissionRef> complete;
    for (const MissionRef& mission : missions) {
        if (mission->missionID != missionID || !mission->CheckConstraint(constraint))
            continue;
        // With overwriteProgress, a mission at 5 stays there on a report of 3 and goes to 7 on a
        // report of 7. Otherwise 5 and 3 make 8, added as doubles so that the sum cannot overflow
        // an int.
        mission->progress = mission->data->overwriteProgress ? std::max(mission->progress, progress)
                                                             : Truncate(double(mission->progress) + progress);
        if (mission->IsComplete())
            complete.push_back(mission);
    }
    return complete;
}

void MissionBoard::Claim(Mission& mission, const InfiniteMissionsConfiguration& config) const
{
    std::vector<Mission> pool = config.allMissions;
    // The claimed mission is still on the board, so Holds rules out its own kind as well. If
    // nothing fits, the first entry of the pool is taken, whatever its difficulty.
    const Mission* fresh = FindIf(sdk::Shuffle(pool), [&](const Mission& each) {
        return !Holds(each) && each.data->difficulty == mission.data->difficulty;
    });
    mission.replacement = std::make_shared<Mission>(fresh ? *fresh : pool.at(0));
}

bool MissionBoard::Replace(const MissionRef& claimed)
{
    const int slot = IndexOf(missions, claimed);
    // The mission must have been claimed before, or the slot would become null.
    if (slot >= 0)
        missions[slot] = claimed->replacement;
    return slot >= 0;
}

std::string MissionBoard::ToText() const
{
    std::vector<std::string> entries;
    for (const MissionRef& shown : missions) {
        const Mission& kept = shown->IsClaimed() ? *shown->replacement : *shown;
        entries.push_back(
            fmt::format("{}:{}.{}:{}:{}", kept.missionID, kept.goal, kept.constraint, kept.reward, kept.progress));
    }
    return fmt::format("{}", fmt::join(entries, ","));
}

void MissionBoard::Load(std::string_view text)
{
    missions.clear();
    if (text.empty())
        return;
    for (const std::string& entry : Split(text, ',')) {
        // A skipped entry leaves no gap, so the board can be shorter than configured until the
        // next Draw.
        if (const auto mission = ParseEntry(entry))
            missions.push_back(std::make_shared<Mission>(*mission));
        else
            Log::Error("The saved mission \"{}\" cannot be read", entry);
    }
}

}  // namespace varnock::meta
