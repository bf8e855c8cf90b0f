/*
 * Follows screens through PanelManager. A declared screen is made when Get first asks for it and
 * destroyed once its hide completes, while one placed in the scene stays and keeps its key. The
 * tests interrupt fades at awkward moments and check the alpha, the touch handling and which copy
 * Get returns.
 */
#include "core/ui/PanelManager.h"
#include "support/UiTest.h"

namespace varnock::core {
namespace {

struct SamplePage : Panel {
    static void Build(Object& root) { root.Add<SamplePage>(); }
};

// A pop-up: a backdrop that stops every touch, and a button.
struct Popup : Panel {
    static void Build(Object& root)
    {
        ui::AddBox(root, "backdrop", {}).Blocking();
        auto& popup = root.Add<Popup>();
        popup.button = ui::AddButton(root, "button").Place(ui::Anchor::Center, {}, Vec2(400, 200));
        popup.button->onClick.Connect(popup, [&popup] { ++popup.clicks; });
    }

    Ref<ui::Button> button;
    int clicks = 0;
};

class Panels : public UiTest {
protected:
    // Tags the test's root as the main canvas, which gives loaded screens a parent.
    Panels() { root.tag = PanelManager::mainCanvasTag; }
};

TEST_F(Panels, ALoadedScreenLivesUntilAHideCompletesEvenWhilePaused)
{
    // Game time stands still for the whole test, so the fades have to run on real time.
    Time::SetScale(0);
    PanelManager::Declare<SamplePage>();
    EXPECT_FALSE(PanelManager::IsLoaded<SamplePage>());
    Ref<SamplePage> page = PanelManager::Get<SamplePage>();
    int shows = 0;
    page->View().onShow.Connect(*this, [&] { ++shows; });
    // A hide before the first show must not destroy the page, and the repeated Show must not raise
    // onShow again.
    page->View().Hide();
    page->View().Show();
    page->View().Show();
    Pass(0.3);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(page->View().CanvasGroup().alpha, 1);

    page->View().Hide();
    Pass(0.1);
    EXPECT_FALSE(page->View().Interactable()) << "a screen that is fading out takes no touch";
    // Showing again in the middle of the fade calls off the destruction, so Get still returns the
    // same object.
    page->View().Show();
    Pass(0.3);
    EXPECT_EQ(PanelManager::Get<SamplePage>("SamplePage"), page);

    page->View().Hide();
    Pass(0.3);
    EXPECT_FALSE(page);
    EXPECT_TRUE(PanelManager::Get<SamplePage>());
}

TEST_F(Panels, ARequestRightAfterAnInstantHideGetsACopyThatLives)
{
    PanelManager::Declare<SamplePage>();
    Ref<PanelView> first = PanelManager::Get("SamplePage");
    // With no duration the hide ends at once, and the next request comes before a frame has
    // passed. It must not be handed the copy that is on its way out.
    first->hideDuration = 0;
    first->Show();
    first->Hide();
    Ref<PanelView> second = PanelManager::Get("SamplePage");
    Step(2);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(PanelManager::Get("SamplePage"), second);
}

TEST_F(Panels, ASceneScreenSurvivesItsHideAndKeepsItsKey)
{
    Ref<SamplePage> page = PanelManager::Place<SamplePage>(root);
    // The duplicate is refused with an error, and destroying it must not take the key away from
    // the first page.
    PanelManager::Place<SamplePage>(root).GetObject().DestroyNow();
    EXPECT_TRUE(TakeError("PanelView Add Error!: Used same key SamplePage"));
    page->View().Show();
    page->View().Hide();
    Pass(0.3);
    EXPECT_EQ(PanelManager::Get<SamplePage>(), page);
    EXPECT_FALSE(page->View().Interactable());

    page->GetObject().DestroyNow();
    // This test never declares SamplePage, so with the placed one gone there is nothing to build
    // another from.
    EXPECT_FALSE(PanelManager::Get<SamplePage>());
    EXPECT_TRUE(TakeError("SamplePage"));
}

// Whichever of two pop-ups hides, at any moment of its fade, the touch goes to the one that stays, drawn above it or
// below; and so it does when the fade is stopped from outside, as leaving a level stops every tween.
TEST_F(Panels, AScreenThatHidesTakesNoTouchFromTheOneThatStays)
{
    PanelManager::Declare("Under", &Popup::Build);
    PanelManager::Declare("Over", &Popup::Build);
    for (const bool hidesOver : {true, false})
        for (const float moment : {0.f, 0.05f, 0.1f, 0.15f, 0.19f}) {
            // Two choices of pop-up, five moments and two ways of ending the fade make 20 rounds.
            for (const bool stopped : {false, true}) {
                // Under is requested first, so Over is drawn above it. Both are new copies in each
                // round, with their click counts at 0.
                const Ref<Popup> under = PanelManager::Get<Popup>("Under"), over = PanelManager::Get<Popup>("Over");
                under->View().Show();
                over->View().Show();
                Pass(0.3);
                const Ref<Popup> hiding = hidesOver ? over : under, staying = hidesOver ? under : over;
                hiding->View().Hide();
                Pass(moment);
                if (stopped)
                    tween::KillEverything();
                const std::string when = fmt::format("{} s into the hide of the {} one{}", moment,
                                                     hidesOver ? "upper" : "lower", stopped ? ", stopped" : "");
                // Both pop-ups have their button in the same place, so this point also lies on the
                // one that hides.
                const Vec2 middle = staying->button->GetRect().ScreenArea().Centre();
                EXPECT_EQ(ui::Canvases::Instance().ControlAt(middle), staying->button.Get()) << when;
                Tap(middle);
                EXPECT_EQ(staying->clicks, 1) << when;
                // The hiding pop-up may already be destroyed, in which case its reference is empty
                // and counts as no clicks.
                EXPECT_EQ(hiding ? hiding->clicks : 0, 0) << when;

                Pass(0.3);
                EXPECT_FALSE(hiding) << "a loaded screen is gone once its fade has ended, " << when;
                // The staying pop-up has to go as well, so that the next round loads both anew.
                staying->View().Hide();
                Pass(0.3);
            }
        }
}

// A screen whose fade-in is stopped from outside still ends shown, and one whose fade-out is, hidden.
TEST_F(Panels, AFadeStoppedFromOutsideStillEnds)
{
    // Placed rather than declared, so that the page still exists to be inspected after its hide.
    Ref<SamplePage> page = PanelManager::Place<SamplePage>(root);
    page->View().Show();
    Pass(0.1);
    tween::KillEverything();
    Step(2);
    EXPECT_EQ(page->View().CanvasGroup().alpha, 1);
    EXPECT_TRUE(page->View().Interactable());

    page->View().Hide();
    Pass(0.1);
    tween::KillEverything();
    Step(2);
    EXPECT_EQ(page->View().CanvasGroup().alpha, 0);
    EXPECT_FALSE(page->View().Interactable());
}

}  // namespace
}  // namespace varnock::core
