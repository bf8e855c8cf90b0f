#include "engine/base/Files.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace varnock {

namespace {

class Descriptor {
public:
    Descriptor(const Path& path, int flags) : number(open(path.c_str(), flags | O_CLOEXEC, 0600)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (number >= 0)
            close(number);
    }

    const int number;
};

Path WithSuffix(Path path, std::string_view suffix)
{
    return path += suffix;
}

bool Exists(const Path& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool WriteAll(int file, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno != EINTR)
            return false;
        text.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

void SetAside(const Path& path)
{
    Path aside = WithSuffix(path, ".damaged");
    for (int n = 2; Exists(aside); ++n)
        aside = WithSuffix(path, fmt::format(".damaged{}", n));
    std::error_code ignored;
    std::filesystem::rename(path, aside, ignored);
}

// A folder, a link or anything else that stands where Write puts its own files would stop every write, or redirect
// it. A folder is set aside, so that nothing in it is lost; anything else is removed.
void ClearForFile(const Path& path, bool keepRegularFile)
{
    std::error_code ignored;
    const auto type = std::filesystem::symlink_status(path, ignored).type();
    if (type == std::filesystem::file_type::directory) {
        Log::Warning("A folder stood at {} and was set aside", path.filename().string());
        SetAside(path);
    } else if (type != std::filesystem::file_type::not_found &&
               !(keepRegularFile && type == std::filesystem::file_type::regular))
        unlink(path.c_str());
}

}  // namespace

std::optional<std::string> ReadFile(const Path& path)
{
    const Descriptor file(path, O_RDONLY);
    if (file.number < 0)
        return std::nullopt;
    std::string text;
    char buffer[16384];
    while (const ssize_t count = read(file.number, buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR)
            return std::nullopt;
        text.append(buffer, std::max<ssize_t>(count, 0));
    }
    return text;
}

Files::Files(Path folder) : dataDir(std::filesystem::absolute(folder))
{
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    lock = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open the data folder " + dataDir.string());
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        throw std::runtime_error("another copy of the game is using the data folder " + dataDir.string());
    }
}

Files::~Files()
{
    close(lock);
}

bool Files::Load(const Path& path, const std::function<void(const std::string&)>& parse) const
{
    for (const Path& candidate : {dataDir / path, WithSuffix(dataDir / path, ".bak")}) {
        if (!Exists(candidate))
            continue;
        try {
            const auto text = ReadFile(candidate);
            if (!text)
                throw std::system_error(errno, std::generic_category());
            parse(*text);
            return true;
        } catch (const std::exception& error) {
            Log::Error("{} is damaged and was set aside: {}", candidate.filename().string(), error.what());
            SetAside(candidate);
        }
    }
    return false;
}

void Files::Remove(const Path& path) const
{
    if (stopped)
        return;
    unlink(WithSuffix(dataDir / path, ".bak").c_str());
    unlink((dataDir / path).c_str());
}

bool Files::Stops(Step step, const Path& path) const
{
    return stopped || (stop && (stopped = stop(step, path)));
}

bool Files::Write(const Path& path, std::string_view text, bool keepBackup) const
{
    // A stopped run leaves the folder exactly as it was at that point, so the write reports nothing.
    bool halted = false;
    const auto allowed = [&](Step step) {
        const bool durable = step != Step::Create && step != Step::Write;
        if ((halted = durable ? Stops(step, path) : stopped.load()))
            return false;
        return !fault || (errno = fault(step)) == 0;
    };
    if (stopped)
        return true;
    const Path temporary = WithSuffix(path, ".tmp");
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);

    const auto writeTemporary = [&] {
        ClearForFile(temporary, false);
        const Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        return file.number >= 0 && allowed(Step::Write) && WriteAll(file.number, text) && allowed(Step::Sync) &&
               fsync(file.number) == 0;
    };
    // Between the two renames only the previous version exists, and Load falls back to exactly that.
    const Path backup = WithSuffix(path, ".bak");
    const bool needsBackup = keepBackup && Exists(path);
    if (needsBackup)
        ClearForFile(backup, true);
    bool movedAway = false;
    const bool done = allowed(Step::Create) && writeTemporary() &&
                      (!needsBackup || (movedAway = allowed(Step::Backup) && !rename(path.c_str(), backup.c_str()))) &&
                      allowed(Step::Rename) && rename(temporary.c_str(), path.c_str()) == 0;
    if (halted)
        return true;
    if (!done) {
        Log::Error("Cannot write {}: {}", path.filename().string(), std::generic_category().message(errno));
        if (movedAway)
            rename(backup.c_str(), path.c_str());
        unlink(temporary.c_str());
        if (keepBackup)
            saveFailed.Raise(path);
        return false;
    }

    // The new name reaches the disk only with its folder: a power cut before this keeps the old version, or
    // between the renames leaves only the previous one, which Load falls back to.
    if (Stops(Step::SyncFolder, path))
        return true;
    const Descriptor folder(path.parent_path(), O_RDONLY | O_DIRECTORY);
    fsync(folder.number);
    return true;
}

}  // namespace varnock
