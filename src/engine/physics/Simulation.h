#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <map>

// For the physics module's own files only.
namespace varnock::physics {

inline btVector3 ToBullet(Vec3 v)
{
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

// An enabled collider as the simulation holds it.
struct Proxy {
    Collider& collider;
    std::uint64_t order;
    bool stale = true;  // has to be built again before its next use

    Shape shape;  // in world space
    std::uint32_t poseVersion = 0;
    std::unique_ptr<btCollisionShape> geometry;
    std::unique_ptr<btRigidBody> rigid;

    // Set only while it is simulated.
    Ref<Body> body;
    Shape inObject;    // scaled, but neither turned nor moved
    Shape beforeStep;  // frames between two steps show a blend of this and `shape`
    Vec3 velocityBeforeStep;
    std::unique_ptr<btTypedConstraint> joint;
};

// Owns the Bullet world. Colliders that follow objects are brought up to date only when somebody looks, and no step
// is taken unless a body is awake or a trigger exists, so a level in which nothing falls costs next to nothing.
class Simulation : public Service<Simulation>, private btOverlapFilterCallback {
public:
    Simulation();
    ~Simulation() override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // After a change to the body's settings.
    void Invalidate(Body& body);

    // Null unless the body is being simulated.
    btRigidBody* RigidBodyOf(Body& body);

    // The solid colliders whose bounds come within `radius` of the line. Of those that follow objects, only the ones on
    // the given layers are up to date.
    const std::vector<Proxy*>& Near(const Ray& ray, float radius, float distance, LayerMask layers);
    const std::vector<Proxy*>& All();

private:
    struct Touch {
        Ref<Collider> first, second;
        Vec3 point, relativeVelocity;
    };
    using Touches = std::map<std::pair<std::uint64_t, std::uint64_t>, Touch>;

    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
    static Proxy* ProxyOf(Body& body);

    void Sync(LayerMask layers = AllLayers);
    void Build(Proxy& proxy);
    void Unbuild(Proxy& proxy);
    void Join(Proxy& limb);
    void Follow(Proxy& proxy);

    void Step();
    void MoveObjects();
    Touches FindTouches();
    void Report(Touches current);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Proxy*> proxies;
    std::vector<Proxy*> followers;
    std::vector<Proxy*> triggers;
    std::vector<Proxy*> simulated;  // parents before their children
    std::vector<Proxy*> found;
    Touches touches;
    std::uint64_t nextOrder = 0;
    bool anyStale = false;
};

}  // namespace varnock::physics
