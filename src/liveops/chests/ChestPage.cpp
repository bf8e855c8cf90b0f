/*
 * Plays the opening of a chest and shows what was in it. Each showing builds a small 3D room far
 * from the scene, whose camera draws into an image on the page. One routine then runs the whole
 * sequence: the chest drops and opens, the rewards appear one by one, and the continue button
 * comes last. Hiding stops that routine, tears the room down and gives the caller its lock back
 * through the callback.
 */
#include "liveops/chests/ChestPage.h"

#include "core/sound/SoundManager.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "engine/camera/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Motion.h"
#include "liveops/chests/ChestRewardViews.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using ui::Anchor;

namespace {

// Far from everything else that a camera might see.
constexpr Vec3 RoomPosition{0, -3000, 0};
// As tall as the screen, so that the chest is not cut off while the camera rises away from it.
constexpr Vec2 RoomSize{1400, 2960};
constexpr Vec3 CameraStart{1.2f, 1.7f, 3.4f};
constexpr Vec3 CameraEnd{1.97f, 6.3f, 5};

}  // namespace

void ChestPage::Build(Object& root)
{
    auto& page = root.Add<ChestPage>();
    theme::Backdrop(root);
    page.insideLight = theme::Rays(root, 1500);
    page.shadow = ui::AddBox(root, "shadow", {.color = theme::color::Ink, .radius = ui::fullyRound, .softness = 120})
                      .CenterOn(Anchor::Center, {0, -230})
                      .Size(700, 200);
    page.roomImage = ui::AddImage(root, "room", "").Place(Anchor::Center, {0, 0}, RoomSize);
    page.dust = ui::AddParticles(root, "dust", ui::ParticleStyle::Sparkles()).Place(Anchor::Center, {0, 0}, Vec2(1000));
    page.continueButton = theme::AnywhereButton(root, "continueButton");
    theme::Heading(page.continueButton, "chest_tap_to_continue").Bottom(500);
    page.continueButton->onClick.Connect(page, &ChestPage::Hide);
    page.rewardArea = ui::AddRow(root, "rewardArea", {.spacing = theme::Margin}).CenterOn(Anchor::Center);
    // Covers the whole page, so it must let touches through to the continue button.
    page.flash = ui::AddBox(root, "flash", {.color = Transparent}).Fill().Blocking(false);
}

void ChestPage::Show(const std::string& chestKey, OnHide onHide, UpsellLock lock)
{
    Show(ChestSystem::Instance().GetChestReward(chestKey), std::move(onHide), lock);
}

void ChestPage::Show(const ChestReward& reward, OnHide onHide, UpsellLock lock)
{
    onHideCallback = std::move(onHide);
    upsellLock = lock;
    if (core::PanelManager::IsLoaded<core::NavigationBarView>())
        core::PanelManager::Get<core::NavigationBarView>()->Hide();
    // The last reveal left the row enlarged and moved, and the button and light switched on, so
    // all are reset before the page shows.
    rewardArea->Offset({0, 820}).GetObject().SetLocalScale(1);
    continueButton->GetObject().SetActive(false);
    insideLight->GetObject().SetActive(false);
    shadow->alpha = 0;
    BuildRoom();
    View().Show();
    Start(Reveal(reward));
}

void ChestPage::BuildRoom()
{
    chestRoom = Scenes::Active().AddChild("ChestRoom").SetPosition(RoomPosition);
    camera = chestRoom->AddChild("camera").SetLocalPosition(CameraStart).LookAt(RoomPosition + Up * 0.4f);
    // The picture has half the room's size, 700 by 1480, and is stretched over the full image.
    auto& lens = camera->Add<camera::Camera>(RoomSize / 2.f);
    lens.lens.fieldOfView = 68;
    roomImage->SetPicture(*lens.GetPicture());
}

// Takes about 1.2 seconds: the chest falls from 3 units up, the sound plays after 0.25, and the
// lid turns once a full second has passed.
Routine ChestPage::DropChest(std::string key)
{
    auto& model = render::AddModel(*chestRoom, key);
    const Ref<Object> lid = model.Node("lid");
    chest = model.GetObject().SetLocalPosition(Up * 3.f);
    tween::MoveLocal(*chest, {}, 0.6f).With(Ease::OutBounce);
    co_await Seconds(0.25);
    core::SoundManager::PlaySoundEffect("chest_drop");
    co_await Seconds(0.75);
    core::SoundManager::PlaySoundEffect("chest_open");
    co_await tween::Spin(*lid, {-110, 0, 0}, 0.2f);
}

// Takes the reward by value, because the routine runs on after Show has returned and its argument
// may be gone.
Routine ChestPage::Reveal(ChestReward reward)
{
    tween::Fade(*shadow, 1, 1.5f);
    co_await Seconds(0.2);
    // A reward whose key has no model skips the drop and goes straight to the flash.
    if (ChestSystem::Instance().FindModel(reward.key))
        co_await DropChest(reward.key);
    flash->color.a = 0.75f;
    tween::Fade(*flash, 0, 0.5f);
    insideLight->GetObject().SetActive(true);

    // An index that matches no entry leaves every reward single.
    for (int i = 0; i < Count(reward.entries); ++i) {
        ChestRewardView::Create(rewardArea, reward.entries[i], i == reward.doubleRewardIndex)->Reveal();
        co_await Seconds(0.5);
    }

    tween::Scale(rewardArea->GetObject(), 1.2f, 0.75f);
    tween::Slide(*rewardArea, {0, 120}, 0.5f);
    tween::Fade(*shadow, 0, 0.5f);
    // The player can leave from here on, while the camera is still rising.
    continueButton->GetObject().SetActive(true);
    co_await tween::MoveLocal(*camera, CameraEnd, 0.75f);
    // Empty if no chest was ever dropped.
    if (chest)
        chest->SetActive(false);
}

void ChestPage::Hide()
{
    if (!View().Visible())
        return;
    View().Hide();
    // Stopped before the room goes, since Reveal may still be waiting on the camera in it.
    StopAllRoutines();
    chestRoom->DestroyNow();
    rewardArea->GetObject().DestroyChildren();
    for (const auto counter : {core::Counter::Gold, core::Counter::Diamond})
        core::CurrencyView::Of(counter).Fill();
    // Called last, when the room and the reward views are already gone.
    if (onHideCallback)
        onHideCallback(upsellLock);
}

void ChestPage::OnDestroyed()
{
    // The room hangs under the scene, not under this page, so it would stay behind if the page
    // were destroyed while open.
    if (chestRoom)
        chestRoom->Destroy();
}

}  // namespace varnock::liveops
