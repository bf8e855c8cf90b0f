#pragma once

#include "drive/Script.h"

#include <gmock/gmock.h>

namespace varnock {

// The whole game under the driver, for tests that both play it and reach into it.
class PlayTest : public ::testing::Test, public Owner {
protected:
    void Play(std::initializer_list<std::string> commands)
    {
        for (const std::string& command : commands)
            script.Run(command);
    }
    // Remote values and seeds come before it.
    void OpenMenu() { Play({"seed player_data.currentLevelIndex 1", "until MainMenuPage", "wait 5"}); }

    drive::Driver driver{{.clock = DateTime::From(2025, 1, 8, 10)}};
    drive::Script script{driver, "."};
};

}  // namespace varnock
