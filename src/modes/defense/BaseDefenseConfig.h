#pragma once

#include "engine/base/Json.h"

// The remote text "BASE_DEFENSE_CONFIG" and the save record of base defense. Both call a stage a chapter.
namespace varnock::modes {

// Times are in seconds.
struct WaveInfo {
    int WaveNumber = 0;  // from 1
    int EnemyCount = 0;
    float EnemySpawnInterval = 0;
    int CoverTime = 0;  // the player's aiming time until the exposure meter is full
    int EnemyHealth = 0;
    int EnemyDamage = 0;
    int SupportHitDelay = 0;  // between two sure hits of a support agent
    int SupportCoverTime = 0;
    int SupportCoverOffWaitDuration = 0;  // over which a support agent fires a magazine

    void Members(json::Fields& field);
    void Validate() const;
};

struct ChapterData {
    int StageNumber = 1;
    int CreditReward = 4000;
    int DiamondReward = 100;
    int SupportInterval = 15;   // seconds between two offers
    int SupportCountdown = 20;  // seconds that one stays
    int HealthSupport = 50;
    int KillReward = 5;
    int HeadshotReward = 5;
    int AccuracyReward = 10;   // for each percent
    int SkillOfferPeriod = 1;  // waves between two choices of a perk; 0 offers none
    std::vector<WaveInfo> WaveDifficultyList;

    int WaveCount() const { return static_cast<int>(WaveDifficultyList.size()); }
    // An index past the end gives the last wave.
    const WaveInfo& Wave(int waveIndex) const;
    int TotalEnemyCount() const;
    bool OffersPerksAfter(int waveIndex) const;

    void Members(json::Fields& field);
    void Validate() const;
};

struct BaseDefenseDifficultyInfo {
    std::vector<ChapterData> BaseDefenseDifficultyList;

    // Null when there is none.
    const ChapterData* Stage(int stageIndex) const;

    void Members(json::Fields& field) { field("BaseDefenseDifficultyList", BaseDefenseDifficultyList); }
};

// The defaults are a new player's.
struct BaseDefenseSaveData {
    static constexpr auto Key = "base_defense_data";
    static constexpr int NoAgent = -1;

    int waveIndex = 0;
    std::vector<std::string> perks;
    int currentChapterIndex = 0;
    int completedChapterCount = 0;
    int baseDefenseAttemptCount = 0;
    int leftAgentIndex = NoAgent;
    int rightAgentIndex = NoAgent;
    std::vector<int> leftAgentWeaponList{0, 1};
    std::vector<int> rightAgentWeaponList{0, 1};

    void Members(json::Fields& field);
};

}  // namespace varnock::modes
