#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"

#include <typeindex>

namespace varnock {

// The files under content/, by paths such as "tables/weapons.json". An overlay lies above them and downloaded packs
// lie below.
class Content : public Service<Content> {
public:
    // The first folder that holds a file wins. Throws when one of them is missing.
    explicit Content(std::vector<Path> folders);

    // Adds a downloaded pack.
    static void Mount(const Path& folder);

    // Nothing is found by a path that leads out of the folders.
    static std::optional<Path> Locate(std::string_view path);
    static bool Exists(std::string_view path) { return Locate(path).has_value(); }
    static std::optional<std::string> ReadText(std::string_view path);
    // The paths of all files at any depth below a folder that end in the suffix, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view suffix = ".json");

    // Reads a record strictly. A missing or bad file is logged with its path and the field at fault.
    template <class T>
    static std::optional<T> Load(std::string_view path)
    {
        std::optional<T> value;
        Parse(path, [&](const std::string& text) { value = json::Read<T>(text, json::Mode::Strict); });
        return value;
    }

    // As Load, but read once and kept for the run. A bad file gives a default T.
    template <class T>
    static const T& Get(std::string_view path)
    {
        auto& kept = Instance().cache[{typeid(T), std::string(path)}];
        if (!kept)
            kept = std::make_shared<T>(Load<T>(path).value_or(T{}));
        return *static_cast<const T*>(kept.get());
    }

private:
    static void Parse(std::string_view path, const std::function<void(const std::string&)>& parse);

    std::vector<Path> folders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

}  // namespace varnock
