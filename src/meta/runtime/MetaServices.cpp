/*
 * Starts the services that the meta features share and reports each package's funnel to analytics.
 * Every funnel event ends in Send, which queues it until Init has finished its work, and Init
 * sends the queue last. Flags in the preferences remember the installed, enabled and suggested
 * stages across runs and decide which later calls are reported.
 */
#include "meta/runtime/MetaServices.h"

#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "meta/runtime/InternalPelkPlinthProxy.h"
#include "platform/Preferences.h"
#include "sdk/PelkPlinthProxy.h"

namespace varnock::meta {

using platform::Preferences;

namespace {

// An id X at the stage Enabled gives PackageAnalytics_X_Enabled. With another pattern the stored
// flags would no longer be found, and installations would be reported again.
std::string FlagKey(const PackageInfo& package, std::string_view stage)
{
    return fmt::format("PackageAnalytics_{}_{}", package.Id, stage);
}

bool IsSet(const PackageInfo& package, std::string_view stage)
{
    return Preferences::GetInt(FlagKey(package, stage)) != 0;
}

// Returns whether the flag was clear before.
bool SetFlag(const PackageInfo& package, std::string_view stage, bool on)
{
    // Has to be read before the write below replaces the old state.
    const bool wasClear = !IsSet(package, stage);
    Preferences::SetInt(FlagKey(package, stage), on);
    return wasClear;
}

}  // namespace

MetaServices::MetaServices()
{
    using namespace Package;
    for (const PackageInfo& info : {ChestRoom, Diorama, InfiniteMissions, RewardStreak, VIPScreen, TimeRace})
        Register(info);
}

void MetaServices::Init()
{
    MetaServices& self = Instance();
    Log::Info("Initialize Meta Services");
    // Comes before the queue is sent, which needs an implementation behind the proxy.
    InternalPelkPlinthProxy::Inject();
    for (const auto& item : self.assets)
        item->Initialize();
    self.gameInfo.Initialize();
    if (!self.store.IsInitialised())
        self.store.Initialise();
    // Includes events that the items raised while they were initialised above, since those were
    // still queued. They go out in the order in which they came.
    for (const std::string& event : std::exchange(self.packageAnalyticsQueue, {}))
        sdk::PelkPlinthProxy::Instance().TrackDesignEvent(event);
    self.initialized = true;
}

void MetaServices::RegisterPackage(const PackageInfo& info)
{
    Instance().Register(info);
}

const PackageInfo* MetaServices::GetPackageInfo(std::string_view id)
{
    const auto& packages = Instance().packages;
    // The pointer stays valid when more packages are registered, as a std::map does not move its
    // entries.
    if (const auto found = packages.find(id); found != packages.end())
        return &found->second;
    Log::Error("Cannot find package info for id {}", id);
    return nullptr;
}

void MetaServices::PackageAnalyticsInstalled(std::string_view id)
{
    if (const auto* package = GetPackageInfo(id); package && SetFlag(*package, "Installed", true))
        Instance().Send(*package, "Installed");
}

void MetaServices::PackageAnalyticsEnabled(std::string_view id, bool enabled)
{
    // SetFlag runs for false as well, which clears the flag and lets the next enabling count. On,
    // on, off, on is reported twice.
    if (const auto* package = GetPackageInfo(id); package && SetFlag(*package, "Enabled", enabled) && enabled)
        Instance().Send(*package, "Enabled");
}

void MetaServices::PackageAnalyticsSuggested(std::string_view id, bool shown)
{
    const auto* package = GetPackageInfo(id);
    if (!package)
        return;
    // The flag is what lets PackageAnalyticsTriggered report, so it has to be cleared when the
    // feature goes away.
    SetFlag(*package, "Suggested", shown);
    if (shown)
        Instance().Send(*package, "Suggested");
}

void MetaServices::PackageAnalyticsTriggered(std::string_view id)
{
    // The flag is only read, so several triggers in one showing are each reported.
    if (const auto* package = GetPackageInfo(id); package && IsSet(*package, "Suggested"))
        Instance().Send(*package, "Triggered");
}

void MetaServices::PackageAnalyticsInteracted(std::string_view id)
{
    if (const auto* package = GetPackageInfo(id))
        Instance().Send(*package, "Interacted");
}

void MetaServices::Register(const PackageInfo& info)
{
    // The map's key and the record's fields are views, so the texts behind them must outlive this
    // service, as string literals do.
    if (packages.emplace(info.Id, info).second)
        Log::Info("Registered package {}", info.Id);
}

void MetaServices::Send(const PackageInfo& package, std::string_view stage)
{
    // A package named "Time Race" of version 3 gives InternalPackage:Time_Race:3:Enabled.
    const std::string event =
        Replace(fmt::format("InternalPackage:{}:{}:{}", package.AnalyticsName, package.Version, stage), " ", "_");
    if (initialized)
        sdk::PelkPlinthProxy::Instance().TrackDesignEvent(event);
    else
        packageAnalyticsQueue.push_back(event);
}

void UIMetaPackageAnalyticsInteractedButtonListener::OnCreated()
{
    // The object must already have a button, whereas the listener below adds the trigger it needs.
    GetObject().Get<ui::Button>()->onClick.Connect(*this,
                                                   [this] { MetaServices::PackageAnalyticsInteracted(packageName); });
}

void UIMetaPackageAnalyticsInteractedPointerDownListener::OnCreated()
{
    GetObject().GetOrAdd<ui::PointerTrigger>().onDown.Connect(
        *this, [this] { MetaServices::PackageAnalyticsInteracted(packageName); });
}

}  // namespace varnock::meta
