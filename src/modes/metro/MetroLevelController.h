#pragma once

#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"
#include "modes/metro/MetroTrain.h"

namespace varnock::combat {
class LevelController;
class LevelStep;
}  // namespace varnock::combat

namespace varnock::modes {

// Assembles the current metro level while it loads: as many wagons as it asks for, and in each the steps that are
// drawn from the train's pools.
class MetroLevelController : public Component {
public:
    static void Build(Object& root);

private:
    Routine Assemble();
    void AddSign();
    // Returns the number of enemies placed.
    int CreateSteps(const Object& wagon, const MetroLevelWagonConfig& config, const Object* previousWagon, bool isLast);
    void BuildStep(Object& root, const Object& wagon, const MetroWagonStep& layout, const Object* previousWagon);

    Ref<combat::LevelController> level;
};

// Darkens the rim of the screen in metro levels, and switches itself off in all others.
class MetroVignette : public Component {
public:
    static void Build(Object& root);

private:
    void OnEnabled() override;
};

}  // namespace varnock::modes
