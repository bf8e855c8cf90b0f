#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnock::sdk {

enum class RuntimePlatform { Android, Ios };

namespace ApplicationInfo {

// The platform that the game is made for, whichever one it runs on.
inline constexpr RuntimePlatform TargetRuntimePlatform = RuntimePlatform::Android;
inline constexpr std::string_view UserAgent = "ANDROID";
inline constexpr std::string_view ApplicationIdentifier = "com.davavevuderuruza";

std::string ApplicationVersion();

}  // namespace ApplicationInfo

namespace SdkInfo {

inline constexpr std::string_view CoreModuleId = "riz.azivuruza.dar-odoz";

// As "major.minor.build"; empty for a module that is not in this build.
std::optional<std::string> GetModuleVersionString(std::string_view moduleId);

}  // namespace SdkInfo
}  // namespace varnock::sdk
