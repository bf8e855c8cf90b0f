#pragma once

#include "engine/base/Service.h"

#include <map>
#include <optional>
#include <string>

namespace varnock::sdk {

// The build's ids at outside services, from content/pelk_data.json.
class PelkPlinthManifestConfiguration : public Service<PelkPlinthManifestConfiguration> {
public:
    PelkPlinthManifestConfiguration();

    // TryGetString({"manifest", "version_id"}) finds the entry "manifest.version_id".
    static std::optional<std::string> TryGetString(std::initializer_list<std::string_view> keyPath);
    // An empty text when the file is missing, and none when it lacks the entry.
    static std::optional<std::string> PelkLabToken();

private:
    std::map<std::string, std::string> runtimeConfigData;
    bool loaded = false;
};

}  // namespace varnock::sdk
