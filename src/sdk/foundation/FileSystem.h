#pragma once

#include "engine/base/Files.h"
#include "sdk/logging/Logger.h"

namespace varnock::sdk {

// Cache and Persistent are the SDK's own folders inside the data folder. StreamingAssets is content/, which is
// read-only and for the main thread; the others may be used from any thread.
enum class TargetDirectory { None, Cache, Persistent, StreamingAssets };

enum class FileOperationError { Other, NoDiskSpace, SharingViolation, FileNotFound };

constexpr auto EnumNames(FileOperationError)
{
    return std::array{"Other", "NoDiskSpace", "SharingViolation", "FileNotFound"};
}

class FileOperationException : public std::runtime_error {
public:
    FileOperationException(Path filePath, FileOperationError error, std::string_view reason);

    Path filePath;
    FileOperationError error;
};

// The SDK's files. Reading and writing throw a FileOperationException.
class FileSystem : public Service<FileSystem> {
public:
    bool FileExists(const Path& path, TargetDirectory directory) const;
    // The files directly inside a folder that have the extension, as paths relative to the same root, sorted.
    std::vector<Path> EnumerateFiles(const Path& folder, TargetDirectory directory, std::string_view extension) const;

    // Only a plain file of at most `largest` bytes is read; anything else is refused unread, and below the data folder
    // set aside as damaged.
    std::string ReadTextFile(const Path& path, TargetDirectory directory, std::size_t largest = LargestReadFile) const;
    std::optional<std::string> TryReadTextFile(const Path& path, TargetDirectory directory,
                                               std::size_t largest = LargestReadFile) const;
    // Always in two steps, so that a failure leaves the old file whole. Contents longer than `largest`, the most that
    // the file is read with, are not written.
    void WriteTextFile(const Path& path, TargetDirectory directory, std::string_view contents,
                       std::size_t largest = SIZE_MAX) const;
    bool DeleteFile(const Path& path, TargetDirectory directory) const;

    // Empty for a file that StreamingAssets does not hold.
    Path FullPath(const Path& path, TargetDirectory directory) const;

private:
    const Files& files = Files::Instance();
    Logger logger = LoggerFactory::Create("Pelk.Sdk.Foundation.DefaultFileSystem");
};

}  // namespace varnock::sdk
