#pragma once

#include "meta/runtime/Currency.h"
#include "meta/runtime/GameInfo.h"
#include "meta/runtime/MetaItem.h"
#include "meta/runtime/MetaStore.h"

namespace varnock::meta {

struct PackageInfo {
    std::string_view Id;  // part of stored keys, so the misspelt ones stay
    std::string_view DisplayName;
    std::string_view AnalyticsName;
    std::string_view Version;
};

namespace Package {
inline constexpr PackageInfo ChestRoom{"DedoVuzed.MetaSytems.ChestRoom", "Chest Room", "ChestRoom", "2"};
inline constexpr PackageInfo Diorama{"DedoVuzed.MetaSytems.Diorama", "Diorama", "Diorama", "1"};
inline constexpr PackageInfo InfiniteMissions{"DedoVuzed.MetaSystems.InfiniteMissions", "Infinite Missions",
                                              "InfiniteMissions", "2"};
inline constexpr PackageInfo RewardStreak{"DedoVuzed.MetaSytems.RewardStreak", "Reward Streak", "RewardStreak", "1"};
inline constexpr PackageInfo VIPScreen{"DedoVuzed.MetaSytems.VIPScreen", "VIP Screen", "VIPScreen", "3"};
inline constexpr PackageInfo TimeRace{"DedoVuzed.MetaSystems.TimeRace", "Time Race", "TimeRace", "3"};
}  // namespace Package

struct MetaRewardVideoService {
    bool skipRewardedVideoWithTickets = false;
    std::optional<CurrencyData> rvTickets;
};

// What every meta feature stands on: the game's facts, the store, the meta items, and the funnel that reports how far
// the player has come with each feature.
class MetaServices : public Service<MetaServices> {
public:
    // Registers the six packages.
    MetaServices();

    // After the first scene has loaded. Funnel events wait until then.
    static void Init();

    static GameInfoBase& GameInfo() { return Instance().gameInfo; }
    static IStoreImplementation& Store() { return Instance().store; }
    static MetaRewardVideoService& RewardVideoService() { return Instance().rewardVideoService; }
    // Those that are listed before Init are initialised by it.
    static std::vector<std::unique_ptr<MetaItem>>& Assets() { return Instance().assets; }

    // The first record of an id stays.
    static void RegisterPackage(const PackageInfo& info);
    // Logs an error and gives null for an id that is not registered.
    static const PackageInfo* GetPackageInfo(std::string_view id);

    // Reported once for each installation.
    static void PackageAnalyticsInstalled(std::string_view id);
    // Reported each time the feature goes from off to on.
    static void PackageAnalyticsEnabled(std::string_view id, bool enabled);
    // Reported each time the feature shows itself.
    static void PackageAnalyticsSuggested(std::string_view id, bool shown);
    // Reported only while it is showing itself.
    static void PackageAnalyticsTriggered(std::string_view id);
    static void PackageAnalyticsInteracted(std::string_view id);

private:
    void Register(const PackageInfo& info);
    void Send(const PackageInfo& package, std::string_view stage);

    VarnockMetaServicesGameInfo gameInfo;
    PelkStoreImplementation store;
    MetaRewardVideoService rewardVideoService;
    std::vector<std::unique_ptr<MetaItem>> assets;
    std::map<std::string_view, PackageInfo> packages;
    std::vector<std::string> packageAnalyticsQueue;
    bool initialized = false;
};

// Reports every click of the button on its object as an interaction with a package.
class UIMetaPackageAnalyticsInteractedButtonListener : public Component {
public:
    explicit UIMetaPackageAnalyticsInteractedButtonListener(std::string_view packageName) : packageName(packageName) {}

private:
    void OnCreated() override;

    std::string packageName;
};

// The same for every press on its rectangle.
class UIMetaPackageAnalyticsInteractedPointerDownListener : public Component {
public:
    explicit UIMetaPackageAnalyticsInteractedPointerDownListener(std::string_view packageName)
        : packageName(packageName)
    {}

private:
    void OnCreated() override;

    std::string packageName;
};

}  // namespace varnock::meta
