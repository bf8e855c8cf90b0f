#pragma once

#include "combat/levels/LevelFile.h"

namespace varnock::combat {

// Makes every file of content/levels/ a resource, under the file's name.
void RegisterLevels();

// Builds a level into the chapter scene that is loaded. Throws a json::Error when it does not fit that scene.
void BuildLevel(Object& root, const LevelFile& file);

}  // namespace varnock::combat
