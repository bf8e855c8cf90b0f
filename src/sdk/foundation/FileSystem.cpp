/*
 * Resolves a path against one of the SDK's roots and does the file work there. The root is chosen
 * in FullPath alone, which the other methods call. The engine's file layer reports failure by its
 * result, and the throwing methods look for the reason only afterwards, so a success pays nothing
 * for it.
 */
#include "sdk/foundation/FileSystem.h"

#include "engine/base/Content.h"

namespace varnock::sdk {

namespace fs = std::filesystem;

// The message is made before the path is moved from, because a base class is initialised ahead of
// the members.
FileOperationException::FileOperationException(Path path, FileOperationError error, std::string_view reason)
    : runtime_error(
          fmt::format("File operation at {} failed. Error: {}. Reason: {}", path.string(), ToName(error), reason)),
      filePath(std::move(path)),
      error(error)
{}

Path FileSystem::FullPath(const Path& path, TargetDirectory directory) const
{
    // For "a/b.json" Cache gives cache/Pelk/a/b.json and Persistent gives Pelk/a/b.json, both
    // below the data folder. None is resolved against the process's current directory.
    switch (directory) {
    case TargetDirectory::Cache: return files.DataDir() / "cache" / "Pelk" / path;
    case TargetDirectory::Persistent: return files.DataDir() / "Pelk" / path;
    case TargetDirectory::StreamingAssets: return Content::Locate(path.generic_string()).value_or(Path());
    case TargetDirectory::None: break;
    }
    return fs::absolute(path);
}

bool FileSystem::FileExists(const Path& path, TargetDirectory directory) const
{
    return files.Exists(FullPath(path, directory));
}

std::vector<Path> FileSystem::EnumerateFiles(const Path& folder, TargetDirectory directory,
                                             std::string_view extension) const
{
    std::vector<Path> found;
    for (const std::string& name : files.List(FullPath(folder, directory)))
        if (Path(name).extension() == extension)
            found.push_back(folder / name);
    return found;
}

std::string FileSystem::ReadTextFile(const Path& path, TargetDirectory directory, std::size_t largest) const
{
    if (auto text = TryReadTextFile(path, directory, largest))
        return std::move(*text);
    // Whatever still stands there, outside the data folder, is no file that could be read.
    std::error_code unknown;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and is reported as unreadable, not as missing.
    if (FileExists(path, directory) || fs::exists(fs::symlink_status(FullPath(path, directory), unknown)))
        throw FileOperationException(path, FileOperationError::Other, "it cannot be read");
    throw FileOperationException(path, FileOperationError::FileNotFound, "there is no such file");
}

std::optional<std::string> FileSystem::TryReadTextFile(const Path& path, TargetDirectory directory,
                                                       std::size_t largest) const
{
    logger.LogTrace("Reading text file from {}.", path.string());
    return files.Read(FullPath(path, directory), largest);
}

void FileSystem::WriteTextFile(const Path& path, TargetDirectory directory, std::string_view contents,
                               std::size_t largest) const
{
    logger.LogTrace("Writing text file to {}.", path.string());
    // This is a std::logic_error, so a handler for FileOperationException does not catch it.
    if (directory == TargetDirectory::StreamingAssets)
        throw std::logic_error("Cannot write to StreamingAssets directory outside of Editor!");
    if (files.Replace(FullPath(path, directory), contents, largest))
        return;
    // Tested before the disk space, since contents over the limit are refused however much room
    // there is.
    if (contents.size() > largest)
        throw FileOperationException(path, FileOperationError::Other, "it would be too large to be read again");
    std::error_code unknown;
    // If the space cannot be determined, available holds the largest possible number, so the error
    // becomes Other and not NoDiskSpace.
    const bool full = fs::space(files.DataDir(), unknown).available <= contents.size();
    throw FileOperationException(path, full ? FileOperationError::NoDiskSpace : FileOperationError::Other,
                                 "it cannot be written");
}

bool FileSystem::DeleteFile(const Path& path, TargetDirectory directory) const
{
    return directory != TargetDirectory::StreamingAssets && files.RemoveFile(FullPath(path, directory));
}

}  // namespace varnock::sdk
