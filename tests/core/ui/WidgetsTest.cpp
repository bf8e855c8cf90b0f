/*
 * Builds single widgets on a bare test canvas, works them with taps and simulated time, and reads
 * back the visible texts, screen areas and wallet. The fixture first places a currency view and
 * the toast host, because counters, flights and toasts are reached through static calls that need
 * them. Wallet, progress and the banner flag are shared singletons through which the tests steer
 * the widgets.
 */
#include "core/ui/Widgets.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "core/ui/LineInfo.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/MessagePanel.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "core/ui/StatWidgets.h"
#include "core/ui/UISafeArea.h"
#include "core/ui/UI_SuitcaseOpening_Panel.h"
#include "modes/bounty/BountySystem.h"
#include "platform/Device.h"
#include "support/UiTest.h"
#include "theme/Theme.h"

namespace varnock::core {
namespace {

class Widgets : public UiTest {
protected:
    Widgets()
    {
        PanelManager::Place<CurrencyView>(root).Show();
        root.Spawn("LineInfo", LineInfo::Build);
    }

    static int TimesShown(std::string_view text)
    {
        // Compares each visible text with its markup tags removed, so coloured texts match by
        // their plain words.
        return int(std::ranges::count(ui::Canvases::Instance().VisibleTexts(), text, &ui::Text::WithoutTags));
    }
    // The object must exist under this name, since the result of Find is dereferenced directly.
    void TapNamed(std::string_view name) { Tap(ui::Rect::Of(*root.Find(name))); }

