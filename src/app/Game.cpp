#include "app/Game.h"

#include "core/startup/LoginManager.h"
#include "engine/runtime/Scenes.h"
#include "meta/runtime/DayManager.h"
#include "meta/runtime/GameSave.h"
#include "meta/runtime/MetaServices.h"

namespace varnock::app {

namespace {

void BeforeFirstScene()
{
    meta::GameSave::Instance();
    meta::DayManager::Instance();
    meta::MetaServices::Instance();
}

void AfterFirstScene()
{
    meta::MetaServices::Init();
    core::LoginManager::Instance().Begin();
}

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
