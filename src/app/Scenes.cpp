/*
 * Builds the Login, Menu and Game scenes and registers their builders by name. Login stays loaded
 * and holds what the other two share: the sound hook, the loading and message panels, the ad
 * screens and the bounty page, which the menu borrows as a tab. Menu and Game each make a main
 * canvas of their own, where the order of the Place calls decides which screen covers which, so
 * moving a call changes the picture.
 */
#include "engine/runtime/Scenes.h"
#include "app/Game.h"
#include "combat/flow/GameManager.h"
#include "combat/levels/ChapterScene.h"
#include "combat/tutorials/FingerTutorialSystem.h"
#include "core/devtools/DeveloperPage.h"
#include "core/sound/SoundManager.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/LineInfo.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/MessagePanel.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "economy/ads/AdBreak.h"
#include "economy/ads/AmmoOffer.h"
#include "economy/ads/NoAdsOffer.h"
#include "economy/result/ResultPanel.h"
#include "economy/store/CurrencyTiles.h"
#include "economy/store/StorePage.h"
#include "economy/vip/VIPManager.h"
#include "liveops/daily/UI_DailyRewardsPanel.h"
#include "menus/home/MainMenuPage.h"
#include "menus/loadout/AgentPage.h"
#include "menus/loadout/WeaponStorePage.h"
#include "menus/path/PlayerPathPage.h"
#include "menus/previews/RenderSources.h"
#include "menus/settings/PausePage.h"
#include "menus/settings/SettingsPage.h"
#include "menus/skins/SkinDownloadInfoPage.h"
#include "menus/unlock/WeaponUnlockPage.h"
#include "meta/chestroom/ChestRoomKeyDrone.h"
#include "meta/chestroom/KeyViews.h"
#include "meta/diorama/DioramaManager.h"
#include "meta/race/TimeRaceManager.h"
#include "meta/race/TimeRaceScreens.h"
#include "modes/bounty/BountyPage.h"
#include "modes/metro/MetroLevelController.h"

namespace varnock::app {

namespace {

using core::PanelManager;

// Screens are drawn in the order in which they are placed on it, and loaded ones over them.
Object& AddMainCanvas(Object& scene)
{
    Object& canvas = ui::MakeCanvas(scene.AddChild("Canvas")).GetObject();
    // Login makes its canvas without this tag, so its screens do not sit on a main canvas.
    canvas.tag = PanelManager::mainCanvasTag;
    return canvas;
}

// Stays loaded for the whole run.
void BuildLogin(Object& scene)
{
    // Connected in the scene that stays loaded, so one connection serves the menu and the levels
    // alike.
    ui::Canvases::Instance().onSound.Connect(scene,
                                             [](const std::string& key) { core::SoundManager::PlaySoundEffect(key); });

    Object& canvas = ui::MakeCanvas(scene.AddChild("Canvas")).GetObject();
    PanelManager::Place<modes::BountyPage>(canvas);
    PanelManager::Place<core::LoadingPanel>(canvas);
    // After the loading panel, so that a message can be read while something loads.
    PanelManager::Place<core::MessagePanel>(canvas);
    PanelManager::Place<economy::AdBreak>(canvas);
    PanelManager::Place<economy::NoAdsOffer>(canvas);
    canvas.Spawn("LineInfo", core::LineInfo::Build);
    core::BuildDeveloperTools(scene);
}

// Loaded between levels.
void BuildMenu(Object& scene)
{
    menus::RenderSourceProvider::Build(scene.AddChild("Previews"));
    Object& canvas = AddMainCanvas(scene);

    // The tabs' pages go below the bar, and each is joined to its tab with NavigationBarView::Attach.
    auto& store = PanelManager::Place<economy::StorePage>(canvas);
    auto& weapons = PanelManager::Place<menus::WeaponStorePage>(canvas);
    auto& mainMenu = PanelManager::Place<menus::MainMenuPage>(canvas);
    auto& agents = PanelManager::Place<menus::AgentPage>(canvas);

    using Tab = core::NavigationBarView::Tab;
    auto& bar = PanelManager::Place<core::NavigationBarView>(canvas);
    bar.Attach(Tab::Store, store);
    economy::StoreRewardLabel::AddTo(bar.Item(Tab::Store));
    bar.Attach(Tab::Weapon, weapons);
    bar.Attach(Tab::Mission, mainMenu);
    bar.Attach(Tab::Agent, agents);
    // The bounty page was placed by BuildLogin, so it is fetched rather than placed again. Get's
    // result is dereferenced at once, which means that Login must be built before the menu.
    bar.Attach(Tab::Bounty, *PanelManager::Get<modes::BountyPage>());
    // Has to follow the bar and the weapons page: it takes a target from each, and both must be
    // set by now.
    economy::VIPManager::Create(canvas, *bar.weaponStorePointTarget, *weapons.goldenSkinPointTarget);
    // Over the tabs and their pages, which the tutorials point at, and under the pop-ups placed after it.
    PanelManager::Place<core::PointerView>(canvas);

    PanelManager::Place<liveops::UI_DailyRewardsPanel>(canvas);
    PanelManager::Place<menus::SettingsPage>(canvas);
    PanelManager::Place<menus::SkinDownloadInfoPage>(canvas);
    PanelManager::Place<menus::PlayerPathPage>(canvas);
    meta::DioramaManager::Create(canvas);
    meta::TimeRaceManager::Create(canvas);
    // Placed last, so the currencies are drawn over the pop-ups above. The view in a level keeps
    // the default initialState.
    PanelManager::Place<core::CurrencyView>(canvas).View().initialState = true;
    // Comes at the end, when the tabs and pages that the tutorials point at are in place.
    combat::FingerTutorialSystem::Instance().Init(scene);
}

// Loaded for every level, together with a chapter's scene.
void BuildGame(Object& scene)
{
    combat::GameManager::Build(scene);
    scene.Spawn("MetroVignette", modes::MetroVignette::Build);
    scene.Add<meta::ChestRoomController>();
    Object& canvas = AddMainCanvas(scene);

    economy::AmmoOffer::Create(canvas);
    PanelManager::Place<meta::ChestRoomGetKeyView>(canvas);
    meta::UI_TimeRaceToastNotification::Create(canvas);
    PanelManager::Place<menus::PausePage>(canvas);
    PanelManager::Place<economy::ResultPanel>(canvas);
    PanelManager::Place<menus::WeaponUnlockPage>(canvas);
    // The menu creates one on its own canvas too, so this runs again for every level.
    meta::DioramaManager::Create(canvas);
    PanelManager::Place<core::CurrencyView>(canvas);
    // Unlike in the menu, the pointer goes on last, over the pause page, the result panel and the
    // weapon unlock page.
    PanelManager::Place<core::PointerView>(canvas);
}

}  // namespace

void RegisterScenes()
{
    // StartGame loads the first scene by this very name, so the two strings must stay the same.
    Scenes::Register("Login", BuildLogin);
    Scenes::Register("Menu", BuildMenu);
    Scenes::Register("Game", BuildGame);
    combat::ChapterScene::RegisterAll();
}

}  // namespace varnock::app
