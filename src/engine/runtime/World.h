#pragma once

#include "engine/runtime/Object.h"

namespace varnock {

// Owns the tree of all objects and calls their components. The game uses Scenes and Object instead.
class World : public Service<World> {
public:
    World();

    // Its children are the scenes.
    Object& Root() { return *root; }
    // Changes whenever an object or a component is added, moved in the tree, switched or destroyed.
    std::uint64_t TreeVersion() const { return treeVersion; }

private:
    friend class Component;
    friend class Engine;
    friend class Object;

    void Enlist(Component& component);
    void StartNewcomers();
    void FixedUpdate() { Tick(Component::FixedUpdate, &Component::OnFixedUpdate); }
    void Update() { Tick(Component::Update, &Component::OnUpdate); }
    void LateUpdate() { Tick(Component::LateUpdate, &Component::OnLateUpdate); }
    void Tick(Component::Tick tick, void (Component::*callback)());
    void DestroyDoomed();
    void FreeDestroyed();
    // Ends every object without telling its components.
    void Abandon();

    std::unique_ptr<Object> root;
    std::uint64_t treeVersion = 0;
    std::vector<Ref<Component>> uncreated;
    std::vector<Ref<Component>> awaitingFirstRun;
    std::vector<Component*> ticking[Component::TickCount];
    std::vector<std::pair<Ref<Object>, double>> doomed;  // with the game time at which each goes
    std::vector<std::unique_ptr<Owner>> destroyed;
};

}  // namespace varnock
