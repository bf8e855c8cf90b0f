#include "sdk/analytics/EventStorage.h"

#include "sdk/foundation/FileSystem.h"

namespace varnock::sdk {

namespace {

constexpr auto Folder = "PelkAnalytics/FailedEvents";
constexpr auto SentPath = "PelkAnalytics/FailedEvents/sent.txt";
constexpr std::string_view NamePrefix = "events_";
constexpr std::size_t EventsPerFile = 50;
constexpr std::size_t MostFiles = 200;  // of events that wait, so the newest 10,000 are kept
// Bytes: fifty events at their longest, of 32,768 characters of up to four bytes each, come to 6.4 MiB.
constexpr std::size_t LargestFile = 8 << 20;

Path FilePath(std::int64_t number)
{
    return fmt::format("{}/{}{}.json", Folder, NamePrefix, number);
}

}  // namespace

EventStorage::EventStorage()
{
    const FileSystem& files = FileSystem::Instance();
    for (const Path& path : files.EnumerateFiles(Folder, TargetDirectory::Persistent, ".json"))
        if (const auto number = ParseInt64(Replace(path.stem().string(), NamePrefix, "")))
            fileNumbers.insert(*number);
    // The mark counts only for the file that it names; one left by a file already removed is stale.
    const auto mark = files.TryReadTextFile(SentPath, TargetDirectory::Persistent).value_or("");
    const auto space = mark.find(' ');
    const auto number = ParseInt64(mark.substr(0, space));
    const auto count = space == mark.npos ? std::nullopt : ParseInt64(mark.substr(space + 1));
    if (!IsEmpty() && number == *fileNumbers.begin() && count >= 0)
        sent = static_cast<std::size_t>(*count);
    else if (!mark.empty())
        files.DeleteFile(SentPath, TargetDirectory::Persistent);
    DropOldestBeyondTheLimit();
}

bool EventStorage::HoldsRecent(std::string_view uniqueId)
{
    // A write of fewer than a file's worth of events spans at most the two newest files.
    int looked = 0;
    for (auto number = fileNumbers.rbegin(); number != fileNumbers.rend() && looked < 2; ++number, ++looked) {
        const Events& file = Cached(*number);
        if (std::ranges::find(file, uniqueId, &RuntimeAnalyticsEvent::uniqueId) != file.end())
            return true;
    }
    return false;
}

bool EventStorage::Write(std::span<const RuntimeAnalyticsEvent> events)
{
    for (auto number = IsEmpty() ? 0 : *fileNumbers.rbegin(); !events.empty(); ++number) {
        Events file = fileNumbers.contains(number) ? Cached(number) : Events();
        if (file.size() >= EventsPerFile)
            continue;
        const std::size_t count = std::min(events.size(), EventsPerFile - file.size());
        const bool isNew = file.empty();
        file.insert(file.end(), events.begin(), events.begin() + count);
        // Written again, the events that the file held may grow past what it is read with, as "1e9" does into
        // "1000000000.0": the file stays as it is, and the new events start the next one.
        const std::string text = json::Write(file);
        if (!isNew && text.size() > LargestFile)
            continue;
        if (!WriteFile(number, file, text)) {
            logger.LogError("Failed events storage is closed. {} event{} will be lost!", events.size(),
                            events.size() == 1 ? "" : "s");
            return false;
        }
        events = events.subspan(count);
    }
    DropOldestBeyondTheLimit();
    return true;
}

std::optional<RuntimeAnalyticsEvent> EventStorage::Oldest()
{
    while (!IsEmpty()) {
        if (const Events& file = Cached(*fileNumbers.begin()); sent < file.size())
            return file[sent];
        RemoveOldestFile();
    }
    return std::nullopt;
}

bool EventStorage::RemoveOldest()
{
    if (IsEmpty() || sent >= Cached(*fileNumbers.begin()).size())
        return false;
    if (++sent == Cached(*fileNumbers.begin()).size())
        return RemoveOldestFile();
    // Only the count is written, so that an event costs the same however many share its file.
    try {
        FileSystem::Instance().WriteTextFile(SentPath, TargetDirectory::Persistent,
                                             fmt::format("{} {}", *fileNumbers.begin(), sent));
        return true;
    } catch (const FileOperationException& error) {
        --sent;
        logger.LogError(error, "Error while writing events to disk. ");
        return false;
    }
}

const EventStorage::Events& EventStorage::Cached(std::int64_t number)
{
    std::erase_if(cache, [&](const auto& file) {
        return file.first != number && file.first != *fileNumbers.begin() && file.first != *fileNumbers.rbegin();
    });
    auto found = cache.find(number);
    if (found == cache.end())
        found = cache.emplace(number, ReadFile(number)).first;
    return found->second;
}

EventStorage::Events EventStorage::ReadFile(std::int64_t number) const
{
    Events events;
    Files::Instance().Load(
        FileSystem::Instance().FullPath(FilePath(number), TargetDirectory::Persistent),
        [&](const std::string& text) { events = ReadEvents(text, FilePath(number).filename().string()); }, LargestFile);
    // More than this storage writes: the newest are kept, as in the queue as a whole.
    if (events.size() > EventsPerFile) {
        logger.LogError("{} holds {} events; the {} oldest were dropped", FilePath(number).filename().string(),
                        events.size(), events.size() - EventsPerFile);
        events.erase(events.begin(), events.end() - EventsPerFile);
    }
    return events;
}

// Event by event: one that cannot be read costs only itself.
EventStorage::Events EventStorage::ReadEvents(const std::string& text, const std::string& name) const
{
    std::vector<std::string> refused;
    const auto document = json::Document::ParseStored(text, 1, refused);
    const json::In list = document.Root();
    json::Require(list.IsArray() || list.IsNull(), "expected a list of events");
    Events events = json::ReadEach<RuntimeAnalyticsEvent>(list, refused);
    for (const std::string& complaint : refused)
        logger.LogError("An event of {} cannot be read, and is dropped: {}", name, complaint);
    return events;
}

bool EventStorage::WriteFile(std::int64_t number, const Events& events, std::string_view text)
{
    try {
        FileSystem::Instance().WriteTextFile(FilePath(number), TargetDirectory::Persistent, text, LargestFile);
        fileNumbers.insert(number);
        cache[number] = events;
        return true;
    } catch (const FileOperationException& error) {
        logger.LogError(error, "Error while writing events to disk. ");
        return false;
    }
}

bool EventStorage::RemoveOldestFile()
{
    const FileSystem& files = FileSystem::Instance();
    const std::int64_t number = *fileNumbers.begin();
    const bool removed = files.DeleteFile(FilePath(number), TargetDirectory::Persistent);
    // After the file, so that a crash in between leaves a mark that names no file, and no file that looks unsent.
    if (std::exchange(sent, 0) > 0)
        files.DeleteFile(SentPath, TargetDirectory::Persistent);
    fileNumbers.erase(number);
    cache.erase(number);
    return removed;
}

void EventStorage::DropOldestBeyondTheLimit()
{
    std::size_t dropped = 0;
    while (fileNumbers.size() > MostFiles) {
        dropped += Cached(*fileNumbers.begin()).size() - std::min(sent, Cached(*fileNumbers.begin()).size());
        RemoveOldestFile();
    }
    if (dropped > 0)
        logger.LogError("Failed events storage is full: the {} oldest event{} were dropped, to keep the newest {}",
                        dropped, dropped == 1 ? "" : "s", MostFiles * EventsPerFile);
}

}  // namespace varnock::sdk
