/*
 * Carries the player into a level and back to the menu as a chain of coroutines. Play stores the
 * level, publishes its settings on GlobalBinder and starts NextScene, which checks the loadout,
 * lets SceneLoad bring in the scenes and build the level, and hands the result to GameManager. A
 * restart unloads both scenes and runs SceneLoad again; a return unloads them and ends in
 * ShowMenu. The level's type steers choices along the way and has to survive until ShowMenu has
 * read it.
 */
#include "combat/flow/ChapterManager.h"

#include "combat/flow/GameManager.h"
#include "combat/level/LevelController.h"
#include "combat/levels/ChapterScene.h"
#include "combat/levels/LevelLoader.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/sound/MusicSystem.h"
#include "core/sound/SoundManager.h"
#include "core/startup/LoginManager.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "core/ui/LineInfo.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/MessagePanel.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/ads/AdsSystem.h"
#include "economy/offers/OfferSystem.h"
#include "economy/prompts/ReviveKitUpsellPage.h"
#include "engine/render/Model.h"
#include "engine/runtime/Scenes.h"
#include "modes/defense/BaseDefensePage.h"
#include "platform/Downloads.h"

namespace varnock::combat {
namespace {

using core::LevelType;
using Tab = core::NavigationBarView::Tab;

constexpr auto gameScene = "Game";
constexpr float curtainSeconds = 0.2f;
constexpr float longCurtainSeconds = 1;
constexpr int bringToUpgradeInterval = 5;  // missions between two returns to a shop's tab

core::LoadingPanel& Loading()
{
    return *core::PanelManager::Get<core::LoadingPanel>();
}

int MissionIndex()
{
    return core::Progress::Instance().currentMissionIndex;
}

Tab TabAfter(LevelType type)
{
    // Due when the mission's index differs from `first` by a multiple of 5, except at index 0:
    // with `first` at 7, missions 7, 12 and 17 qualify.
    const auto isDue = [](int first) {
        return MissionIndex() != 0 && (MissionIndex() - first) % bringToUpgradeInterval == 0;
    };
    const auto& tuning = core::Tuning::Instance();
    if (type == LevelType::Bounty)
        return Tab::Bounty;
    // The weapon is asked about first, so its tab wins when both are due.
    if (isDue(tuning.bringPlayerToUpgradeAWeapon))
        return Tab::Weapon;
    return isDue(tuning.bringPlayerToUpgradeAgent) && AgentSystem::Instance().IsActive() ? Tab::Agent : Tab::Mission;
}

}  // namespace

float CoverTimeFor(const core::CoverTimeData& table, int missionIndex)
{
    constexpr float withoutTable = 5;
    const auto& rows = table.CoverTimeList;
    // An exact match on the mission wins; any mission without a row takes the last row's time, so
    // the table's end also covers every later mission. An empty table gives 5 seconds.
    if (const auto* row = FindIf(rows, [&](const auto& each) { return each.Level == missionIndex; }))
        return row->CoverTime;
    return rows.empty() ? withoutTable : rows.back().CoverTime;
}

std::string DownloadSizeText(std::int64_t bytes)
{
    // Units are decimal and both divisions round down: 740,000 bytes give "740KB", 1,000,000 still
    // give "1000KB", and 2,900,000 give "2MB".
    const std::int64_t kilobytes = bytes / 1000;
    return kilobytes <= 1000 ? fmt::format("{}KB", kilobytes) : fmt::format("{}MB", kilobytes / 1000);
}

void ChapterManager::PlayProgressionLevel()
{
    auto& config = ChapterConfig::Instance();
    currentLevelInfo = core::DataManager::Instance().GetLevelInfo(MissionIndex());
    hasLevelInfo = true;
    const LevelConfig level =
        config.GetLevelConfig(currentLevelInfo.chapterIndex, currentLevelInfo.levelIndex, currentLevelInfo.isUniq);
    economy::OfferSystem::Instance().CheckExpireOffer();
    const ChapterItem* chapter = config.GetChapterItem(level.levelPath);
    // A level path that belongs to no chapter is played in the first chapter; at() throws if there
    // are no chapters.
    Play(LevelType::Default, level, chapter ? *chapter : config.AllChapters.at(0));
    core::AnalyticsController::LevelStarted(MissionIndex());
}

void ChapterManager::Play(LevelType type, const LevelConfig& level, const ChapterItem& chapter)
{
    auto& hub = core::GlobalBinder::Instance();
    // The settings go out before NextScene starts, since the download prompt, the restart and the
    // menu all read the type from here.
    hub.currentLevelType.Set(type);
    currentLevelConfig = level;
    currentChapter = chapter;
    hub.coverTime.Set(CoverTimeFor(core::Tuning::Instance().CoverTimeValue, MissionIndex()));
    hub.levelDifficulty.Set(level.difficulty);
    hub.isHardLevel.Set(level.isHardLevel);
    Start(NextScene());
}

namespace {

// Whether the tables of the player's weapons and agent could be read; a mission cannot start without them.
bool LoadoutIsReadable()
{
    const auto& weapons = WeaponSystem::Instance().weaponModels;
    const auto isReadable = [&](int index) {
        return index >= 0 && index < Count(weapons) && !weapons[index].key.empty();
    };
    const auto& agents = AgentSystem::Instance().agentModels;
    const int agent = core::Loadout::Instance().currentAgentIndex;
    // The agent's range is tested before the list is indexed. An empty list of carried weapons
    // passes, as all_of is true for no elements.
    return std::ranges::all_of(core::Loadout::Instance().carriedWeaponIndexList, isReadable) && agent >= 0 &&
           agent < Count(agents) && !agents[agent].prefabPath.empty();
}

}  // namespace

Routine ChapterManager::NextScene()
{
    // Checked before any scene is loaded, so this refusal passes false and cannot go back through
    // BackToMenu, which needs the game scene.
    if (!LoadoutIsReadable())
        co_return co_await RefuseMission(false);
    if (!co_await SceneLoad())
        co_return co_await RefuseMission(true);
    if (currentLevelConfig.isHardLevel) {
        // The loading panel makes way for the upsell page and covers the level again once that
        // page is closed.
        Loading().Hide();
        const Ref<economy::ReviveKitUpsellPage> upsell = core::PanelManager::Get<economy::ReviveKitUpsellPage>();
        upsell->Show();
        co_await core::UntilHidden(upsell->View());
        Loading().Show();
    }
    Loading().Hide(curtainSeconds);
    core::GlobalBinder::Instance().isBannerActive.Set(core::DVR::BannerEnabled &&
                                                      MissionIndex() >= core::DVR::LoadBannerAtLevelX);
    GameManager::Instance()->Play(*currentLevelController);
}

Task<bool> ChapterManager::SceneLoad()
{
    co_await core::LoginManager::Instance().UnLoadMenuScene();
    const Operation game = Scenes::Load(gameScene);
    Loading().SetLoadingInfo(Translate("game_loading"), game);
    co_await game;

    if (!currentChapter.isLocal) {
        // Comes back only after a successful download; a player who gives up has this routine
        // stopped instead.
        co_await DownloadChapter();
        ChapterScene::RegisterAll();
    }
    const Operation scenery = Scenes::Load(currentChapter.sceneID);
    Loading().SetLoadingInfo(Translate("mission_starting"), scenery);
    co_await scenery;
    if (!Scenes::Loaded(currentChapter.sceneID))
        co_return false;
    // The level is instantiated into the active scene, so the chapter's scene must be made active
    // first.
    Scenes::SetActive(currentChapter.sceneID);

    Ref<Object> level;
    Guarded(currentLevelConfig.levelPath,
            [&] { level = Resources::Instantiate(currentLevelConfig.levelPath, Scenes::Active()); });
    // `level` stays null when instantiating fails, and a resource without a LevelController is
    // refused just the same. The callers use the controller only after a true result.
    currentLevelController = level ? level->Get<LevelController>() : nullptr;
    if (!currentLevelController)
        co_return false;
    core::GlobalBinder::Instance().levelCreateEvent.Raise(MissionIndex());
    co_await currentLevelController->Init();
    // Whatever the level has built gets its first run before the first step begins.
    co_await NextFrame();
    core::MusicSystem::Instance().PlayAmbienceSound(currentChapter);
    co_return true;
}

// The files of the mission or of the player's loadout could not be read, and their errors are logged: the player hears
// so, and goes back to the menu, built anew.
Routine ChapterManager::RefuseMission(bool isGameLoaded)
{
    Loading().StopLoadingInfo();
    core::MessagePanel& message = *core::PanelManager::Get<core::MessagePanel>();
    message.SetKind(core::MessagePanel::Kind::Damaged);
    message.SetText(Translate("mission_files_damaged"));
    message.SetButtonText(Translate("back_to_menu"));
    co_await message.Show(false, {});
    message.Hide();
    // With the game scene loaded, BackToMenu does the unloading. Without it that call would do
    // nothing, so the menu scene is unloaded and loaded again here.
    if (isGameLoaded)
        co_return BackToMenu();
    co_await core::LoginManager::Instance().UnLoadMenuScene();
    co_await core::LoginManager::Instance().LoadMenuScene();
    ShowMenu();
}

Routine ChapterManager::DownloadChapter()
{
    core::MessagePanel& message = *core::PanelManager::Get<core::MessagePanel>();
    const std::function<void()> giveUp = [this] {
        // The order matters: BackToMenu starts a routine on this same object, and stopping all
        // routines afterwards would end the return to the menu too.
        StopAllRoutines();
        BackToMenu();
    };
    while (true) {
        // Asked anew on each pass, so a retry shows the size as it is then. At 0 or less the
        // prompt is skipped, but the fetch still runs.
        const std::int64_t size = platform::Downloads::GetDownloadSize(currentChapter.sceneRef);
        Log::Warning("Scene {} Scene size: {}", currentChapter.sceneID, size);
        if (size > 0) {
            message.SetKind(core::MessagePanel::Kind::Download);
            message.SetText(Translate("download_needed", DownloadSizeText(size)));
            message.SetButtonText(Translate("download"));
            co_await message.Show(false, {});
            message.Hide();
        }

        const platform::Download download = platform::Downloads::Fetch(currentChapter.sceneRef);
        Loading().SetLoadingInfo(Translate("mission_loading"), download);
        co_await download;
        if (download.Succeeded()) {
            ChapterScene::RegisterAll();
            RegisterLevels();
            co_return;
        }

        Loading().StopLoadingInfo();
        core::LineInfo::Show(Translate("no_internet_connection"));
        message.SetKind(core::MessagePanel::Kind::Offline);
        message.SetText(Translate("connection_needed"));
        message.SetButtonText(Translate("retry"));
        co_await message.Show(core::GlobalBinder::Instance().currentLevelType != LevelType::Default, giveUp);
        message.Hide();
    }
}

Routine ChapterManager::UnloadLevel()
{
    // Both callers have just shown the loading panel; the wait gives it time to cover the level
    // before the scenes go.
    co_await Seconds(curtainSeconds);
    // The chapter's scene may be absent, for instance after a load that failed, while the game
    // scene is unloaded in either case.
    if (Scenes::Loaded(currentChapter.sceneID))
        co_await Scenes::Unload(currentChapter.sceneID);
    co_await Scenes::Unload(gameScene);
    // What the level was built of is freed at the end of this frame; the models that nobody else holds go after it.
    co_await NextFrame();
    render::Models::ReleaseUnused();
}

void ChapterManager::RestartLevel()
{
    // Only campaign levels count as failures in the statistics and the stored total.
    if (core::GlobalBinder::Instance().currentLevelType == LevelType::Default) {
        core::AnalyticsController::LevelFailed();
        TotalLevelsFailed.Add(1);
    }
    Start(Restart());
    if (auto& ads = economy::AdsSystem::Instance(); ads.interstitialOnGameOver)
        ads.ShowProgressionLevelInterstitial(MissionIndex());
}

Routine ChapterManager::Restart()
{
    Loading().Show();
    co_await UnloadLevel();
    // A level that cannot be built again leads straight to the menu, without the message that
    // NextScene would show.
    if (!co_await SceneLoad())
        co_return BackToMenu();
    Loading().Hide(longCurtainSeconds);
    GameManager::Instance()->Play(*currentLevelController);
}

void ChapterManager::BackToMenu()
{
    core::SoundManager::StopSound("mission_complete");
    // Without the game scene there is no level to leave, and a second request after it has been
    // unloaded does nothing.
    if (Scenes::Loaded(gameScene))
        Start(ReturnToMenu());
}

Routine ChapterManager::ReturnToMenu()
{
    auto& hub = core::GlobalBinder::Instance();
    hub.backToMenuEvent.Raise();
    Loading().Show();
    // The ad is shown up to and including the switch position: at 10, missions 0 to 10 have it and
    // mission 11 does not.
    if (auto& ads = economy::AdsSystem::Instance(); ads.interstitialTriggerSwitchPosition >= MissionIndex())
        ads.ShowProgressionLevelInterstitial(MissionIndex());
    co_await UnloadLevel();
    co_await core::LoginManager::Instance().LoadMenuScene();
    core::MusicSystem::Instance().StopAmbienceSound();
    ShowMenu();
}

void ChapterManager::ShowMenu()
{
    auto& hub = core::GlobalBinder::Instance();
    Loading().Hide(longCurtainSeconds);
    if (hub.currentLevelType != LevelType::Bounty && hub.currentLevelType != LevelType::BaseDefense)
        economy::OfferSystem::Instance().CheckLastChangeOffers();
    if (hub.currentLevelType == LevelType::BaseDefense)
        core::PanelManager::Get<modes::BaseDefensePage>()->Show();
    else
        core::PanelManager::Get<core::NavigationBarView>()->Show(TabAfter(hub.currentLevelType));
    // Reset last, because the offers and the choice of page above depend on the type of the level
    // just left.
    hub.currentLevelType.Set(LevelType::Default);
}

}  // namespace varnock::combat
