/*
 * Makes a uniquely named folder under the system's temporary path and removes it, contents
 * included, on destruction.
 */
#pragma once

#include "engine/base/Files.h"

#include <cstdlib>

namespace varnock {

// A new, empty folder that goes with this object.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "varnock-XXXXXX";
        // Replaces the X's in the string itself, so the pattern then holds the real name.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        // Keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const Path& GetPath() const { return path; }

private:
    Path path;
};

}  // namespace varnock
