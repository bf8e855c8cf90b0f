#pragma once

#include "engine/runtime/Async.h"
#include "sdk/config/ConfigHandle.h"
#include "sdk/config/Patch.h"

#include <typeindex>

namespace varnock::sdk {

// A record at the top of the catalog, under its Id.
template <class T>
concept ConfigRecord = ConfigObject<T> && std::convertible_to<decltype(T::Id), std::string_view>;

// Something that changes the catalog at run time. It calls Config::RequestCatalogUpdate when its content changes.
class IPatchSource : public Owner {
public:
    virtual std::string_view FullName() const = 0;
    virtual int DefaultPatchPriority() const = 0;
    // Identifies the content that it would deliver now.
    virtual std::string PatchGuid() const = 0;

    virtual void Initialize() {}
    virtual void Deinitialize() {}
    virtual Task<Patch> ReadPatchAsync() = 0;
};
using PatchSources = std::vector<std::shared_ptr<IPatchSource>>;

// Holds the catalog, one JSON object from config id to record, and keeps it patched. Patches add up and are never
// undone.
class ConfigService : public Owner {
public:
    ConfigService(std::string catalogText, PatchSources patchSources);

    // Throws when the text is not a JSON object, or when a patch source fails; after the latter it is still usable.
    Routine Initialize();
    void Deinitialize();
    bool IsInitialized() const { return isInitialized; }

    // A fresh record. One that the catalog lacks has its built-in defaults.
    template <ConfigRecord T>
    T GetConfig() const
    {
        const auto entry = Entry(T::Id);
        return entry ? ReadConfig<T>(*entry) : T{};
    }

    template <ConfigRecord T>
    std::shared_ptr<ConfigHandle<T>> GetHandle()
    {
        auto handle = std::make_shared<ConfigHandle<T>>(GetConfig<T>());
        Watchers& entry = watchers[{T::Id, typeid(T)}];
        entry.read = [this] { return std::make_shared<const T>(GetConfig<T>()); };
        entry.handles.push_back(handle);
        return handle;
    }

    // Does nothing during an update, or when no source has a new patch.
    void RequestCatalogUpdate();

    Signal<> initialized;
    Signal<> catalogUpdated;

private:
    struct Watchers {
        std::function<std::shared_ptr<const void>()> read;
        std::vector<std::weak_ptr<ConfigHandleBase>> handles;
    };

    void RequireInitialized() const;
    std::optional<json::In> Entry(std::string_view configId) const;
    int PriorityOf(const IPatchSource& source) const;
    Routine UpdateCatalog();
    Routine UpdateCatalogGuarded();
    Routine ReadPatch(std::shared_ptr<IPatchSource> source, Promise<CompletePatchData> read);
    Task<std::set<std::string>> ReadAndApplyPatches();
    void NotifyConfigChanged(Watchers& entry);

    std::string catalogText;
    PatchSources patchSources;
    json::Document catalog;
    std::set<std::string> appliedPatchGuids;
    std::map<std::pair<std::string_view, std::type_index>, Watchers> watchers;
    bool isInitialized = false;
    bool isUpdateInProgress = false;
};

class ConfigNotInitializedException : public std::logic_error {
public:
    ConfigNotInitializedException();
};

// The SDK's own settings, from content/Pelk/Configuration/Catalog.json. For the game's remote variables see
// Zephal::Config.
//
//     std::shared_ptr<ConfigHandle<DummyAdsConfig>> handle = Config::GetHandle<DummyAdsConfig>();
//     if (handle->Config().showAdPrompts) ...
class Config : public Service<Config> {
public:
    // The first step of the SDK's start. It takes no frame unless a source does.
    Routine Initialize(PatchSources patchSources = {});
    static bool IsInitialized();

    template <ConfigRecord T>
    static std::shared_ptr<ConfigHandle<T>> GetHandle()
    {
        return GetService().GetHandle<T>();
    }
    // For code that must work even when the catalog could not be read.
    template <ConfigRecord T>
    static T GetOrDefault()
    {
        return IsInitialized() ? GetService().GetConfig<T>() : T{};
    }
    // This and GetHandle throw before Initialize.
    static ConfigService& GetService();
    static void RequestCatalogUpdate();

    Signal<> initialized;

private:
    void Deinitialize();

    std::unique_ptr<ConfigService> service;
};

}  // namespace varnock::sdk
