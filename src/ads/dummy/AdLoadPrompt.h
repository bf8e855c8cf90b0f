#pragma once

#include "engine/runtime/Async.h"
#include "engine/ui/Ui.h"

namespace varnock::ads {

// A card with a bar, on which a tester lets a simulated load run, skips it, lengthens it or makes it fail.
class AdLoadPrompt : public Component {
public:
    // The result is true for a load that succeeded.
    Promise<bool> Run(const std::string& adUnitId, const std::string& adName, float seconds);
    bool IsCompleted() const { return outcome.IsDone(); }

private:
    void OnUpdate() override;

    float loadTime = 0;
    float elapsedTime = 0;
    Promise<bool> outcome;
    Ref<ui::Box> progressBar;
};

// Stacks the running prompts, and exists only while there are any.
class LoadAdPromptContainer : public Component, public SceneInstance<LoadAdPromptContainer> {
public:
    static Promise<bool> Show(const std::string& adUnitId, const std::string& adName, float seconds);

private:
    void OnCreated() override;
    void OnLateUpdate() override;
    Routine FollowSafeArea();

    Ref<ui::Rect> promptContainer;
};

}  // namespace varnock::ads
