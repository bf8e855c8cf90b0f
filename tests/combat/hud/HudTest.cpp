/*
 * Lets set spans of time pass in a duel and reads the display as a player would see it, through
 * visible texts, colours and bar fills. Dummies are placed before Begin, and readings are taken on
 * both sides of the moment when something should change. Where the movement matters more than its
 * end, the bar is sampled frame by frame.
 */
#include "combat/Duel.h"
#include "combat/hud/GameHudManager.h"
#include "combat/hud/HitInfoController.h"
#include "combat/hud/TargetHealthBarView.h"
#include "drive/Sight.h"

namespace varnock::combat {
namespace {

class HudTest : public Duel {
protected:
    static bool Shows(const std::string& text) { return Contains(drive::VisibleTexts(), text); }
};

TEST_F(HudTest, QuickKillsMakeASeriesThatAPauseBreaks)
{
    SetRemote(R"({"IMPROVED_VISUAL_GAMEPLAY_FEEDBACK": true})");
    Begin();
    const ui::Text& indicator = *scene.Find("killSeriesIndicator")->Get<ui::Text>();
    std::vector<std::string> shown;
    // The gaps are the seconds before each kill. One of 1.5 s carries the series on and one of 3 s
    // ends it, so the fourth kill starts afresh and the fifth is a second one again.
    for (const double gap : {0.0, 1.5, 1.5, 3.0, 1.5}) {
        Pass(gap);
        hub.currentKillCount.Add(1);
        // An indicator faded to nothing counts as no words, whatever text it still holds.
        shown.push_back(indicator.color.a > 0 ? indicator.GetText() : "");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "Double kill", "Multi kill", "", "Double kill"}));
}

TEST_F(HudTest, ABossHasACardOfHisOwnAndHisBannerWaitsOutItsDelay)
{
    level.kind = LevelController::Kind::Boss;
    Dummy({0, 0, 25}, nullptr, EnemyKind::Boss1);
    Dummy({2, 0, 20});
    Dummy({4, 0, 20});
    Begin();
    // The two ordinary dummies make the total; the boss is left to his own card.
    EXPECT_TRUE(Shows("0 / 2"));
    EXPECT_TRUE(Shows("Boss"));

    const auto banner = core::PanelManager::Get<BossInfoView>();
    banner->Show("Down");
    banner->Hide(3);
    // The looks come 2.9 s and 3.3 s after Hide, on either side of its 3 s delay.
    Pass(2.9);
    EXPECT_TRUE(Shows("Down"));
    Pass(0.4);
    EXPECT_FALSE(Shows("Down"));
}

TEST_F(HudTest, EachHitsWordsRiseForTheirOwnTimeThoughAnotherFollows)
{
    Object& target = Dummy({0, 0, 20});
    Begin();
    HitInfoController& info = *target.GetInChildren<HitInfoController>();
    const auto shown = [] { return std::ranges::count(drive::VisibleTexts(), "Headshot"); };
    info.ShowHitInfo("Headshot", false);
    Pass(0.5);
    info.ShowHitInfo("Headshot", true);
    Pass(0.5);
    EXPECT_EQ(shown(), 2);
    const auto items = [] {
        return std::ranges::count_if(Scenes::Active().Children(),
                                     [](const auto& each) { return each->name == "HitInfo"; });
    };
    EXPECT_EQ(items(), 2);
    // At 2.6 s the first item is past its time and the second is 2.1 s old; half a second later
    // the second is 2.6 s old and gone too.
    Pass(1.6);
    EXPECT_EQ(items(), 1) << "the first is gone 2.5 s after it came";
    EXPECT_EQ(shown(), 0) << "and the second has faded out";
    Pass(0.5);
    EXPECT_EQ(items(), 0);
}

// The back bar flashes between what was lost and what is left before it settles on the front bar.
TEST_F(HudTest, WhatATargetLostFlashesBehindItsHealthBarBeforeItGoes)
{
    Object& target = Dummy({0, 0, 20});
    Begin();
    const ui::Box& back = *target.Find("backScrollbar")->Get<ui::Box>();
    const ui::Box& front = *target.Find("frontScrollbar")->Get<ui::Box>();
    Hurt(target, HealthOf(target) / 2);
    int turns = 0;
    float last = back.fillAmount, way = 0;
    for (int frame = 0; frame < 80; ++frame) {
        Step();
        if (const float change = back.fillAmount - last; change != 0) {
            // A turn is a change of sign between two movements. Frames in which the bar rests are
            // skipped, so a pause between flashes adds none.
            turns += way != 0 && (change > 0) != (way > 0);
            way = change;
        }
        last = back.fillAmount;
    }
    EXPECT_EQ(turns, 4) << "it shrinks, grows back, shrinks, grows back and shrinks";
    EXPECT_FLOAT_EQ(back.fillAmount, front.fillAmount);
}

TEST_F(HudTest, ADamageGoalsBarFlashesOnItsWayToTheDamageDealt)
{
    const SharedRef<int> dealt;
    ui::Canvas& canvas = ui::MakeCanvas(scene.AddChild("Goal"));
    DamageTargetView::Build(canvas, dealt, 100);
    Step(2);
    const ui::Box& bar = *scene.Find("Goal")->Find("fill")->Get<ui::Box>();
    dealt->Set(50);
    Pass(0.5);
    std::vector<float> sizes;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        sizes.push_back(bar.fillAmount);
    }
    EXPECT_FLOAT_EQ(sizes.back(), 0.5f);
    EXPECT_FALSE(std::ranges::is_sorted(sizes)) << "it falls back on the way";

    // The rest fills a second later; a tenth after that the bar flashes white for a fifth, and a fifth later still
    // the word comes.
    dealt->Set(100);
    ASSERT_TRUE(Reach([&] { return bar.fillAmount >= 1; }, 2));
    // The word is due 0.1 + 0.2 + 0.2 = 0.5 s after the bar is full, so the looks come at 0.45 s
    // and 0.6 s.
    Pass(0.45);
    EXPECT_FALSE(Shows("Completed"));
    Pass(0.15);
    EXPECT_TRUE(Shows("Completed"));
}

}  // namespace
}  // namespace varnock::combat
