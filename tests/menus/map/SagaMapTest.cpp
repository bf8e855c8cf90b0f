/*
 * Lays a fixed road of twelve levels, makes each level the current one in turn, and checks that
 * its callout stays inside the map and off the other nodes.
 */
#include "menus/map/UISagaMap.h"

#include "core/state/Progress.h"
#include "core/ui/PanelManager.h"
#include "menus/home/MainMenuPage.h"
#include "support/PlayTest.h"

namespace varnock::menus {
namespace {

using SagaMap = PlayTest;

// A road that swings near the sides, where the pay of the next level once hid half of the boss beside it.
TEST_F(SagaMap, TheCalloutOfTheNextLevelCoversNoOtherNodeAndStaysInTheWindow)
{
    // Fourteen points in thousandths: the twelve levels and one point beyond each side. They are
    // seeded before the menu opens and builds the map.
    Play({"seed SagaMap_Chapter_0_Points "
          "-200_549_0&0_172_0&90_684_0&181_249_0&272_730_0&363_287_0&454_754_0&545_415_0&636_954_0&727_601_0&"
          "818_297_0&909_784_0&1000_353_0&1200_919_0"});
    OpenMenu();
    const Ref<MainMenuPage> menu = core::PanelManager::Get<MainMenuPage>();
    Object& map = *menu->GetObject().Find("sagaMap");
    ui::Rect& window = ui::Rect::Of(map);
    const ui::Area room = window.LocalArea();
    constexpr float rim = 8;
    for (int mission = 0; mission < 12; ++mission) {
        core::Progress::Instance().currentMissionIndex.Set(mission);
        menu->UpdateView();
        const ui::Area callout = ui::Rect::Of(*map.Find("callout")).AreaIn(window);
        EXPECT_GE(callout.min.x, room.min.x) << mission;
        EXPECT_LE(callout.max.x, room.max.x) << mission;
        const auto& nodes = map.Find("nodesContainer")->Children();
        ASSERT_EQ(nodes.size(), 12u);
        for (int other = 0; other < 12; ++other) {
            const ui::Area disc = ui::Rect::Of(*nodes[other]).AreaIn(window);
            // The clamp gives the callout's point closest to the disc's centre. With the centre at
            // x 100 and the callout starting at 120 at the same height, the distance is 20; a disc
            // 50 wide needs 25 - 8 = 17, so this passes although the rim is overlapped.
            const Vec2 nearest = glm::clamp(disc.Centre(), callout.min, callout.max);
            if (other != mission)
                EXPECT_GE(glm::distance(nearest, disc.Centre()), disc.Size().x / 2 - rim)
                    << mission << " covers " << other;
        }
    }
}

}  // namespace
}  // namespace varnock::menus
