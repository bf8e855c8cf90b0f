#pragma once

namespace varnock::app {

// Starts Varnock in a running engine: lists its resources, runs the start-up hooks and loads the first scene.
void StartGame();

// The two halves of what the game can load by name. A test that needs screens but not the start-up calls them itself.
void RegisterResources();
void RegisterScenes();

}  // namespace varnock::app
