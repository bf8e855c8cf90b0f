/*
 * Checks the campaign's content against its own descriptions, and the checker against a small yard
 * with mistakes written into it. Load builds a scene on the stage, Read fetches a level, a
 * LevelPlan joins the two, and FindFaults lists what is wrong with the plan. A chapter that is not
 * local has its pack mounted before its scene is loaded. The walk through the campaign notes a
 * failure and goes on, so a fault in one level does not hide those of the next.
 */
#include "combat/campaign/ChapterConfig.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/EnvironmentController.h"
#include "combat/levels/LevelCheck.h"
#include "engine/base/Content.h"
#include "engine/particles/Effect.h"
#include "engine/render/Renderer.h"
#include "support/GameTest.h"

namespace varnock::combat {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Levels : public GameTest {
protected:
    // The old stage goes before the new one is built. The reference points into the chapter scene
    // on the stage, so it must not be used after the next Load or after the stage is destroyed.
    const SceneFile& Load(const std::string& id)
    {
        if (stage)
            stage->DestroyNow();
        stage = Scenes::Persistent().Spawn(id, [&](Object& root) { ChapterScene::Build(root, id); });
        return ChapterScene::Instance()->file;
    }

    // The first two characters of an id name its folder: T1L1 is read from levels/T1/T1L1.json.
    static LevelFile Read(const std::string& id)
    {
        return Content::Load<LevelFile>(fmt::format("levels/{}/{}.json", id.substr(0, 2), id)).value();
    }

    // Both ends count, and the range follows the order of the enumerators, so a kind added or
    // moved in EnemyKind can change the totals. The same kind given twice counts that kind alone.
    static int CountOf(const LevelPlan& plan, EnemyKind first, EnemyKind last)
    {
        int count = 0;
        for (const LevelPlan::Step& step : plan.steps)
            for (const EnemyPlacement& person : step.people)
                count += person.kind >= first && person.kind <= last;
        return count;
    }

    Ref<Object> stage;
};

TEST_F(Levels, EveryCampaignLevelCanBePlayedAndMatchesItsDescription)
{
    for (const ChapterItem& chapter : ChapterConfig::Instance().AllChapters) {
        if (!chapter.isLocal)
            Content::Mount(Content::Locate("packs/" + chapter.sceneRef).value());
        const SceneFile& scene = Load(chapter.sceneID);
        for (const LevelConfig& level : chapter.levels) {
            const std::string& id = level.levelPath;
            // A json error is noted with the level's id, and the loop goes on to the next level.
            try {
                const LevelPlan plan(Read(id), scene);
                for (const std::string& fault : FindFaults(plan))
                    ADD_FAILURE() << id << ", " << fault;
                EXPECT_EQ(level.enemyCount, CountOf(plan, EnemyKind::Rifle, EnemyKind::Target)) << id;
                EXPECT_EQ(level.isBossLevel, CountOf(plan, EnemyKind::Boss1, EnemyKind::Boss6) > 0) << id;
                EXPECT_EQ(level.isSpecialLevel, CountOf(plan, EnemyKind::Target, EnemyKind::Target) > 0) << id;
            } catch (const json::Error& error) {
                ADD_FAILURE() << id << ", " << error.what();
            }
        }
    }
}

TEST_F(Levels, TheHardMissionsStandWhereTheyAreExpectedAndTheHarderPoolNamesRealLevels)
{
    StartSystems();
    ChapterConfig& config = ChapterConfig::Instance();
    std::vector<int> hardMissions;
    for (int mission = 0; mission < config.TotalUniqueLevelCount(); ++mission) {
        const LevelInfo info = config.GetLevelInfo(mission, true);
        if (config.GetLevelConfig(info.chapterIndex, info.levelIndex, true).isHardLevel)
            hardMissions.push_back(mission + 1);
    }
    EXPECT_THAT(hardMissions, testing::ElementsAre(24, 28, 34, 38, 43, 48, 53, 58, 63, 68, 72));
    for (const ChapterConfig::LevelData& level : config.harderLevelsPool)
        EXPECT_TRUE(config.GetLevelConfig(level.levelID)) << level.levelID;
}

TEST_F(Levels, NoTwoMissionsInARowShareAFiringPosition)
{
    const ChapterConfig& config = ChapterConfig::Instance();
    for (const auto* table : {&config.dynamicLevelProgressionConfig, &config.dynamicLevelProgressionAlternateConfig,
                              &config.dynamicLevelProgressionLoopingConfig}) {
        // Emptied for each table but carried from chapter to chapter, so the last mission of a
        // chapter is compared with the first of the next.
        std::vector<std::string> before;
        for (const ChapterConfig::ChapterData& chapter : table->chapters)
            for (const ChapterConfig::LevelData& level : chapter.levels) {
                std::vector<std::string> positions;
                // The scene's id goes in front, so equal position names in two scenes do not
                // clash. Steps of one level may share a position, since the list they are compared
                // with is that of the previous mission.
                for (const LevelFile::Step& step : Read(level.levelID).steps)
                    EXPECT_THAT(before, Not(Contains(positions.emplace_back(level.SceneID() + step.position))))
                        << level.levelID;
                before = positions;
            }
    }
}

// The ground's top lies at height 0. The second solid box is a block 4 m high, over x from -8 to
// -4 and z from 18 to 22, and several cases below put a person in it, behind it or on top of it.
constexpr std::string_view smallYard = R"({"lighting": {"sun": {"color": "#FF0000"}}, "areas": {"yard": {
    "at": [100, 0, 0], "turn": 90,
    "positions": {"gate": {"cover": "near", "look": [0, 1.5, 20]}},
    "covers": {"near": {"at": [0, 0, 0], "model": "scenery/barrier"}, "far": {"at": [2, 0, 20], "model": "scenery/barrier"}},
    "effects": [{"effect": "fire", "in": "Fire"}],
    "scenery": [{"box": [60, 1, 140], "at": [0, -0.5, 0], "solid": true}, {"box": [4, 4, 4], "at": [-6, 2, 20], "solid": true}]}}})";

