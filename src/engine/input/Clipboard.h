#pragma once

#include "engine/base/Service.h"

#include <string>

namespace varnock::input {

// Text that the user copies and pastes: the system's while a window is open, else one kept by the game for the run.
class Clipboard : public Service<Clipboard> {
public:
    // Empty when it holds no text.
    static std::string GetText();
    static void SetText(const std::string& text);

private:
    std::string text;
};

}  // namespace varnock::input
