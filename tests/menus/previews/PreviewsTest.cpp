/*
 * Checks how preview views take studios, share them and give them back, and how a dragged model
 * returns to turning. A view asks for a model by index, and views that show the same one count as
 * receivers of a single studio. When the last receiver goes, the studio is emptied and switched
 * off.
 */
#include "menus/previews/RenderTextureView.h"

#include "combat/weapons/WeaponViewController.h"
#include "core/ui/PanelManager.h"
#include "engine/camera/Camera.h"
#include "support/PlayTest.h"

namespace varnock::menus {
namespace {

struct Previews : PlayTest {
    Previews() { OpenMenu(); }
    static RenderTextureView& NewView(float speed = 0)
    {
        return RenderTextureView::Create(core::PanelManager::MainCanvas(), "preview", speed).Fill();
    }
};

TEST_F(Previews, ViewsShareAStudioUntilTheLastLetsGo)
{
    EXPECT_FALSE(camera::Camera::Main()) << "nothing is drawn under the menu";
    auto &first = NewView(), &second = NewView();
    first.ShowPistol(0, "default");
    second.ShowPistol(0, "default");
    const Ref<WeaponRenderSource> studio = RenderSourceProvider::Instance()->GetPistolSource(0);
    EXPECT_EQ(studio->RenderReceiverCount(), 2);

    driver.Step();
    // The first view moves to another model and so gives up its share; the second still holds the
    // studio, which must keep its weapon.
    first.ShowSniper(1, "default");
    EXPECT_TRUE(studio->view->CurrentWeapon);
    second.GetObject().DestroyNow();
    EXPECT_FALSE(studio->view->CurrentWeapon);
    EXPECT_FALSE(studio->GetObject().IsActive());
    EXPECT_EQ(studio->Index(), -1);
}

TEST_F(Previews, AViewWithoutAFreeStudioShowsNothing)
{
    for (int weapon = 0; weapon < 3; ++weapon)
        NewView().ShowSniper(weapon, "default");
    // Three snipers are already shown and take up the studios. The error has to be announced
    // before the call that raises it.
    driver.ExpectError("Sniper render source is not enough for weaponIndex:3]");
    auto& view = NewView();
    view.ShowSniper(3, "default");
    EXPECT_FALSE(view.ActiveRenderer());
    driver.CheckExpectedErrors();
}

TEST_F(Previews, ADraggedModelRestsForTwoSecondsBeforeItTurnsOn)
{
    auto& view = NewView(30);
    view.ShowWeapon(1, "default");
    const auto yaw = [&] { return ToEuler(view.ActiveRenderer()->Rotator().GetObject().LocalRotation()).y; };
    Play({"press 400 600"});
    const float held = yaw();
    // The drag of 200 turns the model 40 degrees, and 1.9 seconds after release it has not moved
    // on. At 3 seconds it has turned for 1 second beyond the 2 of rest, at 30 degrees a second: 40
    // + 30 = 70.
    Play({"move 300 600", "move 200 600", "release", "wait 1.9"});
    EXPECT_NEAR(DeltaAngle(held, yaw()), 40, 0.1f);
    driver.Wait(1.1);
    EXPECT_NEAR(DeltaAngle(held, yaw()), 70, 2);
}

}  // namespace
}  // namespace varnock::menus
