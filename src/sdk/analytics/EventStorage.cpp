#include "sdk/analytics/EventStorage.h"

#include "sdk/foundation/FileSystem.h"

namespace varnock::sdk {

namespace {

constexpr auto Folder = "PelkAnalytics/FailedEvents";
constexpr std::string_view NamePrefix = "events_";
constexpr std::size_t EventsPerFile = 50;

Path FilePath(std::int64_t number)
{
    return fmt::format("{}/{}{}.json", Folder, NamePrefix, number);
}

}  // namespace

EventStorage::EventStorage()
{
    for (const Path& path : FileSystem::Instance().EnumerateFiles(Folder, TargetDirectory::Persistent, ".json"))
        if (const auto number = ParseInt(Replace(path.stem().string(), NamePrefix, "")))
            fileNumbers.insert(*number);
}

void EventStorage::Write(std::span<const RuntimeAnalyticsEvent> events)
{
    for (auto number = IsEmpty() ? 0 : *fileNumbers.rbegin(); !events.empty(); ++number) {
        Events file = ReadFile(number);
        if (file.size() >= EventsPerFile)
            continue;
        const std::size_t count = std::min(events.size(), EventsPerFile - file.size());
        file.insert(file.end(), events.begin(), events.begin() + count);
        if (!WriteFile(number, file)) {
            logger.LogError("Failed events storage is closed. {} event{} will be lost!", events.size(),
                            events.size() == 1 ? "" : "s");
            return;
        }
        events = events.subspan(count);
    }
}

std::optional<RuntimeAnalyticsEvent> EventStorage::Oldest()
{
    while (!IsEmpty()) {
        if (const Events file = ReadFile(*fileNumbers.begin()); !file.empty())
            return file.front();
        WriteFile(*fileNumbers.begin(), {});
    }
    return std::nullopt;
}

bool EventStorage::RemoveOldest()
{
    Events file = IsEmpty() ? Events() : ReadFile(*fileNumbers.begin());
    if (file.empty())
        return false;
    file.erase(file.begin());
    return WriteFile(*fileNumbers.begin(), file);
}

EventStorage::Events EventStorage::ReadFile(std::int64_t number) const
{
    Events events;
    Files::Instance().Load(FileSystem::Instance().FullPath(FilePath(number), TargetDirectory::Persistent),
                           [&](const std::string& text) { events = json::Read<Events>(text); });
    return events;
}

bool EventStorage::WriteFile(std::int64_t number, const Events& events)
{
    const FileSystem& files = FileSystem::Instance();
    if (events.empty()) {
        fileNumbers.erase(number);
        return files.DeleteFile(FilePath(number), TargetDirectory::Persistent);
    }
    try {
        files.WriteTextFile(FilePath(number), TargetDirectory::Persistent, json::Write(events));
        fileNumbers.insert(number);
        return true;
    } catch (const FileOperationException& error) {
        logger.LogError(error, "Error while writing events to disk. ");
        return false;
    }
}

}  // namespace varnock::sdk
