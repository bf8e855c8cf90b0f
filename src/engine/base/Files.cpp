#include "engine/base/Files.h"

#include "engine/base/Log.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace varnock {

namespace {

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Path& path, int flags) : number(open(path.c_str(), flags | O_CLOEXEC, 0600)) {}
    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(number, other.number);
        return *this;
    }
    ~Descriptor()
    {
        if (number >= 0)
            close(number);
    }

    int number = -1;
};

std::string WithSuffix(const Path& name, std::string_view suffix)
{
    return name.string() + std::string(suffix);
}

// A name in a folder, opened for reading without following a link unless asked; O_DIRECTORY among the flags asks for
// a folder. Nothing waits to open: a pipe opens at once, with no writer, and a terminal does not become the game's.
Descriptor OpenAt(int folder, const std::string& name, int flags = 0, bool followLink = false)
{
    flags |= O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    return Descriptor(openat(folder, name.c_str(), flags));
}

std::string_view KindOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR: return "a folder";
    case S_IFIFO: return "a pipe";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    case S_IFLNK: return "a link";
    default: return "not a plain file";
    }
}

// The whole text of the file open at `file`, read only when fstat finds a plain file of at most `largest` bytes;
// otherwise nothing, and `refusal` says why. Every reader of a file comes here, so that a pipe, a device or a file
// far longer than its kind costs neither a wait nor memory. At most one byte past `largest` is read, for a file that
// grows meanwhile.
std::optional<std::string> ReadChecked(int file, std::size_t largest, std::string& refusal)
{
    struct stat found{};
    if (fstat(file, &found) != 0) {
        refusal = std::generic_category().message(errno);
        return std::nullopt;
    }
    if (!S_ISREG(found.st_mode)) {
        refusal = fmt::format("it is {}, not a plain file", KindOf(found.st_mode));
        return std::nullopt;
    }
    const auto tooLong = [&](std::uintmax_t size) {
        refusal = fmt::format("it is {} bytes long, more than the {} that it is read with", size, largest);
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(found.st_size) > largest)
        return tooLong(static_cast<std::uintmax_t>(found.st_size));
    std::string text;
    text.reserve(static_cast<std::size_t>(found.st_size));
    char buffer[16384];
    while (true) {
        const std::size_t wanted = text.size() < largest ? std::min(sizeof buffer, largest - text.size()) : 1;
        const ssize_t count = read(file, buffer, wanted);
        if (count == 0)
            return text;
        if (count < 0 && errno != EINTR) {
            refusal = std::generic_category().message(errno);
            return std::nullopt;
        }
        text.append(buffer, std::max<ssize_t>(count, 0));
        if (text.size() > largest)
            return tooLong(text.size());
    }
}

