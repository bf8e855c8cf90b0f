#pragma once

#include "core/state/Wallet.h"
#include "engine/base/Json.h"

namespace varnock::meta {

enum class MissionConstraintTypes { None, Lesser, Greater, EqualOrLesser, EqualOrGreater };
constexpr auto EnumNames(MissionConstraintTypes)
{
    return std::array{"None", "Lesser", "Greater", "EqualOrLesser", "EqualOrGreater"};
}

enum class MissionDifficulty { Easy, Hard, Special };
constexpr auto EnumNames(MissionDifficulty)
{
    return std::array{"Easy", "Hard", "Special"};
}

// A kind of mission, from content/tables/missions.json.
struct InfiniteMissions_MissionData {
    // Null when there is none of that id.
    static const InfiniteMissions_MissionData* Find(std::string_view missionID);
    void Members(json::Fields& field);

    std::string missionID;
    std::string missionIcon;
    std::string descriptionFormat;  // a text key; {0} is the goal and {1} the constraint
    MissionConstraintTypes constraintType = MissionConstraintTypes::None;
    bool overwriteProgress = false;  // a report is the count so far, not something to add
    core::CurrencyType reward = core::CurrencyType::Gold;
    MissionDifficulty difficulty = MissionDifficulty::Easy;
    bool opensShopOnClick = false;
};

struct InfiniteMissions_Mission {
    float CompletionPercentage() const
    {
        return std::min(static_cast<float>(progress) / static_cast<float>(goal), 1.f);
    }
    bool IsComplete() const { return progress >= goal; }
    bool IsClaimed() const { return replacement != nullptr; }
    bool CanBeClaimed() const { return IsComplete() && !IsClaimed(); }
    bool CheckConstraint(int value) const;
    std::string Description() const;

    void Members(json::Fields& field);
    void Validate() const;

    std::string missionID;
    const InfiniteMissions_MissionData* data = nullptr;
    int goal = 1;
    int constraint = 0;
    int reward = 0;
    int progress = 0;  // may pass the goal
    // Chosen at the claim. It is what a save holds from then on, while this one is still on the screen.
    std::shared_ptr<InfiniteMissions_Mission> replacement;
};

using MissionRef = std::shared_ptr<InfiniteMissions_Mission>;

struct InfiniteMissionsConfiguration {
    void Members(json::Fields& field);
    void Validate() const;

    int startAtLevel = 2;  // a mission index
    int missionsCount = 4;
    int stepsForMidTierReward = 2;
    int stepsForNextTierReward = 4;
    std::vector<InfiniteMissions_Mission> allMissions;
};

// The day's missions, one to a slot.
class MissionBoard {
public:
    const std::vector<MissionRef>& Missions() const { return missions; }
    bool HasClaimable() const;

    // Fills every slot anew, if possible with missions that are not on the board now.
    void Draw(const InfiniteMissionsConfiguration& config);
    // Returns the missions that took the report and are complete.
    std::vector<MissionRef> Report(std::string_view missionID, int constraint, int progress);
    // Gives the mission a replacement of its own difficulty. Replace puts that in its slot, if it still has one.
    void Claim(InfiniteMissions_Mission& mission, const InfiniteMissionsConfiguration& config) const;
    bool Replace(const MissionRef& claimed);

    // "Headshots:10.0:400:3,…" is id, goal, constraint, reward and progress. An entry that makes no sense is skipped.
    std::string ToText() const;
    void Load(std::string_view text);

private:
    bool Holds(const InfiniteMissions_Mission& kind) const;

    std::vector<MissionRef> missions;
};

}  // namespace varnock::meta
