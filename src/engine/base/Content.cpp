/*
 * Finds content files by trying the folders in order and taking the first that has the path.
 * ReadText goes through Locate, and Parse turns a missing file or a JSON error into a log line
 * instead of an exception.
 */
#include "engine/base/Content.h"

#include "engine/base/Lists.h"

#include <set>

namespace varnock {

namespace fs = std::filesystem;

Content::Content(std::vector<Path> all) : folders(std::move(all))
{
    // A folder added later by Mount is not checked; if it is missing, lookups pass over it.
    for (const Path& folder : folders)
        if (std::error_code ignored; !fs::is_directory(folder, ignored))
            throw std::runtime_error("the content folder " + folder.string() + " is missing");
}

void Content::Mount(const Path& folder)
{
    if (!Contains(Instance().folders, folder))
        Instance().folders.push_back(folder);
}

std::optional<Path> Content::Locate(std::string_view path)
{
    const Path relative(path);
    // Appending an absolute path would replace the folder, and ".." could climb out of it.
    if (relative.is_absolute() || Contains(relative, ".."))
        return std::nullopt;
    for (const Path& folder : Instance().folders)
        if (std::error_code ignored; fs::exists(folder / relative, ignored))
            return folder / relative;
    return std::nullopt;
}

std::optional<std::string> Content::ReadText(std::string_view path)
{
    const auto found = Locate(path);
    return found ? ReadFile(*found) : std::nullopt;
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view suffix)
{
    // The set merges a path found in several folders into one and keeps the list sorted.
    std::set<std::string> paths;
    for (const Path& root : Instance().folders) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ignored))
            if (entry.is_regular_file() && entry.path().native().ends_with(suffix))
                paths.insert(entry.path().lexically_relative(root).generic_string());
    }
    return {paths.begin(), paths.end()};
}

void Content::Parse(std::string_view path, const std::function<void(const std::string&)>& parse)
{
    try {
        const auto text = ReadText(path);
        json::Require(text.has_value(), "the file is missing");
        parse(*text);
    } catch (const json::Error& error) {
        Log::Error("content/{}: {}", path, error.what());
    }
}

}  // namespace varnock
