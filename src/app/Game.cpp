#include "app/Game.h"

#include "engine/runtime/Scenes.h"

namespace varnock::app {

namespace {

void BeforeFirstScene() {}

void AfterFirstScene() {}

}  // namespace

void StartGame()
{
    RegisterResources();
    RegisterScenes();
    BeforeFirstScene();
    Scenes::LoadNow("Login");
    AfterFirstScene();
}

}  // namespace varnock::app
