#include "combat/Duel.h"
#include "core/state/Progress.h"
#include "drive/Sight.h"

namespace varnock::combat {
namespace {

using LevelTutorials = Duel;

TEST_F(LevelTutorials, OnlyASwitchThatWasAskedForRetiresTheSwitchHint)
{
    const auto& stillToShow = core::Progress::Instance().hasSwitchButton;
    Object& target = Dummy({0, 0, 15});
    Begin();
    EXPECT_FALSE(drive::IsVisible("switchInfo"));
    TakeRifle();
    target.SetPosition({0, 0, 15.5f});
    Step(2);
    EXPECT_FALSE(drive::IsVisible("switchInfo"));
    values.weaponSwitchEvent.Raise();
    Step(2);
    EXPECT_TRUE(stillToShow);
    EXPECT_TRUE(drive::IsVisible("switchInfo"));
    TakeRifle();
    EXPECT_FALSE(stillToShow);
}

TEST_F(LevelTutorials, AMarkerNeverShowsOverSomebodyWhoWasHitFirst)
{
    const auto marked = [&](float x) {
        return Ref(Spawn({.position = {x, 0, 15}, .marker = true, .shouldFire = false}));
    };
    const Ref<Object> hit = marked(0);
    marked(2);
    Begin();
    Hurt(*hit, 1);
    EXPECT_EQ(std::ranges::count(drive::VisibleTexts(), "Shoot"), 0);
    Pass(1.2);
    EXPECT_EQ(std::ranges::count(drive::VisibleTexts(), "Shoot"), 1);
}

}  // namespace
}  // namespace varnock::combat
