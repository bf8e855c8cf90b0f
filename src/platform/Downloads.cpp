/*
 * Simulates downloads by copying packs from the installed content into the data folder at the pace
 * of a connection. Fetch hands out one shared Download per pack name and starts Run, which skips
 * the transfer for an intact copy. Otherwise Transfer spends the time frame by frame and then
 * stores the files on a worker. Run mounts the folder on success and completes the Download last.
 */
#include "platform/Downloads.h"

#include "engine/base/Content.h"
#include "engine/runtime/Time.h"
#include "platform/network/Network.h"

namespace varnock::platform {

namespace {

// The desktop's copy is paced like a connection, so that there is progress to show and time to lose the network.
constexpr double ConnectSeconds = 0.8;
constexpr double BytesPerSecond = 2'000'000;
constexpr double StallLimitSeconds = 30;

}  // namespace

struct Downloads::Pack {
    explicit Pack(const std::string& name) : name(name)
    {
        const std::string source = "packs/" + name + "/";
        // The name must be a single folder name. Without dots it also cannot clash with another
        // pack's ".version" file. A refused name leaves files empty, which Run reports as an
        // unknown pack.
        if (name.empty() || name.find_first_of("/.") != std::string::npos)
            return;
        std::size_t hash = 0;
        for (const std::string& path : Content::List(source, "")) {
            const std::string text = Content::ReadText(path).value_or("");
            // Covers paths as well as texts, so a renamed file also changes the version.
            hash = hash * 31 + std::hash<std::string>()(path + text);
            size += text.size();
            files[path.substr(source.size())] = text;
        }
        version = fmt::format("{:x}", hash);
    }

    Path Folder() const { return Files::Instance().DataDir() / "packs" / name; }
    // Written last, so a copy that was cut short or is out of date does not count.
    Path VersionFile() const { return Folder() += ".version"; }
    // Reads the stored files back and compares them in full, so a missing or altered one makes the
    // pack count as not cached.
    bool IsCached() const
    {
        const Files& disk = Files::Instance();
        const auto intact = [&](const auto& file) { return disk.Read(Folder() / file.first) == file.second; };
        return !files.empty() && disk.Read(VersionFile()) == version && std::ranges::all_of(files, intact);
    }

    bool Store(std::stop_token stop) const
    {
        // Clears out files that the new version no longer has. The version file lies beside the
        // folder and is not removed with it.
        Files::Instance().RemoveFolder(Folder());
        for (const auto& [path, text] : files)
            if (stop.stop_requested() || !Files::Instance().Replace(Folder() / path, text))
                return false;
        return Files::Instance().Replace(VersionFile(), version);
    }

    std::string name;
    std::map<std::string, std::string> files;
    std::int64_t size = 0;
    std::string version;
};

std::int64_t Downloads::GetDownloadSize(const std::string& name)
{
    const Pack pack(name);
    return pack.IsCached() ? 0 : pack.size;
}

Download Downloads::Fetch(const std::string& pack)
{
    Downloads& self = Instance();
    const auto [entry, isFirst] = self.latest.try_emplace(pack);
    // A running or successful download is shared. After a failure a fresh one takes its place,
    // while holders of the old one keep their error.
    if (isFirst || entry->second.Failed())
        self.Start(self.Run(Pack(pack), entry->second = Download()));
    return entry->second;
}

Routine Downloads::Run(Pack pack, Download download)
{
    if (pack.files.empty())
        *download.error = fmt::format("There is no pack \"{}\"", pack.name);
    else if (!pack.IsCached())
        *download.error = co_await Transfer(pack, download);
    // The error and the mount must be settled before Complete, because whoever waits then reads
    // the result and may use the content.
    if (download.error->empty())
        Content::Mount(pack.Folder());
    download.Complete();
}

Task<std::string> Downloads::Transfer(Pack pack, Download download)
{
    // A pack of 4,000,000 bytes takes 0.8 + 2 = 2.8 seconds.
    const double duration = ConnectSeconds + pack.size / BytesPerSecond;
    // Both counters are in seconds. Time while the network is held goes to stalled, which adds up
    // over the whole transfer.
    for (double received = 0, stalled = 0; received < duration;) {
        co_await NextFrame();
        if (!Network::IsReachable())
            co_return "No internet connection";
        (Network::Instance().IsHeld() ? stalled : received) += Time::RealDelta();
        if (stalled >= StallLimitSeconds)
            co_return "The download timed out";
        download.SetProgress(std::min(received / duration, 1.0));
    }
    // The worker gets its own copy of the pack.
    const bool stored = co_await Workers::Run([pack](std::stop_token stop) { return pack.Store(stop); });
    co_return stored ? "" : "The download cannot be stored";
}

}  // namespace varnock::platform
