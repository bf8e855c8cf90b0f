/*
 * Gives the application's version from the build information and looks up module versions in a
 * fixed table.
 */
#include "sdk/foundation/SdkInfo.h"

#include "engine/base/BuildInfo.h"

namespace varnock::sdk {

std::string ApplicationInfo::ApplicationVersion()
{
    return build::Version;
}

std::optional<std::string> SdkInfo::GetModuleVersionString(std::string_view moduleId)
{
    // A module is known only through its row here, and its id must match exactly, including case.
    constexpr std::pair<std::string_view, const char*> Modules[] = {{CoreModuleId, "1.0.0"}};
    for (const auto& [id, version] : Modules)
        if (id == moduleId)
            return version;
    return std::nullopt;
}

}  // namespace varnock::sdk
