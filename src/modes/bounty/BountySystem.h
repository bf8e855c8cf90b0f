#pragma once

#include "combat/campaign/LevelConfig.h"
#include "core/state/Bounties.h"
#include "engine/runtime/Routine.h"

namespace varnock::modes {

using core::BountyData;

// One wanted person and the campaign level in which he hides: an entry of content/tables/bounties.json.
struct BountyConfig {
    std::string targetName;
    std::string portrait;
    std::string level;
    int difficulty = 0;
    bool isHardLevel = false;
    int reward = 0;  // coins; the remote table sets it

    const combat::ChapterItem& Chapter() const;
    combat::LevelConfig Level() const;

    void Members(json::Fields& field);
};

// The remote text "BOUNTY_CONFIG".
struct BountyRemoteData {
    struct BountyProgression {
        int Steps = 0;   // bounties to complete
        int Reward = 0;  // gems

        void Members(json::Fields& field) { field("Steps", Steps)("Reward", Reward); }
        void Validate() const;
    };
    struct BountyData {
        int BountyIndex = 0;  // from 1
        int Reward = 0;

        void Members(json::Fields& field) { field("BountyIndex", BountyIndex)("Reward", Reward); }
    };
    struct ConfigData {
        std::vector<BountyProgression> Progressions;
        int NextBountyDuration = 0;  // seconds
        std::vector<BountyData> Bounties;

        void Members(json::Fields& field);
        void Validate() const;
    };

    ConfigData BountyConfig;

    void Members(json::Fields& field) { field.Required("BountyConfig", BountyConfig); }
};

// Puts a new bounty on the board at every interval, also for the time spent away, and pays for those that are won.
// The board itself is core::Bounties; every change of it is saved at once.
class BountySystem : public Service<BountySystem> {
public:
    static constexpr int maxBountyCount = 5;

    BountySystem();

    void Init();
    void LoadRemoteConfig();

    int MissionsUntilActive() const;
    bool IsActive() const { return MissionsUntilActive() <= 0; }
    bool IsBountiesAtMax() const;
    // Until the next bounty; negative while one is overdue.
    TimeSpan RemainingTime() const;
    bool IsBountyReady() const { return RemainingTime() <= TimeSpan(); }
    // One is open or due.
    bool IsBountyAvailable() const;
    const BountyConfig& ConfigOf(const BountyData& bounty) const
    {
        return bountyConfigValueList.at(bounty.configIndex);
    }

    // A bounty is generated, played until it is won, and claimed.
    void GenerateNewBounty();
    void PlayBountyLevel(const BountyData& bounty) { currentData = bounty; }
    void BountyLevelCompleted();
    void ClaimBountyReward(BountyData bounty);

    // The progression: so many won bounties pay so many gems. Its last entry repeats.
    int CurrentBountySteps() const { return CurrentProgression().Steps; }
    int DefaultDiamondReward() const { return CurrentProgression().Reward; }
    static int GetCompletedBountyCount();
    static int GetCompletedBountyProgressionsCount();
    // Numbers the next report of a progression's reward.
    static int TakeProgressionOccurrence();

    Signal<const BountyData&> onBountyGenerated;
    // With the gems that were paid if it was the last of its progression.
    Signal<const BountyData&, std::optional<int>> onBountyCompleted;

    std::vector<BountyConfig> bountyConfigValueList;
    int bountyRefreshInterval = 0;  // seconds

private:
    const BountyRemoteData::BountyProgression& CurrentProgression() const;
    Routine Generate();
    int CompleteProgression();

    std::vector<BountyRemoteData::BountyProgression> progressions;
    int bountySystemStartLevelIndex = 0;
    BountyData currentData;
};

}  // namespace varnock::modes
