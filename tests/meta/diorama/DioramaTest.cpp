/*
 * Checks how building points turn into finished dioramas, from the cost of a single step to the
 * whole run of grants. Each test makes its manager on a new canvas, and progress passes from one
 * manager to the next through what is saved. Remote configurations and saves are put in place
 * before the manager that reads them is made.
 */
#include "core/state/Progress.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Canvas.h"
#include "meta/diorama/DioramaManager.h"
#include "meta/runtime/GameSave.h"
#include "meta/runtime/MetaServices.h"
#include "support/GameTest.h"

namespace varnock::meta {
namespace {

class Dioramas : public GameTest {
protected:
    DioramaManager& NewManager(DioramaMode mode = DioramaMode::Free)
    {
        auto& manager = DioramaManager::Create(ui::MakeCanvas(Scenes::Persistent().AddChild("Canvas")));
        manager.Initialize(mode);
        return manager;
    }
};

TEST_F(Dioramas, StepsAreRoundedUpButTheLastAndEndInNothing)
{
    // A's first level costs 10 in 4 steps, 2.5 each: three are rounded up to 3 and the last down
    // to 2. Then come 600 in 2 steps and B's 7 in one. The index runs on across levels and
    // dioramas, and past the end the cost is 0.
    const DioramaConfiguration config{{{"A", {10, 600}, {4, 2}, {}}, {"B", {7}, {1}, {}}}};
    std::vector<int> costs;
    while (costs.size() < 8)
        costs.push_back(config.GetNextLevelStepCost(Count(costs)));
    EXPECT_THAT(costs, testing::ElementsAre(3, 3, 3, 2, 300, 300, 7, 0));
}

TEST_F(Dioramas, TheGrantsBuildEverythingAndEachStepIsReportedOnce)
{
    StartSystems();
    MetaServices::Init();
    int grants = 0;
    // A new manager for each mission, as in the game.
    for (Ref<DioramaManager> manager = NewManager(); !manager->IsComplete(); manager = NewManager()) {
        // Keeps the loop from running for ever if a grant stops moving the building on.
        ASSERT_LE(++grants, 75);
        manager->GiveNextBuildPointsForFreeDiorama();
        // Points are spent in lumps of 170 that don't match the step costs, so a step is also
        // finished from partial payments.
        while (manager->buildPoints->BuildPoints() > 0 && !manager->CurrentDiorama().IsCompleted())
            manager->AddBuildPoints(170);
        manager->GetObject().DestroyNow();
    }
    EXPECT_EQ(grants, 75);
    std::erase_if(designEvents, [](const std::string& event) { return !event.starts_with("Diorama_"); });
    ASSERT_EQ(designEvents.size(), 75u);
    // America has nine steps, so the tenth event is Europe's first: the numbers start again with
    // each diorama.
    EXPECT_EQ(designEvents[8], "Diorama_America:StepCompleted_9=0");
    EXPECT_EQ(designEvents[9], "Diorama_Europe:StepCompleted_1=0");
}

TEST_F(Dioramas, TheConfigurationOrdersThemAndABadOneOrABadSaveIsReplaced)
{
    const auto configure = [](std::vector<std::string> names) {
        DioramaConfiguration config;
        for (const std::string& name : names)
            config.dioramas.push_back({name, {10, 10, 10}, {1, 1, 1}, {}});
        // The configuration is a string of JSON inside the remote JSON, so it is written twice.
        SetRemote(json::Write(std::map<std::string, std::string>{{"DIORAMA_CONFIG", json::Write(config)}}));
    };
    configure({"Spain", "Asia", "Europe", "America"});
    EXPECT_EQ(NewManager().CurrentDiorama().Name(), "Spain");

    configure({"Spain"});
    GameSave::SetString("DioramaSave", R"({"currentDiorama": 9})");
    // The configured levels cost 10, so 600 can only come from the built-in configuration, at its
    // first level.
    EXPECT_EQ(NewManager().CurrentLevel().buildCost, 600);
    EXPECT_TRUE(TakeError("a diorama has no entry"));
    EXPECT_TRUE(TakeError("does not exist"));
}

TEST_F(Dioramas, InTheOtherModeEachOpeningGrantsAStep)
{
    DioramaManager& manager = NewManager(DioramaMode::ProgressOnOpen);
    core::Progress::Instance().currentMissionIndex.Set(11);
    // Mission index 11 is one short; from 12 on the diorama can be opened.
    EXPECT_FALSE(manager.IsAvailable());
    core::Progress::Instance().currentMissionIndex.Set(12);
    manager.Show(DioramaOpenTypes::EndLevel);
    EXPECT_EQ(manager.buildPoints->BuildPoints(), 300);
    manager.AddBuildPoints(300);
    // With the granted points spent, it closes by itself within two seconds.
    Pass(2);
    EXPECT_FALSE(manager.IsShowing());
}

}  // namespace
}  // namespace varnock::meta
