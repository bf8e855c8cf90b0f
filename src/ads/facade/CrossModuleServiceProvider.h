#pragma once

#include "ads/AdProviders.h"

#include <map>

namespace varnock::ads {

// Chooses the module that supplies the ads.
class CrossModuleServiceProvider {
public:
    struct Module {
        std::string fullTypeName;
        std::function<std::unique_ptr<IServiceProvider>()> create;
    };

    explicit CrossModuleServiceProvider(std::vector<Module> modules) : modules(std::move(modules)) {}

    // A module's priority is 0 until it is set.
    void SetPriority(const std::string& fullTypeName, int priority) { priorityPerServiceName[fullTypeName] = priority; }
    // The module of the highest priority that can be made, the earlier of two equal ones; with none, one whose every
    // load fails.
    std::unique_ptr<IServiceProvider> GetService();

private:
    std::vector<Module> modules;
    std::map<std::string, int> priorityPerServiceName;
};

}  // namespace varnock::ads
