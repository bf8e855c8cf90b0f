/*
 * Takes the game from launch to its first screen and saves it on the way out. Boot waits for the
 * outside services, has the systems started, then opens either a level or the menu. OnPause and
 * OnQuit are connected before Boot starts, so a pause can arrive while it is still waiting.
 */
#include "core/startup/LoginManager.h"

#include "combat/flow/ChapterManager.h"
#include "combat/loadout/SkinSystem.h"
#include "core/save/DataManager.h"
#include "core/session/NotificationSystem.h"
#include "core/startup/FeatureOrder.h"
#include "core/state/Progress.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/membership/MembershipSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Scenes.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "menus/home/MainMenuPage.h"
#include "platform/store/PelkStore.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::core {

namespace {

constexpr double LongestWait = 5;  // seconds, for the outside services
constexpr float MenuCoverSeconds = 3;
constexpr auto MenuScene = "Menu";

bool AreServicesReady()
{
    return sdk::Zephal::Config::Initialized() && platform::PelkStore::Initialized();
}

}  // namespace

void LoginManager::Begin()
{
    Application::Instance().onPause.Connect(*this, &LoginManager::OnPause);
    Application::Instance().onQuit.Connect(*this, &LoginManager::OnQuit);
    Start(Boot());
}

Routine LoginManager::LoadMenuScene()
{
    const Operation load = Scenes::Load(MenuScene);
    co_await NextFrame();
    PanelManager::Get<LoadingPanel>()->SetLoadingInfo(Translate("menu_loading"), load);
    co_await load;
    Scenes::SetActive(MenuScene);
}

Routine LoginManager::UnLoadMenuScene()
{
    // Play can begin without the menu, as Boot does for mission 0, so there may be nothing to
    // unload.
    if (!Scenes::Loaded(MenuScene))
        co_return;
    const Operation unload = Scenes::Unload(MenuScene);
    PanelManager::Get<LoadingPanel>()->SetLoadingInfo(Translate("menu_loading"), unload);
    co_await unload;
}

Routine LoginManager::Boot()
{
    FeatureOrder::Prepare();
    PanelManager::Get<LoadingPanel>()->SetInfo(Translate("connecting"));
    // The wait ends at whichever comes first: services ready after 2 seconds end it then, and if
    // one never answers it ends after about 5. The start goes on either way.
    const double deadline = Time::Now() + LongestWait;
    co_await Until([deadline] { return AreServicesReady() || Time::Now() >= deadline; });
    FeatureOrder::InitSystems();

    // A mission index of 0 leads straight into a level, and the menu scene is not loaded on this
    // path.
    if (Progress::Instance().currentMissionIndex == 0)
        combat::ChapterManager::Instance().PlayProgressionLevel();
    else
        co_await OpenMenu();
}

Routine LoginManager::OpenMenu()
{
    co_await LoadMenuScene();
    const Ref<LoadingPanel> loadingPanel = PanelManager::Get<LoadingPanel>();
    loadingPanel->Hide(MenuCoverSeconds);
    co_await NextFrame();
    PanelManager::Get<NavigationBarView>()->Show(NavigationBarView::Tab::Mission);
    PanelManager::Get<menus::MainMenuPage>()->fromLoginScene = true;
    // Holds the gold reward back until the loading panel has gone, so that it is not collected
    // behind the cover.
    co_await Until([loadingPanel] { return !loadingPanel->View().Visible(); });
    co_await economy::MembershipSystem::Instance().CollectGoldReward();
}

void LoginManager::OnPause(bool paused)
{
    // A pause during the boot may come before the data is loaded, and saving then could replace
    // the stored progress with defaults.
    if (!paused || !DataManager::Instance().IsInitialised())
        return;
    DataManager::Instance().SaveToPlayerPrefs();
    NotificationSystem::Instance().ScheduleAllNotifications();
}

void LoginManager::OnQuit()
{
    // Tweens end first, so that none is still running while the state is saved and the skin assets
    // are released.
    tween::KillEverything();
    DataManager::Instance().SaveToPlayerPrefs();
    combat::SkinSystem::Instance().ReleaseAssets();
}

}  // namespace varnock::core
