/*
 * Runs the start, configuration, load and save steps of the features in hand-written sequences.
 * The functions are lists of calls on shared instances and hold no state, so the order of the
 * lines is the logic. The lists are separate: a feature named in one is not thereby in the others,
 * and one that keeps its own record needs a line in both LoadRecords and SaveRecords.
 */
#include "core/startup/FeatureOrder.h"

#include "combat/campaign/ChapterConfig.h"
#include "combat/enemies/EnemyConfig.h"
#include "combat/flow/ChapterManager.h"
#include "combat/hud/TargetInfoViews.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/perks/PerkSystem.h"
#include "combat/tutorials/FingerTutorialSystem.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/analytics/AnalyticsController.h"
#include "core/analytics/MetricCalculateSystem.h"
#include "core/devtools/AutoTestSystem.h"
#include "core/remote/AbTestSystem.h"
#include "core/remote/DVR.h"
#include "core/save/DataManager.h"
#include "core/save/LanguageChoice.h"
#include "core/session/NotificationSystem.h"
#include "core/session/SessionManager.h"
#include "core/sound/MusicSystem.h"
#include "core/sound/SoundManager.h"
#include "economy/ads/AdsSystem.h"
#include "economy/ads/BackfillAdsController.h"
#include "economy/offers/OfferSystem.h"
#include "economy/store/StoreSystem.h"
#include "engine/base/NumberCulture.h"
#include "liveops/chains/ChainRewardsSystem.h"
#include "liveops/race/OperationMoneyChaseSystem.h"
#include "menus/path/PlayerPathSystem.h"
#include "meta/chestroom/MetaSystem.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "modes/bounty/BountySystem.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/metro/MetroSystem.h"
#include "platform/Device.h"
#include "platform/store/PelkStore.h"

namespace varnock::core::FeatureOrder {

void Prepare()
{
    // Has to be under way before LoginManager starts to wait, since that wait asks whether
    // PelkStore is initialised.
    platform::PelkStore::Initialize();
    LanguageChoice::Restore();
    NumberCulture::Instance().groupSeparator = platform::DeviceGroupSeparator();
    economy::BackfillAdsController::Instance().Initialize();
}

// LoginManager calls this when its wait ends, which may be by timeout, so nothing here may assume
// that the outside services have answered.
void InitSystems()
{
    AbTestSystem::Instance().Init();
    DataManager::Instance().Init();
    combat::ChapterManager::SettleStoredWin();
    economy::StoreSystem::Instance().Init();
    SoundManager::Instance();  // its parent of all sounds outlives every scene from here on
    AnalyticsController::GameplayStarted();
    AbTestSystem::Instance().SetConfigs();
    combat::KillCounter::Instance().Init();
    economy::AdsSystem::Instance().Init();
    // Counts this start and raises NewSession within the call, before the systems below have run
    // their Init.
    SessionManager::Instance().Init();
    // Reads isMusicOn at once and, if it is set, requests the menu track from the SoundManager
    // made above.
    MusicSystem::Instance().Init();
    economy::OfferSystem::Instance().Init();
    AccuracyCalculator::Instance().Init();
    modes::BountySystem::Instance().Init();
    combat::WeaponSystem::Instance().Init();
    MetricCalculateSystem::Instance().Init();
    // Starts the permission request without awaiting it, so the calls below do not depend on the
    // player's answer.
    NotificationSystem::Instance().Init();
    AutoTestSystem::Instance().Init();
    combat::PerkSystem::Instance().Init();
    combat::SkinSystem::Instance().Init();
    modes::BaseDefenseSystem::Instance().Init();
    modes::MetroSystem::Instance().Init();
    liveops::OperationMoneyChaseSystem::Instance().Init();
    // The chains have more than one instance, so the four lists that name them loop over Both()
    // where other features use Instance().
    for (auto* chain : liveops::ChainRewardsSystem::Both())
        chain->Init();
    meta::InfiniteMissions_Manager::Instance().Init();
}

void LoadRemoteConfig()
{
    modes::MetroSystem::Instance().LoadRemoteConfig(DVR::MetroLinesConfig.Value());
    // Runs again whenever the configuration is applied, ahead of the remote values, so this Init
    // has to bear being repeated.
    combat::ChapterConfig::Instance().Init();
    combat::ChapterConfig::Instance().LoadRemoteConfig();
    combat::EnemyKinds::Instance().LoadRemoteConfig();
    combat::WeaponSystem::Instance().LoadRemoteConfig();
    combat::AgentSystem::Instance().LoadRemoteConfig();
    modes::BountySystem::Instance().LoadRemoteConfig();
    combat::FingerTutorialSystem::Instance().LoadRemoteConfig();
    economy::OfferSystem::Instance().LoadRemoteConfig();
    economy::AdsSystem::Instance().LoadRemoteConfig();
    economy::StoreSystem::Instance().LoadRemoteConfig();
    combat::SkinSystem::Instance().LoadRemoteConfig();
    modes::BaseDefenseSystem::Instance().LoadRemoteConfig();
    meta::MetaSystem::Instance().LoadRemoteConfig();
    liveops::OperationMoneyChaseSystem::Instance().LoadRemoteConfig();
    for (auto* chain : liveops::ChainRewardsSystem::Both())
        chain->LoadRemoteConfig();
}

void LoadRecords()
{
    menus::PlayerPathSystem::Instance().LoadData();
    combat::SkinSystem::Instance().LoadData();
    modes::BaseDefenseSystem::Instance().LoadData();
    meta::MetaSystem::Instance().LoadData();
    liveops::OperationMoneyChaseSystem::Instance().LoadData();
    for (auto* chain : liveops::ChainRewardsSystem::Both())
        chain->LoadData();
}

// The false passed throughout puts off the write to disk, so that many records can share one
// flush, which is left to the caller.
void SaveRecords()
{
    auto& data = DataManager::Instance();
    data.SavePlayerData(false);
    data.SaveBountyData(false);
    data.SaveWeaponData(false);
    data.SaveSettingsData(false);
    data.SaveCurrencyData(false);
    data.SaveAgentData(false);
    data.SaveMetricData(false);
    data.SaveMembershipData(false);
    data.SavePersistentItemData(false);
    data.SaveRatingData(false);
    // The features' own records begin here, in the same order in which LoadRecords reads them. A
    // record added to one list belongs in the other as well.
    menus::PlayerPathSystem::Instance().Save(false);
    combat::SkinSystem::Instance().Save(false);
    modes::BaseDefenseSystem::Instance().Save(false);
    meta::MetaSystem::Instance().Save(false);
    liveops::OperationMoneyChaseSystem::Instance().SaveData(false);
    for (auto* chain : liveops::ChainRewardsSystem::Both())
        chain->SaveData(false);
}

}  // namespace varnock::core::FeatureOrder
