#pragma once

#include "engine/runtime/Object.h"

#include <map>

namespace varnock::sdk {

// What a pool makes its objects from. Templates of one name share one pool.
struct PoolTemplate {
    std::string name;
    Builder build;
};

// Reuses short-lived objects such as impacts. A pool has no limit; it is an object of the active scene and ends with
// it. A spawned object is activated and a released one deactivated, so its components restart in OnEnabled.
class PelkPool : public Service<PelkPool> {
public:
    static Object& Spawn(const PoolTemplate& prefab, Vec3 position = {}, Quat rotation = {});
    static Object& Spawn(const PoolTemplate& prefab, Vec3 position, Quat rotation, Object& parent);
    // Ignores an object that is gone, is free already, came from no pool or has outlived its pool.
    static void Release(Ref<Object> object);

private:
    class PoolManager;
    struct Pooled;

    PoolManager& PoolOf(const PoolTemplate& prefab);

    std::map<std::string, Ref<PoolManager>> pools;
};

// Plays the particle effect on or below its object at each spawn, and releases the object when the effect stops.
class PoolableParticle : public Component {
    void OnCreated() override;
};

}  // namespace varnock::sdk
