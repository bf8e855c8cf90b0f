/*
 * Turns scene files into live scenes. A loader is registered per file, and running it loads the
 * file, puts up the scenery with its colliders, then hangs the areas' particle effects below the
 * environment's object. The scene component owns the loaded file, and on its creation hands the
 * file's lighting to the renderer, where EnvironmentController changes it for the level.
 */
#include "combat/levels/ChapterScene.h"

#include "combat/Layers.h"
#include "combat/levels/EnvironmentController.h"
#include "engine/base/Content.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Scenes.h"

namespace varnock::combat {
namespace {

void AddEffects(Object& root, const SceneArea& area, EnvironmentController& environment)
{
    // An emitter that names no environment stays active in all of them. AddToEnable switches the
    // others off until theirs is chosen.
    for (const SceneArea::Emitter& emitter : area.effects) {
        Object& object = root.AddChild(emitter.effect).SetPosition(area.ToWorld(emitter.at));
        object.SetLocalScale(emitter.scale).Add<particles::Effect>(emitter.effect);
        if (emitter.in)
            environment.AddToEnable(*emitter.in, object);
    }
}

}  // namespace

void ChapterScene::RegisterAll()
{
    // The id is captured by value, because the loader runs long after this loop's path is gone.
    for (const Path path : Content::List("scenes"))
        Scenes::Register(path.stem(), [id = path.stem().string()](Object& root) { Build(root, id); });
}

ChapterScene& ChapterScene::Build(Object& root, std::string_view id)
{
    auto file = Content::Load<SceneFile>(fmt::format("scenes/{}.json", id));
    json::Require(file.has_value(), fmt::format("the scene {} cannot be read", id));
    // The file is moved into the component, so everything below reads scene.file and not the
    // emptied local.
    auto& scene = root.Add<ChapterScene>(std::move(*file));
    AddScenery(root.AddChild("Scenery"), std::make_shared<render::Model>(scene.file.Scenery().Build()));

    // Has to come before AddEffects, whose calls to AddToEnable look up the entries that this
    // Build loads.
    EnvironmentController& environment = EnvironmentController::Build(root);
    for (const auto& [name, area] : scene.file.areas)
        AddEffects(environment.GetObject(), area, environment);
    return scene;
}

void ChapterScene::OnCreated()
{
    BecomeInstance();
    render::Renderer::Instance().lighting = file.lighting;
}

void ChapterScene::OnDestroyed()
{
    render::Renderer::Instance().lighting = {};
}

void AddScenery(Object& object, std::shared_ptr<const render::Model> model)
{
    object.tag = Tag::Terrain;
    for (const render::Model::Solid& solid : model->solids)
        object.Add<physics::Collider>(physics::Shape::Box(solid.size, solid.center, solid.rotation),
                                      physics::ColliderKind::Fixed);
    // Moved last, since the loop above still reads the model's solids.
    object.Add<render::ModelRenderer>().SetModel(std::move(model));
}

}  // namespace varnock::combat
