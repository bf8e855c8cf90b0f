/*
 * Keeps a stack of inactive objects for each template name and hands them out again. Spawn takes
 * the most recently released one or builds one, then places and activates it; Release finds the
 * way back through the Pooled component added at building. PoolableParticle closes the circle by
 * releasing its object when the effect stops.
 */
#include "sdk/utility/PelkPool.h"

#include "engine/base/Lists.h"
#include "engine/particles/Effect.h"
#include "engine/runtime/Scenes.h"

namespace varnock::sdk {

class PelkPool::PoolManager : public Component {
public:
    std::vector<Ref<Object>> free;
};

struct PelkPool::Pooled : Component {
    Ref<PoolManager> pool;
};

Object& PelkPool::Spawn(const PoolTemplate& prefab, Vec3 position, Quat rotation)
{
    return Spawn(prefab, position, rotation, Instance().PoolOf(prefab).GetObject());
}

Object& PelkPool::Spawn(const PoolTemplate& prefab, Vec3 position, Quat rotation, Object& parent)
{
    PoolManager& pool = Instance().PoolOf(prefab);
    // A free object may have been destroyed meanwhile. Dead references are dropped from the back
    // until a live one is found.
    while (!pool.free.empty() && !pool.free.back())
        pool.free.pop_back();
    if (pool.free.empty()) {
        // Deactivated before it is built, so that its components do not start until the activation
        // below. The new object goes through the free list, and both cases share the code that
        // follows.
        pool.free.emplace_back(pool.GetObject().Spawn(prefab.name, [&](Object& root) {
            root.SetActive(false);
            prefab.build(root);
            root.Add<Pooled>().pool = pool;
        }));
    }

    Object& object = *pool.free.back();
    pool.free.pop_back();
    if (object.Parent() != &parent)
        object.SetParent(parent);
    // Activation comes last, so OnEnabled sees the final parent, position and rotation.
    object.SetPosition(position).SetRotation(rotation).SetActive(true);
    return object;
}

void PelkPool::Release(Ref<Object> object)
{
    const Ref<Pooled> pooled = object ? object->Get<Pooled>() : nullptr;
    // Putting an object in the list twice would give it to two spawns at once.
    if (!pooled || !pooled->pool || Contains(pooled->pool->free, object))
        return;
    // Listed before it is deactivated: if that stops an effect and calls Release again, the object
    // is found in the list and ignored.
    pooled->pool->free.push_back(object);
    object->SetActive(false);
    if (Object& home = pooled->pool->GetObject(); object->Parent() != &home)
        object->SetParent(home);
}

PelkPool::PoolManager& PelkPool::PoolOf(const PoolTemplate& prefab)
{
    Ref<PoolManager>& pool = pools[prefab.name];
    // True for a new name, whose reference is still null, and for a pool that ended with its
    // scene.
    if (!pool)
        pool = Scenes::Active().AddChild(prefab.name + " Pool").Add<PoolManager>();
    return *pool;
}

void PoolableParticle::OnCreated()
{
    const auto effect = GetObject().GetInChildren<particles::Effect>(Search::IncludeInactive);
    effect->playWhenEnabled = true;
    effect->onStopped.Connect(*this, [this] { PelkPool::Release(GetObject()); });
    // playWhenEnabled serves later spawns; this starts the effect the first time, if it is not
    // playing yet.
    if (!effect->IsPlaying())
        effect->Play();
}

}  // namespace varnock::sdk
