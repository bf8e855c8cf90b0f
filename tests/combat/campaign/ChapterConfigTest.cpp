/*
 * Checks how a running mission number becomes a level, both on the shipped tables and on a tiny
 * campaign written for the occasion. DataManager turns the number into chapter, level and
 * main-or-looping table, and ChapterConfig resolves these to a LevelConfig. Static settings on
 * ChapterConfig switch the tables, so each lookup goes through Mission afresh after a change.
 */
#include "combat/campaign/ChapterConfig.h"

#include "core/state/Progress.h"
#include "support/GameTest.h"

namespace varnock::combat {

namespace {

class Campaign : public GameTest {
protected:
    // A main table of 2 + 3 levels and a looping one of 2, in a chapter of their own.
    void StartSmallCampaign()
    {
        WriteContent("campaign/chapters/T1.json", R"({"sceneID": "T1", "icon": "plain", "levels": [{"levelPath": "T1A"},
            {"levelPath": "T1S", "isSpecialLevel": true}, {"levelPath": "T1H", "difficulty": 2}]})");
        WriteContent("campaign/progression.json",
                     R"({"chapters": [{"levels": [{"levelID": "T1A", "difficulty": 2, "environment": "FIRE"},
            {"levelID": "T1S", "environment": "fire"}]}, {"levels": [{"levelID": "T1H"}, {"levelID": "T1A"}, {"levelID": "T1A"}]}]})");
        WriteContent("campaign/progression_alternative.json", R"({"chapters": [{"levels": [{"levelID": "T1H"}]}]})");
        WriteContent("campaign/progression_looping.json",
                     R"({"chapters": [{"levels": [{"levelID": "T1S"}]}, {"levels": [{"levelID": "T1A"}]}]})");
        SetRemote(R"({"SPECIAL_HARDER_LEVELS": [{"levelID": "T1S"}, {"levelID": "T1H"}, {"levelID": "T1X"}]})");
        // The content and remote values come before this call, so that systems reading them on
        // starting find the small tables.
        StartSystems();
    }
    static LevelConfig Mission(int index)
    {
        const LevelInfo info = core::DataManager::Instance().GetLevelInfo(index);
        return ChapterConfig::Instance().GetLevelConfig(info.chapterIndex, info.levelIndex, info.isUniq);
    }
};

}  // namespace

TEST_F(Campaign, TheShippedTablesHoldTogether)
{
    StartSystems();
    auto& config = ChapterConfig::Instance();
    // Both counts are read again on each pass, since switching the main table can change how many
    // missions there are.
    for (const bool alternate : {false, true}) {
        ChapterConfig::AlternateChapterActive.Set(alternate);
        for (int mission = 0; mission < config.TotalUniqueLevelCount() + config.TotalLoopingLevelCount(); ++mission)
            EXPECT_TRUE(config.GetChapterItem(Mission(mission).levelPath));
    }
    for (const auto* table : {&config.dynamicLevelProgressionConfig, &config.dynamicLevelProgressionAlternateConfig,
                              &config.dynamicLevelProgressionLoopingConfig})
        for (const auto& chapter : table->chapters)
            EXPECT_TRUE(config.GetBossLevel(chapter));
}

TEST_F(Campaign, MissionsWalkTheMainTableThenLoopAndEachWrapRaisesTheDifficulty)
{
    StartSmallCampaign();
    struct Case {
        int mission;
        LevelInfo info;
        int difficultyAfter;
    };
    // Missions 0 to 4 use up the main table's 2 + 3 levels, so mission 4 ends it and raises the
    // difficulty to 1. Missions 5 and 6 are the looping table's two, the second raising it to 2,
    // and mission 7 starts that table over.
    for (const Case& c : {Case{1, {0, 1, true}, 0}, Case{2, {1, 0, true}, 0}, Case{4, {1, 2, true}, 1},
                          Case{5, {0, 0, false}, 1}, Case{6, {1, 0, false}, 2}, Case{7, {0, 0, false}, 2}}) {
        EXPECT_EQ(core::DataManager::Instance().GetLevelInfo(c.mission), c.info) << c.mission;
        ChapterConfig::Instance().RaiseDifficultyAfter(c.mission);
        EXPECT_EQ(core::Progress::Instance().globalLevelDifficulty, c.difficultyAfter) << c.mission;
    }
    EXPECT_THAT(designEvents, testing::Contains("Game_Completed=0").Times(1));
}

TEST_F(Campaign, TheTableGivesDifficultyAndWeatherButTheChapterSaysWhatIsHard)
{
    StartSmallCampaign();
    EXPECT_EQ(Mission(0).difficulty, 2);
    EXPECT_FALSE(Mission(0).isHardLevel);
    EXPECT_EQ(Mission(0).environment, EnvironmentEffect::Fire);
    EXPECT_NE(Mission(0).SceneSprite(), "plain");
    EXPECT_EQ(Mission(1).environment, EnvironmentEffect::Day);
    EXPECT_EQ(Mission(1).SceneSprite(), "plain");
    // The table gives T1H no difficulty, hence 0, while the chapter's own difficulty of 2 marks it
    // as hard. T1A is the reverse: 2 in the table, yet not hard.
    EXPECT_EQ(Mission(2).difficulty, 0);
    EXPECT_TRUE(Mission(2).isHardLevel);
}

TEST_F(Campaign, TheMenusChoicesSwitchTheTable)
{
    StartSmallCampaign();
    ChapterConfig::AlternateChapterActive.Set(true);
    EXPECT_EQ(Mission(0).levelPath, "T1H");
    EXPECT_EQ(Mission(5).levelPath, "T1S");

    ChapterConfig::IsSpecialHarderLevelActive.Set(true);
    ChapterConfig::SpecialHarderLevelCompletedCount.Set(4);
    EXPECT_EQ(Mission(6).levelPath, "T1H");
    ChapterConfig::SpecialHarderLevelCompletedCount.Set(5);
    // A count of 4 wraps round the three remote entries to the second, T1H. A count of 5 lands on
    // T1X, which the chapter does not define, so an error is reported and the looping table's T1A
    // is played.
    EXPECT_EQ(Mission(6).levelPath, "T1A");
    EXPECT_TRUE(TakeError("T1X"));
}

}  // namespace varnock::combat
