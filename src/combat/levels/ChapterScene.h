#pragma once

#include "combat/levels/SceneFile.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

// The place in which a level is played, made from content/scenes/ID.json: scenery, colliders, light and weather, and
// the named positions, covers and routes among which its levels pick.
class ChapterScene : public Component, public SceneInstance<ChapterScene> {
public:
    // Makes every scene that is installed known to Scenes under its id. Call it again after mounting a pack.
    static void RegisterAll();
    // Throws a json::Error when the file is missing or bad.
    static ChapterScene& Build(Object& root, std::string_view id);

    explicit ChapterScene(SceneFile file) : file(std::move(file)) {}

    const SceneFile file;

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

// Shows a model at the object, with a fixed collider for each of its solid parts.
void AddScenery(Object& object, std::shared_ptr<const render::Model> model);

}  // namespace varnock::combat
