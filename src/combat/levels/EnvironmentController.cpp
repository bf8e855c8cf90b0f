/*
 * Lays one environment's changes over the lighting that the scene has set, and switches on the
 * objects that belong to it. Build loads the entries and creates their weather effects; with
 * AddToEnable other code can tie more objects to an entry. All of them wait inactive until the
 * routine started on the first run calls SetEffects with the environment of the current level.
 */
#include "combat/levels/EnvironmentController.h"

#include "combat/flow/ChapterManager.h"
#include "engine/base/Content.h"
#include "engine/base/Lists.h"
#include "engine/particles/Effect.h"
#include "engine/render/Renderer.h"

namespace varnock::combat {

void EnvironmentController::EnvironmentEffectData::Members(json::Fields& field)
{
    // Only the effect is required; a field left out keeps its default, which changes nothing. The
    // list toEnable is not read here, as it is filled at run time.
    field.Required("effect", effect)("weather", weather)("changeSkybox", changeSkybox)("skybox", skybox);
    field("changeLight", changeLight)("lightColor", lightColor)("lightIntensity", lightIntensity);
    field("changeFog", changeFog)("disableFog", disableFog)("fogColor", fogColor)("fogMode", fogMode);
    field("fogDensity", fogDensity)("fogStart", fogStart)("fogEnd", fogEnd);
}

EnvironmentController& EnvironmentController::Build(Object& scene)
{
    Object& root = scene.AddChild("Environment");
    auto& controller = root.Add<EnvironmentController>();
    controller.effectsData = Content::Get<std::vector<EnvironmentEffectData>>("campaign/environments.json");
    // AddToEnable appends to an entry's toEnable and never to effectsData, so this loop's
    // references stay valid.
    for (const EnvironmentEffectData& data : controller.effectsData)
        for (const std::string& name : data.weather)
            controller.AddToEnable(data.effect, root.AddChild(name).Add<particles::Effect>(name).GetObject());
    return controller;
}

void EnvironmentController::AddToEnable(EnvironmentEffect effect, Object& object)
{
    // Comes before the lookup, so an object whose environment has no entry stays hidden, with an
    // error in the log.
    object.SetActive(false);
    if (EnvironmentEffectData* data = Find(effect))
        data->toEnable.emplace_back(object);
}

void EnvironmentController::SetEffects(EnvironmentEffect effect)
{
    const EnvironmentEffectData* data = Find(effect);
    if (!data)
        return;
    // This only switches on: objects enabled by an earlier call stay active.
    for (const Ref<Object>& object : data->toEnable)
        object->SetActive(true);

    render::Lighting& lighting = render::Renderer::Instance().lighting;
    if (data->changeSkybox) {
        lighting.sky = data->skybox.sky;
        lighting.skyLight = data->skybox.skyLight;
        lighting.groundLight = data->skybox.groundLight;
    }
    if (data->changeLight) {
        lighting.sun.color = data->lightColor;
        lighting.sun.intensity = data->lightIntensity;
    }
    // The fog is replaced as a whole, so fields left out of the entry bring their defaults, not
    // the scene's values. Without changeFog, disableFog has no effect.
    if (data->changeFog)
        lighting.fog = {!data->disableFog, data->fogMode, data->fogColor,
                        data->fogStart,    data->fogEnd,  data->fogDensity};
}

Routine EnvironmentController::ApplyLevelsEnvironment()
{
    // The scene's own lighting must be in place first, as it would otherwise overwrite these
    // changes.
    co_await EndOfFrame();
    SetEffects(ChapterManager::Instance().CurrentLevelConfig().environment);
}

EnvironmentController::EnvironmentEffectData* EnvironmentController::Find(EnvironmentEffect effect)
{
    // The result points into effectsData and must not be kept across a change to that vector's
    // size.
    auto* data = FindIf(effectsData, [&](const EnvironmentEffectData& entry) { return entry.effect == effect; });
    if (!data)
        Log::Error("The environment {} has no entry", ToName(effect));
    return data;
}

}  // namespace varnock::combat