TEST_F(Levels, TheMistakesOfADesignerAreNamed)
{
    WriteContent("scenes/T1.json", smallYard);
    const SceneFile& scene = Load("T1");
    auto faultsOf = [&](std::string_view person) -> std::vector<std::string> {
        const std::string text = fmt::format(R"({{"steps": [{{"position": "yard/gate", "people": [{}]}}]}})", person);
        try {
            // Reading and planning report a mistake by throwing, the search by returning
            // sentences; the caller gets a list either way.
            return FindFaults(LevelPlan(json::Read<LevelFile>(text, json::Mode::Strict), scene));
        } catch (const json::Error& error) {
            return {error.what()};
        }
    };
    // The yard with a plain person has no faults, so what the next cases report comes from the
    // person they put in.
    EXPECT_THAT(faultsOf(R"({"covers": ["far"]})"), IsEmpty());
    for (auto [person, fault] : {std::pair{R"({"covers": ["fra"]})", "no cover \"fra\""},
                                 {R"({"patrol": "round"})", "no route \"round\""},
                                 {R"({"at": [-6, 0, 20]})", "inside something"},
                                 {R"({"at": [2, 3, 15]})", "off the navigation mesh"},
                                 {R"({"at": [-8, 0, 26]})", "out of sight"},
                                 {R"({"at": [20, 0, 10]})", "outside the aim's limits"},
                                 {R"({"at": [0, 0, 60]})", "too small"},
                                 {R"({"at": "far", "covers": [[-6, 4, 20]]})", "cannot be walked to"},
                                 {R"({"kind": "Guard", "covers": ["far"]})", "has no explosive"},
                                 {R"({"covers": ["far"], "until": 1})", "names no sub-cover"},
                                 {R"({"kind": "Civilian", "at": "far"})", "has no enemy"}})
        EXPECT_THAT(faultsOf(person), Contains(HasSubstr(fault))) << person;
}

TEST_F(Levels, AnEnvironmentChangesOnlyWhatItsEntrySaysAndGoesWithTheScene)
{
    WriteContent("scenes/T1.json", smallYard);
    WriteContent("campaign/environments.json", R"([{"effect": "Day"}, {"effect": "Rain", "weather": ["rain"]},
        {"effect": "Fire", "changeFog": true, "disableFog": true, "fogEnd": 77}])");
    Load("T1");
    const render::Lighting& lighting = render::Renderer::Instance().lighting;
    auto& environment = *stage->GetInChildren<EnvironmentController>();
    EXPECT_THAT(stage->GetAllInChildren<particles::Effect>(), IsEmpty());

    environment.SetEffects(EnvironmentEffect::Fire);
    EXPECT_TRUE(stage->Find("fire")->IsActive());
    EXPECT_FALSE(stage->Find("rain")->IsActive());
    // The entry for Fire says nothing of the sun, so the scene's red stays.
    EXPECT_EQ(lighting.sun.color, Color::Hex(0xFF0000));
    EXPECT_FALSE(lighting.fog.enabled);
    EXPECT_EQ(lighting.fog.end, 77);

    // The list written above has no entry for Snow, which makes this an error that is reported and
    // not a crash.
    environment.SetEffects(EnvironmentEffect::Snow);
    EXPECT_TRUE(TakeError("Snow has no entry"));
    // With the stage gone the sun is back at its defaults, and the fog that Fire turned off is on
    // again.
    stage->DestroyNow();
    EXPECT_EQ(lighting.sun, render::Sun{});
    EXPECT_TRUE(lighting.fog.enabled);
}

}  // namespace
}  // namespace varnock::combat
