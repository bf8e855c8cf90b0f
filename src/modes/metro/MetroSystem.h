#pragma once

#include "combat/campaign/LevelConfig.h"
#include "combat/enemies/EnemyConfig.h"
#include "engine/runtime/Shared.h"

namespace varnock::modes {

struct MetroLevelWagonEnemyConfig {
    std::string Enemy;  // "EnemyPistol"

    void Members(json::Fields& field) { field("Enemy", Enemy); }
};

struct MetroLevelWagonConfig {
    bool IsBossWagon = false;
    std::vector<MetroLevelWagonEnemyConfig> Enemies;

    void Members(json::Fields& field) { field("IsBossWagon", IsBossWagon)("Enemies", Enemies); }
    void Validate() const { json::Require(!Enemies.empty(), "there are no Enemies"); }
};

struct MetroLevelConfig {
    std::string Name;
    int Difficulty = 1;
    std::vector<MetroLevelWagonConfig> Wagons;

    void Members(json::Fields& field) { field("Name", Name)("Difficulty", Difficulty)("Wagons", Wagons); }
    void Validate() const { json::Require(!Wagons.empty() && Difficulty >= 0, "no Wagons, or a negative Difficulty"); }
};

struct MetroLineConfig {
    std::string Name;
    Color color = White;
    Color floorColor = White;
    Color textColor = White;
    std::vector<MetroLevelConfig> Levels;

    void Members(json::Fields& field);
    void Validate() const { json::Require(!Levels.empty(), "there are no Levels"); }
};

// The remote text "METRO_LINES_CONFIG".
struct MetroProgression_Config {
    combat::EnemyDifficultyData difficulty;
    std::vector<MetroLineConfig> lines;

    void Members(json::Fields& field);
    void Validate() const { json::Require(!lines.empty(), "there are no Lines"); }
};

// The metro's lines, the player's place on them, and its own tuning of the enemies.
class MetroSystem : public Service<MetroSystem> {
public:
    MetroSystem();

    // Restores the player's place; from then on every change of it is stored.
    void Init();
    // Starts again from copies of the campaign's enemies. A text that cannot be used leaves the lines as they were.
    void LoadRemoteConfig(const std::string& remoteConfig);

    // Null for a place that the lines do not have.
    const MetroLineConfig* GetLineConfig(int lineIndex) const;
    const MetroLineConfig* GetLineConfig() const { return GetLineConfig(currentLineIndex); }
    const MetroLevelConfig* GetMetroLevelConfig(int lineIndex, int levelIndex) const;
    const MetroLevelConfig* GetMetroLevelConfig() const
    {
        return GetMetroLevelConfig(currentLineIndex, currentLevelIndex);
    }
    // The current level, as combat knows it.
    std::optional<combat::LevelConfig> GetLevelConfig() const;

    // Counting through all lines, from 0.
    int CurrentGlobalLevelIndex() const;
    int TotalLevels() const { return LevelsBefore(static_cast<int>(config.lines.size())); }

    // The last level of the last line completes the challenge instead, and stays the current one.
    void ProgressToNextLevel();
    void ResetProgress();

    // For a designer trying out lines. A pasted text that is no configuration changes nothing, and a pasted one leaves
    // the enemies' tuning as it was.
    void FromClipboard();
    void ConfigToClipboard() const;
    void LogConfigInConsole() const;

    MetroProgression_Config config;
    const combat::ChapterItem& metroChapter;
    std::vector<combat::EnemyConfig> enemyConfigs;
    SharedVariable<int> currentLineIndex;
    SharedVariable<int> currentLevelIndex;  // within the line
    SharedEvent<> metroLevelStarted;
    SharedEvent<> metroLevelEnded;

private:
    int LevelsBefore(int lineIndex) const;
};

}  // namespace varnock::modes