// What stands at a name in a folder, without following a link.
std::optional<mode_t> TypeAt(int folder, const std::string& name)
{
    struct stat found{};
    if (fstatat(folder, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return found.st_mode & S_IFMT;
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

// Renamed to "<name>.damaged", or the first of "<name>.damaged2" and on that is free, so that nothing is lost.
void SetAsideAt(int folder, const std::string& name)
{
    std::string aside = WithSuffix(name, ".damaged");
    for (int n = 2; TypeAt(folder, aside); ++n)
        aside = WithSuffix(name, fmt::format(".damaged{}", n));
    renameat(folder, name.c_str(), folder, aside.c_str());
}

// A folder, a link or anything else that stands where Write puts its own files would stop every write, or redirect
// it. A folder or a link is set aside, so that nothing in it or behind it is lost; anything else is removed.
void ClearForFile(int folder, const std::string& name, bool keepRegularFile)
{
    const auto type = TypeAt(folder, name);
    if (type == S_IFDIR || type == S_IFLNK) {
        Log::Warning("A {} stood at {} and was set aside", type == S_IFDIR ? "folder" : "link", name);
        SetAsideAt(folder, name);
    } else if (type && !(keepRegularFile && type == S_IFREG)) {
        unlinkat(folder, name.c_str(), 0);
    }
}

// A listing of its own, which closes a copy of the folder's descriptor.
DIR* Listing(int folder)
{
    const int copy = folder < 0 ? -1 : dup(folder);
    DIR* listing = copy < 0 ? nullptr : fdopendir(copy);
    if (!listing && copy >= 0)
        close(copy);
    return listing;
}

void RemoveInside(int folder)
{
    DIR* listing = Listing(folder);
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (TypeAt(folder, name) == S_IFDIR) {
            const Descriptor inside = OpenAt(folder, name, O_DIRECTORY);
            RemoveInside(inside.number);
            unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(folder, name.c_str(), 0);
        }
    }
    closedir(listing);
}

}  // namespace

std::optional<std::string> ReadFile(const Path& path, std::size_t largest)
{
    const Descriptor file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    std::string refusal =
        file.number < 0 && errno != ENOENT && errno != ENOTDIR ? std::generic_category().message(errno) : std::string();
    std::optional<std::string> text = file.number < 0 ? std::nullopt : ReadChecked(file.number, largest, refusal);
    if (!refusal.empty())
        Log::Error("{} was not read: {}", path.string(), refusal);
    return text;
}

// A file's folder, opened one part at a time from the data folder, none of them through a link, and the file's name
// in it. Outside the data folder the path is taken as it stands, and a link at its end is followed too.
struct Files::Place {
    Descriptor folder;
    std::string name;
    bool isInside = true;

    explicit operator bool() const { return folder.number >= 0 && !name.empty(); }

    Descriptor OpenFile(const std::string& at) const { return OpenAt(folder.number, at, 0, !isInside); }
};

Files::Files(Path folder) : dataDir(std::filesystem::absolute(folder).lexically_normal())
{
    if (!dataDir.has_filename())
        dataDir = dataDir.parent_path();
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

Files::Place Files::Locate(const Path& path, bool create) const
{
    const Path whole = (dataDir / path).lexically_normal();
    const Path relative = whole.lexically_relative(dataDir);
    if (relative.empty() || *relative.begin() == "..") {
        std::error_code ignored;
        if (create)
            std::filesystem::create_directories(whole.parent_path(), ignored);
        return {Descriptor(whole.parent_path(), O_RDONLY | O_DIRECTORY), whole.filename(), false};
    }

    Descriptor folder(fcntl(lock, F_DUPFD_CLOEXEC, 0));
    const Path parent = relative.parent_path();
    for (const Path& part : parent) {
        const std::string name = part.string();
        const auto enter = [&] { return OpenAt(folder.number, name, O_DIRECTORY); };
        Descriptor inside = enter();
        if (inside.number < 0 && create) {
            // A link would lead the write out of the data folder, and a file stops it: either is set aside.
            if (const auto type = TypeAt(folder.number, name); type && type != S_IFDIR) {
                Log::Warning("A {} stood at {} and was set aside", type == S_IFLNK ? "link" : "file",
                             (relative.parent_path() / part).lexically_normal().string());
                SetAsideAt(folder.number, name);
            }
            mkdirat(folder.number, name.c_str(), 0700);
            inside = enter();
        }
        if (inside.number < 0)
            return {};
        folder = std::move(inside);
    }
    // The data folder itself has a place but is no file.
    return {std::move(folder), relative.filename() == "." ? "" : relative.filename().string()};
}

std::optional<std::string> Files::Read(const Path& path, std::size_t largest) const
{
    const Place place = Locate(path, false);
    if (!place)
        return std::nullopt;
    // A link below the folder, or a file that cannot be opened, is found as nothing, as before any write.
    const Descriptor file = place.OpenFile(place.name);
    if (file.number < 0)
        return std::nullopt;
    std::string refusal;
    auto text = ReadChecked(file.number, largest, refusal);
    if (!text && place.isInside) {
        Log::Error("{} was set aside unread: {}", place.name, refusal);
        if (!stopped)
            SetAsideAt(place.folder.number, place.name);
    } else if (!text) {
        Log::Error("{} was not read: {}", path.string(), refusal);
    }
    return text;
}

bool Files::Exists(const Path& path) const
{
    const Place place = Locate(path, false);
    return place && TypeAt(place.folder.number, place.name) == S_IFREG;
}

std::vector<std::string> Files::List(const Path& folder) const
{
    std::vector<std::string> names;
    const Place place = Locate(folder / "", false);  // the folder's own place, with no name
    DIR* listing = Listing(place.folder.number);
    if (!listing)
        return names;
    while (const dirent* entry = readdir(listing))
        if (TypeAt(place.folder.number, entry->d_name) == S_IFREG)
            names.emplace_back(entry->d_name);
    closedir(listing);
    std::ranges::sort(names);
    return names;
}

bool Files::Load(const Path& path, const std::function<void(const std::string&)>& parse, std::size_t largest) const
{
    const Place place = Locate(path, false);
    if (!place)
        return false;
    for (const std::string& candidate : {place.name, WithSuffix(place.name, ".bak")}) {
        if (!TypeAt(place.folder.number, candidate))
            continue;
        try {
            const Descriptor file = place.OpenFile(candidate);
            if (file.number < 0)
                throw std::system_error(errno, std::generic_category());
            std::string refusal;
            const auto text = ReadChecked(file.number, largest, refusal);
            if (!text)
                throw std::runtime_error(refusal);
            parse(*text);
            return true;
        } catch (const std::exception& error) {
            if (!place.isInside) {
                Log::Error("{} was not read: {}", (path.parent_path() / candidate).string(), error.what());
                continue;
            }
            Log::Error("{} is damaged and was set aside: {}", candidate, error.what());
            if (!stopped)
                SetAsideAt(place.folder.number, candidate);
        }
    }
    return false;
}

void Files::RemoveWithBackup(const Path& path) const
{
    const Place place = Locate(path, false);
    if (stopped || !place)
        return;
    unlinkat(place.folder.number, WithSuffix(place.name, ".bak").c_str(), 0);
    unlinkat(place.folder.number, place.name.c_str(), 0);
}

bool Files::RemoveFile(const Path& path) const
{
    const Place place = Locate(path, false);
    return !stopped && place && unlinkat(place.folder.number, place.name.c_str(), 0) == 0;
}

void Files::RemoveFolder(const Path& path) const
{
    const Place place = Locate(path, false);
    if (stopped || !place || TypeAt(place.folder.number, place.name) != S_IFDIR)
        return;
    const Descriptor inside = OpenAt(place.folder.number, place.name, O_DIRECTORY);
    if (inside.number >= 0)
        RemoveInside(inside.number);
    unlinkat(place.folder.number, place.name.c_str(), AT_REMOVEDIR);
}

bool Files::Stops(Step step, const Path& path) const
{
    return stopped || (stop && (stopped = stop(step, path)));
}

bool Files::Write(const Path& path, std::string_view text, bool keepBackup, std::size_t largest) const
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
    if (text.size() > largest) {
        Log::Error("Cannot write {}: its {} bytes are more than the {} that it is read with", path.filename().string(),
                   text.size(), largest);
        if (keepBackup)
            saveFailed.Raise(path);
        return false;
    }
    const Place place = Locate(path, true);
    const int folder = place.folder.number;
    const std::string temporary = WithSuffix(place.name, ".tmp");

    const auto writeTemporary = [&] {
        ClearForFile(folder, temporary, false);
        const Descriptor file(
            openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        return file.number >= 0 && allowed(Step::Write) && WriteAll(file.number, text) && allowed(Step::Sync) &&
               fsync(file.number) == 0;
    };
    // Between the two renames only the previous version exists, and Load falls back to exactly that.
    const std::string backup = WithSuffix(place.name, ".bak");
    bool needsBackup = false;
    if (place) {
        ClearForFile(folder, place.name, true);
        needsBackup = keepBackup && TypeAt(folder, place.name);
        if (needsBackup)
            ClearForFile(folder, backup, true);
    }
    bool movedAway = false;
    const bool done = place && allowed(Step::Create) && writeTemporary() &&
                      (!needsBackup || (movedAway = allowed(Step::Backup) &&
                                                    !renameat(folder, place.name.c_str(), folder, backup.c_str()))) &&
                      allowed(Step::Rename) && renameat(folder, temporary.c_str(), folder, place.name.c_str()) == 0;
    if (halted)
        return true;
    if (!done) {
        Log::Error("Cannot write {}: {}", path.filename().string(), std::generic_category().message(errno));
        if (movedAway)
            renameat(folder, backup.c_str(), folder, place.name.c_str());
        if (place)
            unlinkat(folder, temporary.c_str(), 0);
        if (keepBackup)
            saveFailed.Raise(path);
        return false;
    }

    // The new name reaches the disk only with its folder: a power cut before this keeps the old version, or
    // between the renames leaves only the previous one, which Load falls back to.
    if (Stops(Step::SyncFolder, path))
        return true;
    fsync(folder);
    return true;
}

}  // namespace varnock
