#pragma once

#include "engine/runtime/Async.h"

#include <string>

namespace varnock::platform {

// A question that on a phone the system would ask, on a card above every screen of the game.
struct SystemSheet {
    enum class Choice { Confirm, Alternative, Dismiss };
    struct Button {
        std::string name;
        std::string labelKey;
    };

    std::string name;  // of its object
    std::string titleKey;
    std::string heading;
    std::string detail;  // left out when empty
    std::string noteKey;
    Button confirm;
    Button alternative;
    Button dismiss;
    bool dimsGame = true;  // touches never reach the game either way
};

// The sheet goes as soon as a button is pressed.
Promise<SystemSheet::Choice> ShowSystemSheet(const SystemSheet& sheet);

}  // namespace varnock::platform
