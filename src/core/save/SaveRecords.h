#pragma once

#include "core/state/Bounties.h"
#include "core/state/Loadout.h"
#include "core/state/Purchases.h"
#include "engine/base/Json.h"

// The stored form of the player's state. Saves that players already have must stay readable, so the names, the order
// and the members that only old versions filled are all part of the format. A balance, count or index below 0 is
// damage: it reads as 0.
namespace varnock::core {

// Written as null when absent, which is not the same as empty.
template <class T>
using OptionalList = std::optional<std::vector<T>>;

struct PlayerData {
    static constexpr auto Key = "player_data";

    int completedLevelCount = 0;
    int currentLevelIndex = 0;
    bool hasAimTutorial = false;
    bool hasSwitchTutorial = false;
    bool hasReviveTutorial = false;
    int difficultyLevel = 0;
    int chain3StepOccurenceCount = 0;
    int chain6StepOccurenceCount = 0;
    int currentOfferIndex = 0;  // read, but always written as 0
    bool hasNoAds = false;
    DateTime moneyRewardedTakeTime;
    DateTime diamondRewardedTakeTime;
    std::vector<OfferModel> availableOfferList;

    // From the time when this was the only record.
    int reviveKitAmount = 0;
    int money = 0;
    bool isMusicOn = false;
    bool isSoundOn = false;
    bool isVibrationOn = false;
    float weaponRewardPercent = 0;
    OptionalList<int> availableWeaponIndexList;
    OptionalList<int> carriedWeaponIndexList;
    OptionalList<int> skippedWeaponRewardIndexList;

    void Members(json::Fields& field);
};

struct BountySaveData {
    static constexpr auto Key = "bounty_data";

    DateTime nextBountyGenerateTime;
    std::vector<BountyData> availableBounties;
    bool bountyOnboarding = false;
    bool bountyClaimOnboarding = false;
    int currentBountyID = 0;
    int bountyProgressionLevel = 0;
    int bountyProgressionStep = 0;

    void Members(json::Fields& field);
};

struct WeaponSaveData {
    static constexpr auto Key = "weapon_data";

    int weaponUnlockStep = 0;
    OptionalList<WeaponInfo> availableWeapons;
    OptionalList<int> carriedWeaponIndexList;
    std::vector<int> unlockedWeapons;
    std::vector<int> skippedWeaponRewardIndexList;
    OptionalList<int> availableWeaponIndexList;  // old saves only; when present it stands for availableWeapons

    void Members(json::Fields& field);
};

struct SettingsSaveData {
    static constexpr auto Key = "settings_data";

    bool isMusicOn = false;
    bool isSoundOn = false;
    bool isVibrationOn = false;
    float pistolSensitivity = 0;  // old saves only, on another scale
    float sniperSensitivity = 0;  // the same
    float pSensitivity = 0;       // 0 stands for the initial value
    float sSensitivity = 0;
    bool isHighFPS = false;

    void Members(json::Fields& field);
};

struct CurrencySaveData {
    static constexpr auto Key = "currency_data";

    int money = 0;
    int diamond = 0;
    int reviveKitAmount = 0;

    void Members(json::Fields& field);
};

struct AgentSaveData {
    static constexpr auto Key = "agent_data";

    OptionalList<AgentInfo> availableAgentList;
    int currentAgentIndex = 0;
    bool agentOnboarding = false;

    void Members(json::Fields& field);
};

struct MetricSaveData {
    static constexpr auto Key = "metric_data";

    DateTime createTime;
    int retentionTargetIndex = 0;
    int rewardedWatchCount = 0;
    int rewardedTargetIndex = 0;
    int interstitialWatchCount = 0;
    int interstitialTargetIndex = 0;
    int interstitialLevelTargetIndex = 0;
    int sessionDurationTargetIndex = 0;
    int completedLevelTargetIndex = 0;
    int completedBountyTargetIndex = 0;
    int doubleCashClaimCount = 0;
    int doubleCashTargetIndex = 0;

    void Members(json::Fields& field);
};

struct MembershipData {
    static constexpr auto Key = "membership_data";

    int noAdsProviderCount = 0;
    bool isMembershipActive = false;
    bool pistolAddedBeforeMembership = false;
    bool sniperAddedBeforeMembership = false;
    DateTime nextRewardTime;

    void Members(json::Fields& field);
};

struct PersistentItemData {
    static constexpr auto Key = "persistent_item_data";

    std::map<int, int> persistentWeaponLevels;
    std::map<int, int> persistentAgentLevels;

    void Members(json::Fields& field);
};

struct RatingData {
    static constexpr auto Key = "rating_data";

    bool used = false;
    int nextLevelDelay = 0;

    void Members(json::Fields& field);
};

// The chest room's record.
struct MetaSaveData {
    static constexpr auto Key = "meta_data";

    int chestRoomKeys = 0;
    std::vector<int> gotKeysPerLevel;

    void Members(json::Fields& field);
};

}  // namespace varnock::core
