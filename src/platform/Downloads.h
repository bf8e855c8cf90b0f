#pragma once

#include "engine/runtime/Async.h"

#include <map>
#include <string>

namespace varnock::platform {

// One fetch of a pack. Awaiting it waits until it has succeeded or failed; copies share it.
class Download : public Operation {
public:
    bool Succeeded() const { return IsDone() && error->empty(); }
    bool Failed() const { return IsDone() && !error->empty(); }
    const std::string& Error() const { return *error; }

private:
    friend class Downloads;

    std::shared_ptr<std::string> error = std::make_shared<std::string>();
};

// Content that is not installed with the game. The pack "name" is the folder content/packs/name/, laid out like
// content/ itself. Fetching copies it into the data folder, where it stays for later runs, and mounts it into Content.
class Downloads : public Service<Downloads> {
public:
    // In bytes; 0 when the pack is cached or unknown.
    static std::int64_t GetDownloadSize(const std::string& pack);
    // Fails when the pack is unknown, or is not cached and the device is offline. A cached pack is done at once.
    static Download Fetch(const std::string& pack);

private:
    struct Pack;

    Routine Run(Pack pack, Download download);
    Task<std::string> Transfer(Pack pack, Download download);

    std::map<std::string, Download> latest;
};

}  // namespace varnock::platform
