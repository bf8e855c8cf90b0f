#pragma once

#include "engine/base/Service.h"
#include "engine/base/Signal.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnock {

using Path = std::filesystem::path;

// Bytes: the most that a file is read with when its reader names no limit of its own, far more than any file that
// the game ships or keeps.
inline constexpr std::size_t LargestReadFile = 64 << 20;

// The whole of a plain file of at most `largest` bytes, at the path as it stands, links and all; empty when there is
// none. Anything else is opened without waiting for a writer and refused with an error before a byte of it is read: a
// folder, a pipe, a device, or a file longer than `largest`.
std::optional<std::string> ReadFile(const Path& path, std::size_t largest = LargestReadFile);

// The persistent-data folder, and the only safe way to write in it. Any thread may use it, on different files.
// Below the folder no link is followed, in any part of a path: a read finds nothing there, and a write sets the link
// aside as a damaged file and goes on, so that nothing is written, read or removed outside the folder. A path outside
// the folder is taken as it stands, links and all. Only a plain file is read, and only up to its reader's limit, as
// ReadFile reads: anything else below the folder is set aside as damaged, unread.
class Files : public Service<Files> {
public:
    enum class Step { Create, Write, Sync, Backup, Rename, SyncFolder };

    // Makes the folder and locks it for the run. Throws when it cannot, or when another process holds it.
    explicit Files(Path dataDir);
    ~Files() override;

    const Path& DataDir() const { return dataDir; }

    // Paths are relative to the data folder, or absolute.
    std::optional<std::string> Read(const Path& path, std::size_t largest = LargestReadFile) const;
    // A plain file, not a link.
    bool Exists(const Path& path) const;
    // The names of the plain files directly inside a folder, sorted.
    std::vector<std::string> List(const Path& folder) const;
    // Writes a temporary file, syncs it and renames it. A failure is logged and leaves the old file whole. A text
    // longer than `largest`, the most that the file is read with, is not written, for it would not be read again.
    bool Replace(const Path& path, std::string_view text, std::size_t largest = SIZE_MAX) const
    {
        return Write(dataDir / path, text, false, largest);
    }

    // For a file that must never be lost. Save is Replace that also keeps the previous version as "<name>.bak".
    bool Save(const Path& path, std::string_view text, std::size_t largest = SIZE_MAX) const
    {
        return Write(dataDir / path, text, true, largest);
    }
    // Hands the text to `parse`, which throws when it is damaged. A damaged file is logged and set aside as
    // "<name>.damaged", and the previous version is tried; so is anything that is not a plain file of at most
    // `largest` bytes, unread. False when there was no good text.
    bool Load(const Path& path, const std::function<void(const std::string&)>& parse,
              std::size_t largest = LargestReadFile) const;
    // Removes a file together with its previous version, "<name>.bak".
    void RemoveWithBackup(const Path& path) const;
    // Removes the file alone; false when there was none.
    bool RemoveFile(const Path& path) const;
    // Removes a folder and all that is in it, without following a link out of it.
    void RemoveFolder(const Path& path) const;

    // Raised, on the thread that saved, after each Save that failed. The caller still holds what it meant to save.
    Signal<const Path&> saveFailed;

    // Lets a test break a write: asked before each step, it answers with an errno value, or 0 to go on.
    std::function<int(Step)> fault;
    // Lets a test stop the run as a kill would. Asked before each fsync and rename, the writes that a crash can cut
    // short; once it says yes, that step and everything after it is left undone, with no clean-up and no report,
    // and no file of the folder changes again while this object lives.
    std::function<bool(Step, const Path&)> stop;
    bool Stopped() const { return stopped; }

private:
    struct Place;

    Place Locate(const Path& path, bool create) const;
    bool Write(const Path& path, std::string_view text, bool keepBackup, std::size_t largest) const;

    bool Stops(Step step, const Path& path) const;

    Path dataDir;
    int lock = -1;
    mutable std::atomic<bool> stopped = false;
};

}  // namespace varnock
