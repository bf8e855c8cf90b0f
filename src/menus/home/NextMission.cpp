/*
 * Works out which campaign level comes next and what it pays, from the player's progress and
 * picks: Find turns the current mission index into a place in the progression, reads the level
 * there, and looks up the chapter item by the level's path.
 */
#include "menus/home/NextMission.h"

#include "core/remote/DVR.h"
#include "core/state/Progress.h"
#include "core/state/Tuning.h"

namespace varnock::menus {

using combat::ChapterConfig;

const ChapterConfig::ChapterData& ChapterDataOf(const core::LevelInfo& info)
{
    const auto& config = ChapterConfig::Instance();
    const auto& table =
        info.isUniq ? config.dynamicLevelProgressionConfig : config.dynamicLevelProgressionLoopingConfig;
    return table.chapters.at(info.chapterIndex);
}

int ChapterGemsOf(const core::LevelInfo& info)
{
    const auto& chapter = ChapterDataOf(info);
    // levelIndex counts from 0: in a chapter of 5 levels only index 4 pays, as 4 + 1 == 5.
    return info.levelIndex + 1 == Count(chapter.levels) ? chapter.diamondReward : 0;
}

int HarderLevelRewardFactor()
{
    return ChapterConfig::IsSpecialHarderLevelActive.Get()
               ? static_cast<int>(core::DVR::PickHarderLevelRewardMultiplier)
               : 1;
}

NextMission NextMission::Find()
{
    auto& config = ChapterConfig::Instance();
    const auto info = core::DataManager::Instance().GetLevelInfo(core::Progress::Instance().currentMissionIndex);
    const combat::LevelConfig level = config.GetLevelConfig(info.chapterIndex, info.levelIndex, info.isUniq);
    const combat::ChapterItem* chapter = config.GetChapterItem(level.levelPath);

    // Multiplied as double, so a large reward cannot overflow an int before Truncate.
    const double reward = double(core::Tuning::Instance().levelCompleteReward) * HarderLevelRewardFactor();
    return {info, level, chapter ? *chapter : config.AllChapters.at(0), Truncate(reward)};
}

}  // namespace varnock::menus
