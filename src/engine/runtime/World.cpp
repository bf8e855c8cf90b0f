/*
 * Moves components from creation through their first run into the tick lists, and takes destroyed
 * objects out again. Tick starts newcomers before it calls anyone, and removal waits for
 * FreeDestroyed, so the lists do not shrink during a tick.
 */
#include "engine/runtime/World.h"

#include "engine/runtime/Time.h"

namespace varnock {

World::World() : root(new Object) {}

void World::Enlist(Component& component)
{
    if (!component.hasRun) {
        awaitingFirstRun.emplace_back(component);
        return;
    }
    for (int tick = 0; tick < Component::TickCount; ++tick)
        if (!component.declined[tick] && !std::exchange(component.listed[tick], true))
            ticking[tick].push_back(&component);
}

void World::StartNewcomers()
{
    // Waking or first runs may add more newcomers, so this repeats until both lists are empty.
    while (!uncreated.empty() || !awaitingFirstRun.empty()) {
        for (const auto& component : std::exchange(uncreated, {}))
            if (component && !component->created)
                component->object->Wake();
        for (const auto& component : std::exchange(awaitingFirstRun, {})) {
            // A component queued twice gets one first run. One that is not running leaves the
            // queue with hasRun unset.
            if (!component || !component->running || std::exchange(component->hasRun, true))
                continue;
            Enlist(*component);
            component->Call(&Component::OnFirstRun);
        }
    }
}

void World::Tick(Component::Tick tick, void (Component::*callback)())
{
    StartNewcomers();
    auto& list = ticking[tick];
    // Components added during the pass wait for the next one.
    for (std::size_t i = 0, count = list.size(); i < count; ++i)
        if (list[i]->running)
            list[i]->Call(callback);
}

void World::DestroyDoomed()
{
    // The entry is copied because destroying an object may grow the list.
    for (std::size_t i = 0; i < doomed.size(); ++i)
        if (const auto [object, time] = doomed[i]; object && time <= Time::Now())
            object->DestroyNow();
    std::erase_if(doomed, [](const auto& entry) { return !entry.first; });
}

void World::FreeDestroyed()
{
    for (int tick = 0; tick < Component::TickCount; ++tick)
        std::erase_if(ticking[tick], [tick](Component* component) {
            // Clearing listed lets Enlist add the component again later.
            return !(component->listed[tick] = component->running && !component->declined[tick]);
        });
    // Freeing objects may doom others, which land in the fresh list.
    while (!destroyed.empty())
        std::exchange(destroyed, {}).clear();
}

void World::Abandon()
{
    root->EndLives();
    FreeDestroyed();
    root->children.clear();
}

}  // namespace varnock
