#pragma once

#include "engine/base/Service.h"

namespace varnock {

// How the "n0" pattern writes amounts for the player. Nothing that is stored or sent depends on it.
struct NumberCulture : Service<NumberCulture> {
    char groupSeparator = ',';
};

}  // namespace varnock
