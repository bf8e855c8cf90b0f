#pragma once

#include "sdk/config/Config.h"

namespace varnock::sdk {

// Lets one remote parameter set one place in a config record.
struct ConfigBinding {
    std::string nTestingVariableName;
    std::string configId;
    std::string configPropertyPath;

    void Members(ConfigFields& field)
    {
        field("NTestingVariableName", nTestingVariableName)("ConfigId", configId);
        field("ConfigPropertyPath", configPropertyPath);
    }
};

// Patches the SDK's settings with the remote parameters that the catalog binds, in "sdk-n-testing-bindings" and
// "sdk-n-testing". Shorter paths are patched first, so that a value bound inside another one wins.
class NTestingPatchSource : public IPatchSource {
public:
    std::string_view FullName() const override { return "Pelk.Sdk.ZephalConfiguration.NTestingPatchSource"; }
    int DefaultPatchPriority() const override { return 10; }
    std::string PatchGuid() const override { return patchGuid; }

    void Initialize() override;
    void Deinitialize() override { configUpdated.Disconnect(); }
    Task<Patch> ReadPatchAsync() override;

private:
    struct Entry : ConfigBinding {
        PropertyPath path;
    };

    void Register(const Entry& entry);
    void OnConfigUpdated();

    std::vector<Entry> sortedBindings;
    std::optional<std::string> configHash;
    std::string patchGuid = "00000000-0000-0000-0000-000000000000";
    Connection configUpdated;
};

}  // namespace varnock::sdk
