#pragma once

#include "engine/base/Random.h"

#include <mutex>
#include <string>

namespace varnock::sdk {

// Who the player is to the publisher's services: one random id for each installation, and nothing about the device.
class Identifiers : public Service<Identifiers> {
public:
    Identifiers();

    // Reads the installation's id, or makes it. Until then it is empty.
    static void Initialize();
    static const std::string& DedoVuzedId() { return Instance().installId; }
    static const std::string& GetUserId() { return DedoVuzedId(); }
    static bool IsNewInstall() { return Instance().isNewInstall; }

    // A random GUID in its 36-character form. It draws nothing from the game's Random, and any thread may ask.
    static std::string NewGuid();

private:
    std::mutex mutex;
    RandomStream stream;
    std::string installId;
    bool isNewInstall = false;
};

}  // namespace varnock::sdk
