/*
 * Brings the game up in a fixed order: resources and scenes are registered first, because "Login"
 * is loaded by its registered name, then one group of services starts before that scene and
 * another after it.
 */
#include "app/Game.h"

#include "core/startup/LoginManager.h"
#include "engine/runtime/Scenes.h"
#include "meta/runtime/DayManager.h"
#include "meta/runtime/GameSave.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/startup/CoreInitializer.h"

namespace varnock::app {

namespace {

void BeforeFirstScene()
{
    sdk::CoreInitializer::BeforeFirstScene();
    meta::GameSave::Instance();
    meta::DayManager::Instance();
    meta::MetaServices::Instance();
}

void AfterFirstScene()
{
    sdk::CoreInitializer::AfterFirstScene();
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
