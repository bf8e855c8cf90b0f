#include "app/Game.h"
#include "engine/runtime/Scenes.h"

namespace varnock::app {

void RegisterResources()
{
    // Core

    // Combat

    // Menus

    // Economy

    // Side modes

    // Live events

    // Meta features
}

}  // namespace varnock::app
