#include "engine/runtime/Scenes.h"
#include "app/Game.h"

namespace varnock::app {

namespace {

// Stays loaded for the whole run.
void BuildLogin(Object&) {}

}  // namespace

void RegisterScenes()
{
    Scenes::Register("Login", BuildLogin);
}

}  // namespace varnock::app
