#pragma once

#include "engine/runtime/Async.h"
#include "engine/runtime/Object.h"

#include <map>

namespace varnock {

// Templates by resource path: screens, reward views, effects. The app lists them.
class Resources : public Service<Resources> {
public:
    static void Register(std::string path, Builder build);
    static bool Exists(std::string_view path);
    // Builds a copy, named after its path, as the parent's last child. An unknown path logs an error and gives no
    // object.
    static Ref<Object> Instantiate(std::string_view path, Object& parent);

private:
    std::map<std::string, Builder, std::less<>> builders;
};

// A scene is a named object at the top of the tree. Any number are loaded at once.
class Scenes : public Service<Scenes> {
public:
    Scenes();

    static void Register(std::string name, Builder build);

    // The operation completes a few frames later, after the scene's components have had their first run.
    // A scene that is unknown or fails to build logs an error, and the operation completes all the same.
    static Operation Load(std::string name);
    static Operation Load(std::string name, Builder build);
    static Operation Unload(std::string name);
    static void LoadNow(const std::string& name);

    // Empty when it is not loaded.
    static Ref<Object> Loaded(std::string_view name);
    // Where new objects of no other parent belong: the chosen scene while it is loaded, else the first one.
    static Object& Active();
    static void SetActive(std::string_view name);
    // The parent of objects that outlive every scene.
    static Object& Persistent() { return *Instance().persistent; }

    // Searches in all loaded scenes.
    static Object& Root();
    static Ref<Object> WithTag(std::string_view tag);
    template <class T>
    static Ref<T> First(Search search = Search::ActiveOnly)
    {
        return Root().GetInChildren<T>(search);
    }
    template <class T>
    static std::vector<Ref<T>> All(Search search = Search::ActiveOnly)
    {
        return Root().GetAllInChildren<T>(search);
    }

    // With the scene's name.
    Signal<const std::string&> onLoaded;
    Signal<const std::string&> onUnloaded;

private:
    Routine RunLoad(std::string name, Builder build, Operation operation);
    Routine RunUnload(Ref<Object> scene, Operation operation);
    void Build(const std::string& name, const Builder& build);

    std::map<std::string, Builder, std::less<>> builders;
    Ref<Object> persistent;
    Ref<Object> active;
};

}  // namespace varnock
