/*
 * Keeps builders by name and turns them into objects under the world's root. Scene loads and
 * unloads run as routines of the Scenes instance, spread over frames, and report through an
 * Operation; LoadNow goes straight to Build. Signals go out after the tree has changed.
 */
#include "engine/runtime/Scenes.h"

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/runtime/World.h"

namespace varnock {

void Resources::Register(std::string path, Builder build)
{
    // The path is copied because the message still needs it. A duplicate leaves the first builder
    // in place.
    if (!Instance().builders.emplace(path, std::move(build)).second)
        Log::Error("The resource \"{}\" is listed twice", path);
}

bool Resources::Exists(std::string_view path)
{
    return Instance().builders.contains(path);
}

Ref<Object> Resources::Instantiate(std::string_view path, Object& parent)
{
    if (const auto found = Instance().builders.find(path); found != Instance().builders.end())
        return parent.Spawn(found->first, found->second);
    Log::Error("There is no resource \"{}\"", path);
    return {};
}

Scenes::Scenes() : persistent(Root().AddChild("Persistent")) {}

void Scenes::Register(std::string name, Builder build)
{
    Instance().builders[std::move(name)] = std::move(build);
}

Operation Scenes::Load(std::string name)
{
    // An unknown name gives an empty Builder here, which Build reports.
    return Load(name, Instance().builders[name]);
}

Operation Scenes::Load(std::string name, Builder build)
{
    const Operation operation;
    Instance().Start(Instance().RunLoad(std::move(name), std::move(build), operation));
    return operation;
}

Operation Scenes::Unload(std::string name)
{
    const Operation operation;
    // The scene is looked up now, not a frame later. If none is found, the routine completes the
    // operation without raising onUnloaded.
    Instance().Start(Instance().RunUnload(Loaded(name), operation));
    return operation;
}

void Scenes::LoadNow(const std::string& name)
{
    Instance().Build(name, Instance().builders[name]);
}

Ref<Object> Scenes::Loaded(std::string_view name)
{
    const auto* found = FindIf(Root().Children(), [&](const auto& scene) { return scene->name == name; });
    return found ? found->get() : nullptr;
}

// With three children the fallback is min(1, 2), the first scene; with the persistent object alone
// it is min(1, 0), that object.
Object& Scenes::Active()
{
    // The persistent objects are child 0.
    return Instance().active ? *Instance().active : Root().Child(std::min(1, Root().ChildCount() - 1));
}

void Scenes::SetActive(std::string_view name)
{
    Instance().active = Loaded(name);
}

Object& Scenes::Root()
{
    return World::Instance().Root();
}

Ref<Object> Scenes::WithTag(std::string_view tag)
{
    return Root().FindWhere([&](const Object& each) { return each.tag == tag; });
}

Routine Scenes::RunLoad(std::string name, Builder build, Operation operation)
{
    // Started in frame 10, this builds in frame 12 and completes in frame 13.
    co_await NextFrame();
    operation.SetProgress(0.3f);
    co_await NextFrame();
    Build(name, build);
    operation.SetProgress(0.9f);
    co_await NextFrame();
    operation.Complete();
}

Routine Scenes::RunUnload(Ref<Object> scene, Operation operation)
{
    co_await NextFrame();
    if (scene) {
        // Copied first, because the listeners need the name after the object is destroyed.
        const std::string name = scene->name;
        scene->DestroyNow();
        onUnloaded.RaiseGuarded(name);
    }
    operation.Complete();
}

void Scenes::Build(const std::string& name, const Builder& build)
{
    if (!build)
        return Log::Error("There is no scene \"{}\"", name);
    if (Guarded("Building the scene " + name, [&] { Root().Spawn(name, build); }))
        onLoaded.RaiseGuarded(name);
}

}  // namespace varnock
