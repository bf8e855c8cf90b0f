#include "sdk/config/Config.h"

#include "engine/base/JsonTree.h"
#include "engine/base/Lists.h"
#include "engine/runtime/Application.h"
#include "sdk/foundation/FileSystem.h"

namespace varnock::sdk {

namespace {

constexpr auto CatalogPath = "Pelk/Configuration/Catalog.json";

// A handler that fails ends the raise and is logged after the given words; the caller goes on.
void Announce(const Signal<>& event, std::string_view failure)
{
    try {
        event.Raise();
    } catch (const std::exception& error) {
        Log::Error("{}{}", failure, DescribeException(error));
    }
}

}  // namespace

ConfigService::ConfigService(std::string catalogText, PatchSources patchSources)
    : catalogText(std::move(catalogText)), patchSources(std::move(patchSources))
{}

Routine ConfigService::Initialize()
{
    if (isInitialized)
        co_return;
    catalog = json::Document::Parse(catalogText.empty() ? "{}" : catalogText);
    json::Require(catalog.Raw().is_object(), "The configuration catalog is not a JSON object.");
    isInitialized = true;
    for (const auto& source : patchSources)
        source->Initialize();
    co_await UpdateCatalog();
    Announce(initialized, "Error invoking Initialized event.\n");
}

void ConfigService::Deinitialize()
{
    for (const auto& source : patchSources)
        source->Deinitialize();
    isInitialized = false;
}

void ConfigService::RequestCatalogUpdate()
{
    RequireInitialized();
    std::set<std::string> guids;
    for (const auto& source : patchSources)
        guids.insert(source->PatchGuid());
    if (!isUpdateInProgress && guids != appliedPatchGuids)
        Start(UpdateCatalogGuarded());
}

void ConfigService::RequireInitialized() const
{
    if (!isInitialized)
        throw std::logic_error("ConfigService is not initialized.");
}

std::optional<json::In> ConfigService::Entry(std::string_view configId) const
{
    RequireInitialized();
    const auto entry = catalog.Raw().find(std::string(configId));
    return entry == catalog.Raw().end() ? std::nullopt : std::optional(json::In(*entry));
}

int ConfigService::PriorityOf(const IPatchSource& source) const
{
    const auto settings = GetConfig<PatchingConfig>();
    return settings.useAllPatchSources ? source.DefaultPatchPriority()
                                       : IndexOf(settings.includedPatchSources, source.FullName());
}

Routine ConfigService::UpdateCatalog()
{
    std::set<std::string> modifiedIds;
    isUpdateInProgress = true;
    try {
        modifiedIds = co_await ReadAndApplyPatches();
    } catch (...) {
        isUpdateInProgress = false;
        throw;
    }
    isUpdateInProgress = false;

    for (auto& [key, entry] : watchers)
        if (modifiedIds.contains(std::string(key.first)))
            NotifyConfigChanged(entry);
    Announce(catalogUpdated, "Error invoking CatalogUpdated event: ");
}

Routine ConfigService::UpdateCatalogGuarded()
{
    try {
        co_await UpdateCatalog();
    } catch (const std::exception& error) {
        Log::Error("Error updating catalog: {}", DescribeException(error));
    }
}

Routine ConfigService::ReadPatch(std::shared_ptr<IPatchSource> source, Promise<CompletePatchData> read)
{
    try {
        Patch patch = co_await source->ReadPatchAsync();
        const std::string_view name = source->FullName();
        read.Set({std::move(patch), std::string(name.substr(name.rfind('.') + 1)), PriorityOf(*source)});
    } catch (const std::exception&) {
        read.Fail(std::current_exception());
    }
}

Task<std::set<std::string>> ConfigService::ReadAndApplyPatches()
{
    // The sources are read side by side, and their patches keep the order of the sources.
    std::vector<Promise<CompletePatchData>> reads(patchSources.size());
    for (std::size_t i = 0; i < reads.size(); ++i)
        Start(ReadPatch(patchSources[i], reads[i]));

    std::vector<CompletePatchData> patches;
    std::set<std::string> guids;
    for (const auto& read : reads) {
        patches.push_back(co_await read);
        guids.insert(patches.back().patch.guid);
    }

    Json patched = catalog.Raw();
    auto modifiedIds = ApplyPatches(patched, std::move(patches));
    catalog = json::Document(std::move(patched));
    appliedPatchGuids = std::move(guids);
    co_return modifiedIds;
}

void ConfigService::NotifyConfigChanged(Watchers& entry)
{
    std::erase_if(entry.handles, [](const auto& handle) { return handle.expired(); });
    const auto record = entry.read();
    for (const auto& weak : std::vector(entry.handles.rbegin(), entry.handles.rend()))
        if (const auto handle = weak.lock())
            handle->NotifyConfigChange(record);
}

ConfigNotInitializedException::ConfigNotInitializedException()
    : logic_error("Configuration has not been initialized. Call 'Config.Initialize' before accessing Config.")
{}

Routine Config::Initialize(PatchSources patchSources)
{
    if (IsInitialized())
        co_return;
    const auto text = FileSystem::Instance().TryReadTextFile(CatalogPath, TargetDirectory::StreamingAssets);
    if (!text)
        LoggerFactory::Create("Pelk.Sdk.Configuration.Config").LogWarning("ConfigCatalog.json not found.");

    service = std::make_unique<ConfigService>(text.value_or(""), std::move(patchSources));
    co_await service->Initialize();
    Application::Instance().onQuit.ConnectOnce(*this, &Config::Deinitialize);
    Announce(initialized, "Exception while invoking Config.Initialized\n");
}

bool Config::IsInitialized()
{
    return Instance().service && Instance().service->IsInitialized();
}

ConfigService& Config::GetService()
{
    if (!Instance().service)
        throw ConfigNotInitializedException();
    return *Instance().service;
}

void Config::RequestCatalogUpdate()
{
    if (IsInitialized())
        GetService().RequestCatalogUpdate();
}

void Config::Deinitialize()
{
    std::exchange(service, nullptr)->Deinitialize();
}

}  // namespace varnock::sdk
