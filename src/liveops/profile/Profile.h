#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Shared.h"

#include <string>

namespace varnock::liveops {

// How the player appears among the racers. It is saved only as part of a race.
struct Profile : Service<Profile> {
    static constexpr int AvatarCount = 12;
    static std::string AvatarSprite(int id) { return "avatars/" + std::to_string(id); }

    SharedVariable<std::string> playerName;
    SharedVariable<int> playerAvatarID;
};

}  // namespace varnock::liveops