    Wallet& wallet = Wallet::Instance();
};

TEST_F(Widgets, TheLoadingPanelTruncatesItsPercentageAndShowDoesNotCallOffAHide)
{
    auto& panel = PanelManager::Place<LoadingPanel>(root);
    Operation load;
    // Rounding would show 100% before loading has finished; truncating gives 99%.
    load.SetProgress(0.999f);
    panel.SetLoadingInfo("x", load);
    EXPECT_EQ(TimesShown("99%"), 1);
    load.Complete();
    panel.Hide(3);
    // The hide is due in 3 seconds and this Show does not cancel it, so the panel is still there
    // at 2.9 and gone at 3.1.
    panel.Show();
    Pass(2.9);
    EXPECT_EQ(TimesShown("100%"), 1);
    Pass(0.2);
    EXPECT_FALSE(panel.View().Visible());

    panel.Show();
    // A locked panel resists Hide for about 15 seconds and then goes even though it was never
    // unlocked.
    panel.locked = true;
    panel.Hide();
    Pass(14.9);
    EXPECT_TRUE(panel.View().Visible());
    Pass(0.2);
    EXPECT_FALSE(panel.View().Visible());
}

TEST_F(Widgets, TheLoadingGaugeStaysAboveABannerThatComesUpUnderIt)
{
    auto& panel = PanelManager::Place<LoadingPanel>(root);
    Operation load;
    panel.SetLoadingInfo("x", load);
    // Measured anew at each call, because the gauge moves when the banner flag changes. A step has
    // to pass first for the layout to settle.
    const auto gaugeBottom = [&] { return ui::Rect::Of(*root.Find("gauge")).ScreenArea().min.y; };
    Step();
    const float alone = gaugeBottom();
    GlobalBinder::Instance().isBannerActive.Set(true);
    Step();
    EXPECT_NEAR(gaugeBottom(), alone + UISafeArea::GetBannerHeight(), 0.01);
}

TEST_F(Widgets, ToastsStayWhileGameTimeStandsStill)
{
    Time::SetScale(0);
    LineInfo::Show("No");
    LineInfo::Show("No");
    // Three seconds without game time remove neither toast, and the equal texts are not merged
    // into one. Once time runs, 1.5 seconds clear both.
    Pass(3);
    EXPECT_EQ(TimesShown("No"), 2);
    Time::SetScale(1);
    Pass(1.5);
    EXPECT_FALSE(root.Find("toast"));
}

TEST_F(Widgets, OnlyTheMainButtonAnswersAMessage)
{
    auto& panel = PanelManager::Place<MessagePanel>(root);
    RoutineHandle first = Start(panel.Show(false, {}));
    Pass(0.4);
    TapNamed("retryButton");
    EXPECT_FALSE(first);

    int backs = 0;
    RoutineHandle second = Start(panel.Show(true, [&] { ++backs; }));
    // Cancel runs its callback once for two taps but does not finish the routine, so the handle
    // still counts as running. In the first part the main button did finish it.
    TapNamed("cancelButton");
    TapNamed("cancelButton");
    EXPECT_TRUE(second);
    EXPECT_EQ(backs, 1);
}

TEST_F(Widgets, ASecondCountStartsWhereTheFirstWouldHaveEnded)
{
    CurrencyViewItem& counter = CurrencyView::Of(Counter::Gold);
    wallet.money.Set(1000);
    counter.Fill();
    Pass(0.6);
    wallet.money.Set(1001);
    // The new count starts from 1,000, the target of the previous one, whatever figure that one
    // had reached, and ends at 1,001 a second later.
    counter.Fill(false, 1, 0);
    Step();
    EXPECT_EQ(TimesShown("1,000"), 1);
    Pass(1);
    EXPECT_EQ(TimesShown("1,001"), 1);
}

TEST_F(Widgets, EveryFlightEndsOnce)
{
    auto& flow = ObjectFlow::Create(root, "flow", Counter::Diamond);
    int ends = 0;
    auto fly = [&](int icons) {
        flow.projectileAmount = icons;
        flow.Flow([&] { ++ends; });
    };
    // With no icons there is nothing to wait for, so the callback runs inside the call.
    fly(0);
    EXPECT_EQ(ends, 1);
    fly(10);
    // Starting a flight ends the one under way at once, which brings the count to 2. The million
    // icons are cut down to mostProjectiles, and those objects remain as children after landing.
    fly(1'000'000);
    EXPECT_EQ(ends, 2) << "the interrupted one";
    Pass(3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(flow.GetObject().ChildCount(), ObjectFlow::mostProjectiles);

    fly(10);
    // The icons lose their target in mid-flight. The callback must still come, or whoever waits
    // for the flight would wait for ever.
    PanelManager::Get<CurrencyView>()->GetObject().DestroyNow();
    Step();
    EXPECT_EQ(ends, 4) << "its target has gone";
}

TEST_F(Widgets, ASuitcasePaysAndCallsBackOnceForEachShow)
{
    auto& suitcase = UI_SuitcaseOpening_Panel::Create(root);
    int closed = 0;
    // The same panel serves both rounds, so Show has to clear the mark that the reward was
    // claimed.
    for (int round = 1; round <= 2; ++round) {
        suitcase.Show(1000, 50, "placement", false, [&] { ++closed; });
        Pass(2);
        EXPECT_FALSE(root.Find("rvClaimButton")->IsActive());
        TapNamed("claimButton");
        TapNamed("claimButton");
        // By now the reward has been claimed, so neither the second tap nor this direct claim with
        // the video bonus may pay again. After two rounds the wallet holds 2000 and 100.
        suitcase.Claim(true);
        Pass(0.5);
        EXPECT_EQ(wallet.money, 1000 * round);
        EXPECT_EQ(wallet.diamond, 50 * round);
        EXPECT_EQ(closed, round);
        // A closed suitcase must not go on catching touches.
        EXPECT_FALSE(ui::Canvases::Instance().HitTest({700, 700}));
    }
}

TEST_F(Widgets, APurchaseNeedsTheWholePrice)
{
    auto& button = PurchaseButton::Create(root, "buy", CurrencyType::Diamond);
    std::string heard;
    button.Init(30, [&] { heard += "bought "; }, [&] { heard += "short "; });
    wallet.money.Set(500);
    // One diamond short of the price of 30 calls the second callback and takes nothing, while
    // exactly 30 buys and leaves 0. The 500 money is there to show that the other currency is not
    // touched.
    for (int gems : {29, 30}) {
        wallet.diamond.Set(gems);
        Tap(button);
    }
    EXPECT_EQ(heard, "short bought ");
    EXPECT_EQ(wallet.diamond, 0);
    EXPECT_EQ(wallet.money, 500);
}

TEST_F(Widgets, ASwitchReportsEveryWriteAndIgnoresClicksWhileItSlides)
{
    Time::SetScale(0);
    auto& toggle = SettingButton::Create(root, "toggle");
    std::vector<bool> heard;
    toggle.onValueChanged.Connect(*this, [&](bool on) { heard.push_back(on); });
    toggle.SetIsOn(false);
    // This tap falls into the slide and is dropped. After 0.3 seconds, in real time since the
    // scale is 0, the next one switches the toggle on.
    Tap(toggle);
    Pass(0.3);
    Tap(toggle);
    EXPECT_EQ(heard, (std::vector{false, true}));
}

TEST_F(Widgets, AStatBarShowsTheDifferenceBehindTheBar)
{
    struct Case {
        float next, front, back;
        const char* text;
    };
    auto& bar = StatBar::Create(root, "bar", "favorite", {});
    // On a range of 0 to 20 the front bar shows the smaller value and the back bar the larger.
    // Going from 10 to 15 gives 0.5 and 0.75, and from 10 to 5 gives 0.25 and 0.5. Equal values
    // show a single number without an arrow.
    for (auto c : {Case{15, 0.5f, 0.75f, "10 > <color=#3CCB6B>15</color>"},
                   Case{5, 0.25f, 0.5f, "10 > <color=#F0483E>5</color>"}, Case{10, 0.5f, 0.5f, "10"}}) {
        bar.Fill(10, c.next, 0, 20, true);
        Pass(1);
        EXPECT_EQ(bar.frontBar->fillAmount, c.front);
        EXPECT_EQ(bar.backBar->fillAmount, c.back);
        EXPECT_EQ(bar.statValue->GetText(), c.text);
    }
}

TEST_F(Widgets, TabsShowAndHideTheirPagesOnceAndALockedOneRefuses)
{
    struct Page : Owner {
        void Show() { heard += "+"; }
        void Hide() { heard += "-"; }
        std::string heard;
    } mission, bounty;
    using Tab = NavigationBarView::Tab;
    auto& bar = PanelManager::Place<NavigationBarView>(root);
    bar.Attach(Tab::Mission, mission);
    bar.Attach(Tab::Bounty, bounty);
    modes::BountySystem::Instance().LoadRemoteConfig();
    // At 29 the bounty tab is one mission short, so tapping it shows a message and leaves the
    // mission page open. At 30 it opens.
    Progress::Instance().currentMissionIndex.Set(29);
    Step();

    bar.Show(Tab::Mission);
    bar.Show(Tab::Mission);
    Tap(bar.Item(Tab::Bounty));
    EXPECT_EQ(TimesShown("1 more mission to unlock"), 1);
    bar.Hide();
    Progress::Instance().currentMissionIndex.Set(30);
    bar.Show(Tab::Mission);
    Tap(bar.Item(Tab::Bounty));
    // The repeated Show adds no second plus. The pairs come from the bar's own hide and from the
    // later change to the bounty tab.
    EXPECT_EQ(mission.heard, "+-+-");
    EXPECT_EQ(bounty.heard, "+");
}

TEST_F(Widgets, ARectangleCutsAnotherOnlyWithAnEdgeStrictlyInsideIt)
{
    struct Case {
        Vec2 corner;
        float side;
        bool cuts;
    };
    const auto square = [&](Vec2 corner, float side) -> ui::Rect& {
        return ui::AddRect(root, "square").Place(ui::Anchor::BottomLeft, corner, Vec2(side));
    };
    auto& view = square({100, 100}, 200);
    // The view spans 100 to 300 both ways. The square at 250, 50 has its left and top edges inside
    // it, the one at 300 merely touches it, and the one of side 400 covers it completely, so none
    // of its edges lies inside.
    for (auto c : {Case{{150, 150}, 50, true}, Case{{250, 50}, 100, true}, Case{{300, 150}, 50, false},
                   Case{{150, 400}, 50, false}, Case{{0, 0}, 400, false}})
        EXPECT_EQ(IsInsideOrCutWith(view, square(c.corner, c.side)), c.cuts) << c.corner.x << ", " << c.corner.y;
}

TEST_F(Widgets, AWebButtonSkipsTheAddressesOfOtherPlatforms)
{
    using Platform = URLButton::URLHandler::Platform;
    auto& button = ui::AddButton(root, "link").Place(ui::Anchor::Center, {0, 0}, {200, 200});
    // The other platform's address comes last, so a button that opened both in turn would be
    // caught by the check on the last one opened.
    button.GetObject().Add<URLButton>(std::vector<URLButton::URLHandler>{{Platform::Android, "https://ours.test"},
                                                                         {Platform::IOS, "https://other.test"}});
    Step();
    Tap(button);
    EXPECT_EQ(platform::Browser::LastOpened(), "https://ours.test");
}

TEST_F(Widgets, TheHandReachesItsControlWithoutCoveringIt)
{
    auto& button = ui::AddButton(root, "button").Place(ui::Anchor::BottomLeft, {100, 100}, {200, 200});
    auto& pointer = PanelManager::Place<PointerView>(root);
    pointer.Point(button);
    Pass(0.6);
    EXPECT_EQ(ui::Rect::Of(*root.Find("hand")).ScreenPosition(), Vec2(200, 200));
    // The hand lies right over the centre of the button, yet the touch must still reach the
    // button.
    EXPECT_EQ(ui::Canvases::Instance().ControlAt({200, 200}), &button);
    pointer.Hide();
    // Pointing again just after Hide does not bring the hand back.
    pointer.Point(button);
    EXPECT_FALSE(pointer.Showing());
}

// The bar's button is drawn over the page, and the page's own pop-up dims the page behind the bar, where the hand
// hangs.
TEST_F(Widgets, TheHandIsNotDrawnOverAPopUpThatDoesNotHoldItsControl)
{
    auto& page = ui::AddRect(root, "page");
    auto& bar = ui::AddButton(root, "bar").Place(ui::Anchor::Bottom, {0, 100}, {400, 200});
    Object& pagePopUp = ui::AddRect(page, "pagePopUp").GetObject();
    theme::Popup(pagePopUp, "");
    auto& pointer = PanelManager::Place<PointerView>(root);
    Object& popUp = ui::AddRect(root, "popUp").GetObject();
    auto& inPopUp = theme::Button(theme::Popup(popUp, "").footer, "inPopUp", "");
    constexpr float fromAbove = 160;
    auto& spot = AddPointSpot(bar, {0.5f, 0.9f}, fromAbove);
    const auto drawn = [&] {
        // The hand needs time to arrive or to disappear before its visibility means anything.
        Pass(0.6);
        return ui::Canvases::Instance().IsVisible(ui::Rect::Of(*root.Find("glove")));
    };

    // The first three flags set the scene, pointInPopUp picks the target and the last is the
    // expected result. Two of the fields share their names with the objects above, so the prefix
    // c. is what tells a flag from an object.
    struct Case {
        const char* shown;
        bool pagePopUp, popUp, barOn, pointInPopUp, drawn;
    };
    for (const Case c : {Case{"alone", false, false, true, false, true},
                         Case{"under the page's pop-up", true, false, true, false, false},
                         Case{"under a pop-up over everything", false, true, true, false, false},
                         Case{"with its control off", false, false, false, false, false},
                         Case{"in the pop-up that holds its control", false, true, true, true, true}}) {
        // Each case sets all three objects, so nothing carries over from the one before.
        pagePopUp.SetActive(c.pagePopUp);
        popUp.SetActive(c.popUp);
        bar.GetObject().SetActive(c.barOn);
        pointer.Point(c.pointInPopUp ? inPopUp.GetRect() : spot);
        EXPECT_EQ(drawn(), c.drawn) << c.shown;
    }
}

TEST_F(Widgets, ASafeAreaMakesRoomForABannerThatComesLater)
{
    ui::Canvases::Instance().unsafeEdges = {0, 120, 0, 60};
    auto& area = UISafeArea::Create(root, UISafeArea::SafeAreaSide::Top, UISafeArea::BannerSide::Bot);
    Step();
    // Room is asked for at the top alone, so the lower edge starts at 0. The banner later lifts it
    // and must leave the upper edge at 2840.
    EXPECT_EQ(area.GetRect().ScreenArea().min.y, 0);
    GlobalBinder::Instance().isBannerActive.Set(true);
    Step();
    EXPECT_NEAR(area.GetRect().ScreenArea().min.y, UISafeArea::GetBannerHeight(), 0.01);
    EXPECT_NEAR(area.GetRect().ScreenArea().max.y, 2840, 0.01);
}

}  // namespace
}  // namespace varnock::core
