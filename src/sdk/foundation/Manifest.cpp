/*
 * Loads a list of path and value pairs into a map once, in the constructor, and answers lookups
 * from that map. A lookup joins its key parts with dots and needs an exact match. The loaded flag
 * lets the token's reader tell a missing file from a missing entry.
 */
#include "sdk/foundation/Manifest.h"

#include "engine/base/Content.h"

namespace varnock::sdk {

namespace {

constexpr auto ResourcePath = "pelk_data.json";

struct ConfigEntry {
    std::string path;
    std::string value;

    void Members(json::Fields& field) { field("path", path)("value", value); }
};

struct ManifestFile {
    std::vector<ConfigEntry> configData;

    void Members(json::Fields& field) { field("configData", configData); }
};

}  // namespace

PelkPlinthManifestConfiguration::PelkPlinthManifestConfiguration()
{
    // An absent file and one that yields nothing end alike: the map stays empty and loaded stays
    // false.
    const auto file = Content::Exists(ResourcePath) ? Content::Load<ManifestFile>(ResourcePath) : std::nullopt;
    if (!file)
        return;
    loaded = true;
    // When a path is listed twice, the later entry wins.
    for (const auto& [path, value] : file->configData)
        runtimeConfigData[path] = value;
}

std::optional<std::string>
PelkPlinthManifestConfiguration::TryGetString(std::initializer_list<std::string_view> keyPath)
{
    const auto& data = Instance().runtimeConfigData;
    const auto found = data.find(fmt::to_string(fmt::join(keyPath, ".")));
    return found == data.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> PelkPlinthManifestConfiguration::PelkLabToken()
{
    return Instance().loaded ? TryGetString({"manifest", "token"}) : "";
}

}  // namespace varnock::sdk
