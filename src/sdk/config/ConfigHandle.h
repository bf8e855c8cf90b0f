#pragma once

#include "engine/base/Signal.h"

namespace varnock::sdk {

// What a handle does whatever its record is.
class ConfigHandleBase {
public:
    // Takes the newest record. References that Config gave before this call must not be used after it.
    void UpdateConfig() { config = latestConfig; }
    bool IsUpToDate() const { return config == latestConfig; }

    // Raised when the catalog has changed the record. The handle goes on serving the old one until UpdateConfig.
    Signal<> updateAvailable;

protected:
    explicit ConfigHandleBase(std::shared_ptr<const void> record) : config(record), latestConfig(record) {}

    std::shared_ptr<const void> config;

private:
    friend class ConfigService;

    void NotifyConfigChange(std::shared_ptr<const void> record)
    {
        latestConfig = std::move(record);
        updateAvailable.RaiseGuarded();
    }

    std::shared_ptr<const void> latestConfig;
};

// One holder's steady view of a config record. Dropping the handle is all it takes to stop the updates.
template <class T>
class ConfigHandle : public ConfigHandleBase {
public:
    explicit ConfigHandle(T record) : ConfigHandleBase(std::make_shared<const T>(std::move(record))) {}

    const T& Config() const { return *static_cast<const T*>(config.get()); }
};

}  // namespace varnock::sdk
