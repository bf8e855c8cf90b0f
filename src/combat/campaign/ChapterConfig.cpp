/*
 * Loads the chapters and the level tables, and resolves a mission to a playable level.
 * GetLevelInfo turns a mission index into a chapter and a level index; GetLevelConfig hands such a
 * position to PickEntry, which chooses the table or a remote harder level, and then finds the
 * entry's levelID in allLevels. That list is shared state: Init rebuilds it from AllChapters,
 * which discards the hard marks of LoadRemoteConfig and the difficulties that GetLevelConfig has
 * written.
 */
#include "combat/campaign/ChapterConfig.h"

#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/state/Progress.h"
#include "engine/base/Content.h"
#include "engine/base/Lists.h"

namespace varnock::combat {

void ChapterConfig::LevelData::Members(json::Fields& field)
{
    field.Required("levelID", levelID)("difficulty", difficulty)("environment", environment);
}

int ChapterConfig::Progression::LevelCount() const
{
    int count = 0;
    for (const ChapterData& chapter : chapters)
        count += Count(chapter.levels);
    return count;
}

ChapterConfig::ChapterConfig()
    : chapterIconSprites(Content::Get<std::vector<EnvironmentalChapterSprite>>("campaign/environment_icons.json"))
{
    for (const std::string& path : Content::List("campaign/chapters"))
        if (auto chapter = Content::Load<ChapterItem>(path))
            AllChapters.push_back(std::move(*chapter));
    // Init copies the levels out of AllChapters, so the chapters have to be in place first.
    Init();
}

void ChapterConfig::Init()
{
    dynamicLevelProgressionConfig = Content::Get<Progression>("campaign/progression.json");
    dynamicLevelProgressionAlternateConfig = Content::Get<Progression>("campaign/progression_alternative.json");
    dynamicLevelProgressionLoopingConfig = Content::Get<Progression>("campaign/progression_looping.json");

    // Without this, a second Init would list each level twice.
    allLevels.clear();
    for (const ChapterItem& chapter : AllChapters) {
        // Taken by value, so the chapter's own entry stays unchanged while the copy receives the
        // chapter's pictures.
        for (LevelConfig level : chapter.levels) {
            level.sceneSprite = chapter.icon;
            level.bossSprite = chapter.bossIcon;
            allLevels.push_back(std::move(level));
        }
    }
}

void ChapterConfig::LoadRemoteConfig()
{
    harderLevelsPool = core::DVR::SpecialHarderLevels.Parse<std::vector<LevelData>>(
        [](const auto& pool) { json::Require(!pool.empty(), "the list is empty"); });
    // This reads the difficulty that allLevels holds now, which is the chapter's own until
    // GetLevelConfig writes a table's value over it. A 2 is hard, a 1 is not.
    for (LevelConfig& level : allLevels)
        level.isHardLevel = level.difficulty > 1;
}

// A negative mission counts as 0, and one past the main table has that table's length taken off
// once. With 10 unique levels and looping chapters of 3 and 4, mission 15 becomes 5, which is
// chapter 1, level 2.
LevelInfo ChapterConfig::GetLevelInfo(int missionIndex, bool isUnique) const
{
    const Progression& table = isUnique ? dynamicLevelProgressionConfig : dynamicLevelProgressionLoopingConfig;
    LevelInfo info{.levelIndex = std::max(missionIndex, 0), .isUniq = isUnique};
    if (info.levelIndex >= TotalUniqueLevelCount())
        info.levelIndex -= TotalUniqueLevelCount();
    // An empty table would make the modulo below divide by zero.
    if (table.LevelCount() == 0)
        return info;

    // The modulo keeps the index below the table's total, so the loop stops inside a chapter.
    // Chapters without levels are passed over.
    info.levelIndex %= table.LevelCount();
    while (info.levelIndex >= Count(table.chapters[info.chapterIndex].levels))
        info.levelIndex -= Count(table.chapters[info.chapterIndex++].levels);
    return info;
}

const ChapterConfig::LevelData& ChapterConfig::PickEntry(int chapterIndex, int levelIndex, bool isUniq)
{
    // The completed count goes round the pool: with 3 entries, a count of 4 picks entry 1. An
    // empty pool falls through to the tables.
    if (IsSpecialHarderLevelActive.Get() && !harderLevelsPool.empty()) {
        const LevelData& harder =
            harderLevelsPool[std::max(SpecialHarderLevelCompletedCount.Get(), 0) % harderLevelsPool.size()];
        // The pool is remote, and may name a level that this version does not have.
        if (GetLevelConfig(harder.levelID))
            return harder;
    }
    const Progression& table = !isUniq                        ? dynamicLevelProgressionLoopingConfig
                               : AlternateChapterActive.Get() ? dynamicLevelProgressionAlternateConfig
                                                              : dynamicLevelProgressionConfig;
    // A position that the chosen table does not have throws std::out_of_range.
    return table.chapters.at(chapterIndex).levels.at(levelIndex);
}

LevelConfig ChapterConfig::GetLevelConfig(int chapterIndex, int levelIndex, bool isUniq)
{
    const LevelData& entry = PickEntry(chapterIndex, levelIndex, isUniq);
    LevelConfig* shared = GetLevelConfig(entry.levelID);
    // An unknown id falls back to the first level, and at(0) throws if there are no levels at all.
    if (!shared)
        shared = &allLevels.at(0);
    shared->difficulty = entry.difficulty;

    // From here on the changes go to a copy, so allLevels keeps its own environment and pictures;
    // the difficulty was written before the copy and is in both.
    LevelConfig level = *shared;
    // A special level is played by day, whatever its table entry says.
    level.environment = level.isSpecialLevel ? EnvironmentEffect::Day : entry.environment;
    const auto* icon = FindIf(chapterIconSprites, [&](const auto& icon) { return icon.env == level.environment; });
    level.environmentalSceneSprite =
        icon && level.environment != EnvironmentEffect::Day ? icon->sprite : level.sceneSprite;
    return level;
}

LevelConfig* ChapterConfig::GetLevelConfig(std::string_view levelID)
{
    auto* level = FindIf(allLevels, [&](const LevelConfig& level) { return level.levelPath == levelID; });
    if (!level)
        Log::Error("No chapter has the level {}", levelID);
    return level;
}

const LevelConfig* ChapterConfig::GetBossLevel(const ChapterData& chapter)
{
    // The table entries do not say which level has the boss, so each is looked up by id; an
    // unknown id is logged and passed over.
    for (const LevelData& entry : chapter.levels)
        if (const auto* level = GetLevelConfig(entry.levelID); level && level->isBossLevel)
            return level;
    Log::Error("NO BOSS LEVEL FOUND IN CHAPTER {}", json::Write(chapter));
    return nullptr;
}

const ChapterItem* ChapterConfig::GetChapterItem(std::string_view levelPath) const
{
    // The first two characters are compared, so "C1L2" finds the chapter whose sceneID is "C1".
    const auto* chapter =
        FindIf(AllChapters, [&](const ChapterItem& item) { return item.sceneID == levelPath.substr(0, 2); });
    if (!chapter)
        Log::Error("No chapter has the scene of the level {}", levelPath);
    return chapter;
}

void ChapterConfig::RaiseDifficultyAfter(int missionIndex) const
{
    // Negative while the main table is being played and 0 at its last level. With 10 unique and 4
    // looping levels, mission 9 gives 0 and mission 13 gives 4, a full loop; both raise the
    // difficulty, while mission 12 gives 3 and does not.
    const int loopingWins = missionIndex + 1 - TotalUniqueLevelCount();
    const int loopLength = TotalLoopingLevelCount();
    if (loopingWins == 0 || (loopingWins > 0 && loopLength > 0 && loopingWins % loopLength == 0))
        core::Progress::Instance().globalLevelDifficulty.Add(1);
    if (loopingWins == 0)
        core::AnalyticsController::TrackDesignEvent("Game_Completed");
}

}  // namespace varnock::combat
