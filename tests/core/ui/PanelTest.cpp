#include "core/ui/PanelManager.h"
#include "support/UiTest.h"

namespace varnock::core {
namespace {

struct SamplePage : Panel {
    static void Build(Object& root) { root.Add<SamplePage>(); }
};

class Panels : public UiTest {
protected:
    Panels() { root.tag = PanelManager::mainCanvasTag; }
};

TEST_F(Panels, ALoadedScreenLivesUntilAHideCompletesEvenWhilePaused)
{
    Time::SetScale(0);
    PanelManager::Declare<SamplePage>();
    EXPECT_FALSE(PanelManager::IsLoaded<SamplePage>());
    Ref<SamplePage> page = PanelManager::Get<SamplePage>();
    int shows = 0;
    page->View().onShow.Connect(*this, [&] { ++shows; });
    page->View().Hide();
    page->View().Show();
    page->View().Show();
    Pass(0.3);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(page->View().CanvasGroup().alpha, 1);

    page->View().Hide();
    Pass(0.1);
    EXPECT_TRUE(page->View().Interactable()) << "touches do not fall through a fading screen";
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
    PanelManager::Place<SamplePage>(root).GetObject().DestroyNow();
    EXPECT_TRUE(TakeError("PanelView Add Error!: Used same key SamplePage"));
    page->View().Show();
    page->View().Hide();
    Pass(0.3);
    EXPECT_EQ(PanelManager::Get<SamplePage>(), page);
    EXPECT_FALSE(page->View().Interactable());

    page->GetObject().DestroyNow();
    EXPECT_FALSE(PanelManager::Get<SamplePage>());
    EXPECT_TRUE(TakeError("SamplePage"));
}

}  // namespace
}  // namespace varnock::core
