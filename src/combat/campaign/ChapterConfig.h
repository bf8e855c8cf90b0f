#pragma once

#include "combat/campaign/LevelConfig.h"
#include "core/save/DataManager.h"
#include "core/save/Stored.h"

namespace varnock::combat {

using core::LevelInfo;

// Turns a mission index into a level. The main table is played once, and the looping one for ever after.
class ChapterConfig : public Service<ChapterConfig> {
public:
    struct LevelData {
        std::string levelID;
        int difficulty = 0;
        EnvironmentEffect environment = EnvironmentEffect::Day;

        std::string SceneID() const { return levelID.substr(0, 2); }
        void Members(json::Fields& field);
        void Validate() const { json::Require(difficulty >= 0, "difficulty is negative"); }
    };
    struct ChapterData {
        int diamondReward = 0;
        std::vector<LevelData> levels;

        void Members(json::Fields& field) { field("diamondReward", diamondReward)("levels", levels); }
    };
    struct Progression {
        std::vector<ChapterData> chapters;

        int LevelCount() const;
        void Members(json::Fields& field) { field("chapters", chapters); }
        void Validate() const { json::Require(LevelCount() > 0, "there are no levels"); }
    };

    // Choices that the menu makes for the next campaign level, kept across runs.
    static constexpr core::Stored::Value<bool> IsSpecialHarderLevelActive{"IsSpecialHarderLevelActive"};
    static constexpr core::Stored::Value<int> SpecialHarderLevelCompletedCount{"SpecialHarderLevelCompletedCount"};
    static constexpr core::Stored::Value<bool> AlternateChapterActive{"AlternateChapterActive"};
    // The missions at which those two choices were last offered.
    static constexpr core::Stored::Value<int> LastChapterSelectedIndex{"LastChapterSelectedIndex", -1};
    static constexpr core::Stored::Value<int> LastLevelSelectedIndex{"LastLevelSelectedIndex", -1};

    ChapterConfig();

    // Reads the three tables and rebuilds allLevels from the chapters.
    void Init();
    // Takes the remote pool of harder levels, and marks as hard the levels whose chapter gives them a difficulty
    // above 1.
    void LoadRemoteConfig();

    int TotalUniqueLevelCount() const { return dynamicLevelProgressionConfig.LevelCount(); }
    int TotalLoopingLevelCount() const { return dynamicLevelProgressionLoopingConfig.LevelCount(); }
    LevelInfo GetLevelInfo(int missionIndex, bool isUnique) const;

    // The level to play at that position, after the menu's choices. Its difficulty also stays in allLevels.
    LevelConfig GetLevelConfig(int chapterIndex, int levelIndex, bool isUniq);
    // These log an error and give null when there is none. An entry of allLevels lasts until the next Init.
    LevelConfig* GetLevelConfig(std::string_view levelID);
    const LevelConfig* GetBossLevel(const ChapterData& chapter);
    const ChapterItem* GetChapterItem(std::string_view levelPath) const;

    // Raises the global difficulty when the mission just won is the last of the main or of the looping table.
    void RaiseDifficultyAfter(int missionIndex) const;

    std::vector<ChapterItem> AllChapters;
    std::vector<LevelConfig> allLevels;
    Progression dynamicLevelProgressionConfig;
    Progression dynamicLevelProgressionAlternateConfig;  // at least as long as the main one, chapter by chapter
    Progression dynamicLevelProgressionLoopingConfig;
    std::vector<LevelData> harderLevelsPool;

private:
    struct EnvironmentalChapterSprite {
        EnvironmentEffect env = EnvironmentEffect::Day;
        std::string sprite;

        void Members(json::Fields& field) { field("env", env)("sprite", sprite); }
    };

    const LevelData& PickEntry(int chapterIndex, int levelIndex, bool isUniq);

    std::vector<EnvironmentalChapterSprite> chapterIconSprites;
};

}  // namespace varnock::combat
