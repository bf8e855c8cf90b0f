/*
 * Keeps a Bullet world matched to the enabled colliders, steps it, and reports who touches whom.
 * Add and Invalidate only set flags; Sync then builds stale proxies, joins limbs and moves
 * followers, and queries and steps call it before they read anything. Step copies the new poses
 * into the proxies and compares the touches with those of the previous step, while MoveObjects
 * writes blended poses back to the objects. Each collider owns its proxy and the lists here hold
 * bare pointers, so a proxy must leave every list before it is freed.
 */
#include "engine/physics/Simulation.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace varnock::physics {
namespace {

constexpr float gravity = 9.81f;
constexpr float friction = 0.8f;
constexpr float boxMargin = 0.01f;
// Thin limbs spin wildly with their true inertia.
constexpr float limbInertiaFactor = 6;
// A body that has dropped off the world stops here.
constexpr float lowestHeight = -200;

btTransform ToTransform(Vec3 position, Quat rotation)
{
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

Proxy& Behind(const void* object)
{
    return *static_cast<Proxy*>(static_cast<const btCollisionObject*>(object)->getUserPointer());
}

std::unique_ptr<btCollisionShape> MakeGeometry(const Shape& shape)
{
    // A sphere becomes a capsule of zero height. Only y matters here, because a padded core is a
    // point or a line along its y axis.
    if (shape.radius > 0)
        return std::make_unique<btCapsuleShape>(shape.radius, 2 * shape.halfCore.y);
    // Bullet takes the margin out of the half size, so a flat sheet is thickened to 0.02 to leave
    // nothing negative.
    auto box = std::make_unique<btBoxShape>(ToBullet(glm::max(shape.halfCore, Vec3(boxMargin))));
    box->setMargin(boxMargin);
    return box;
}

// Counts the object and its ancestors, so a root is 1 and a child always ranks after its parent.
int Depth(const Proxy* proxy)
{
    int depth = 0;
    for (const Object* object = &proxy->collider.GetObject(); object; object = object->Parent())
        ++depth;
    return depth;
}

bool IsAwake(const Proxy* proxy)
{
    return proxy->rigid->isActive();
}

}  // namespace

Simulation::Simulation()
{
    world.setGravity({0, -gravity, 0});
    // Bullet then refreshes the bounds of active bodies only, which is why Follow and Step update
    // bounds themselves.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(this);
    Frame::Instance().onPhysics.Connect(*this, &Simulation::Step);
    Frame::Instance().onTweens.Connect(*this, &Simulation::MoveObjects);
}

Simulation::~Simulation()
{
    // Each Remove shortens the list and clears the collider's proxy, so a collider that outlives
    // the simulation does not call back into it when disabled.
    while (!proxies.empty())
        Remove(proxies.back()->collider);
}

void Simulation::Add(Collider& collider)
{
    // Orders are never reused. A collider that is disabled and enabled again therefore counts as a
    // new partner in the touch records.
    collider.proxy.reset(new Proxy{collider, nextOrder++});
    proxies.push_back(collider.proxy.get());
    anyStale = true;
}

void Simulation::Remove(Collider& collider)
{
    Unbuild(*collider.proxy);
    std::erase(proxies, collider.proxy.get());
    collider.proxy.reset();
}

Proxy* Simulation::ProxyOf(Body& body)
{
    const Ref<Collider> collider = body.GetObject().Get<Collider>();
    return collider ? collider->proxy.get() : nullptr;
}

void Simulation::Invalidate(Body& body)
{
    // The proxy's flag says what to rebuild and the shared one makes Sync look. Several changes
    // before the next Sync cost one build.
    if (Proxy* proxy = ProxyOf(body))
        proxy->stale = anyStale = true;
}

btRigidBody* Simulation::RigidBodyOf(Body& body)
{
    // A body released a moment ago has its simulated rigid body only after this, so a push
    // straight after SetKinematic(false) works. The pointer lasts until the proxy is next rebuilt
    // or removed.
    Sync();
    Proxy* proxy = ProxyOf(body);
    return proxy && proxy->body ? proxy->rigid.get() : nullptr;
}

const std::vector<Proxy*>& Simulation::Near(const Ray& ray, float radius, float distance, LayerMask layers)
{
    struct Collector : btDbvt::ICollide {
        explicit Collector(std::vector<Proxy*>& found) : found(found) {}
        void Process(const btDbvtNode* leaf) override
        {
            Proxy& proxy = Behind(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
            if (!proxy.collider.IsTrigger())
                found.push_back(&proxy);
        }
        std::vector<Proxy*>& found;
    } collector(found);

    Sync(layers);
    found.clear();
    btVector3 inverse;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to an axis has no finite inverse there, so Bullet's large number takes
        // its place.
        inverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / ray.direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    const btVector3 padding(radius, radius, radius);
    // The padding widens every bounding box by the radius, which may let in colliders that the
    // sphere misses, so callers still test the exact shape.
    for (const btDbvt& tree : broadphase.m_sets)
        tree.rayTestInternal(tree.m_root, ToBullet(ray.origin), ToBullet(ray.At(distance)), inverse, signs, distance,
                             -padding, padding, broadphase.m_rayTestStacks[0], collector);
    // Tree order depends on how the tree happens to be balanced. Sorting gives equal distances a
    // steady order. The vector is shared, so the next call overwrites the result.
    std::ranges::sort(found, {}, &Proxy::order);
    return found;
}

const std::vector<Proxy*>& Simulation::All()
{
    Sync();
    return proxies;
}

bool Simulation::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const
{
    const Proxy* loose = &Behind(first->m_clientObject);
    const Proxy* other = &Behind(second->m_clientObject);
    // Afterwards `loose` is simulated if either one is, and is a limb only if the other is a limb
    // too or has no simulated body.
    if (!loose->body || (other->body && loose->body->isLimb))
        std::swap(loose, other);
    // Triggers are kept out of the solver here and are tested separately in FindTouches.
    if (!loose->body || loose->collider.IsTrigger() || other->collider.IsTrigger())
        return false;
    if (loose->body->isLimb)
        return other->collider.Kind() == ColliderKind::Fixed && !other->body;
    // A simulated body must not be pushed by following colliders attached below its own object.
    return other->body || !other->collider.GetObject().IsInside(loose->collider.GetObject());
}

void Simulation::Sync(LayerMask layers)
{
    if (std::exchange(anyStale, false)) {
        for (Proxy* proxy : proxies)
            if (proxy->stale)
                Build(*proxy);
        // Parents come first because MoveObjects would otherwise place a child and then drag it
        // along with its parent. Joining waits until all builds are done, since it needs both
        // rigid bodies.
        std::ranges::stable_sort(simulated, {}, Depth);
        for (Proxy* proxy : simulated)
            Join(*proxy);
    }
    for (Proxy* proxy : followers) {
        const Object& object = proxy->collider.GetObject();
        // A follower on a skipped layer keeps its old version number, so a later Sync that
        // includes its layer still catches the move.
        if ((layers & MaskOf(object.layer)) && proxy->poseVersion != object.PoseVersion())
            Follow(*proxy);
    }
}

void Simulation::Build(Proxy& proxy)
{
    // The old rigid body must leave the world before the geometry it points to is replaced below.
    Unbuild(proxy);
    Object& object = proxy.collider.GetObject();
    const Ref<Body> body = object.Get<Body>();
    const bool isSimulated = body && !body->kinematic && ProxyOf(*body) == &proxy;
    proxy.stale = false;
    proxy.body = isSimulated ? body : nullptr;
    // Both poses start equal, so the first blend does not sweep in from an old place.
    proxy.shape = proxy.beforeStep = proxy.collider.WorldShape();
    proxy.poseVersion = object.PoseVersion();
    proxy.geometry = MakeGeometry(proxy.shape);

    // Zero mass makes a body static for Bullet. There is no motion state, because poses are copied
    // by hand in Step and MoveObjects.
    btRigidBody::btRigidBodyConstructionInfo info(isSimulated ? body->mass : 0, nullptr, proxy.geometry.get());
    info.m_startWorldTransform = ToTransform(proxy.shape.centre, proxy.shape.rotation);
    info.m_friction = friction;
    if (isSimulated) {
        proxy.geometry->calculateLocalInertia(body->mass, info.m_localInertia);
        info.m_localInertia *= body->isLimb ? limbInertiaFactor : 1;
        // Bullet expects the share of speed lost in a second, so the rate is converted: 0.3
        // becomes about 0.26, and no positive rate exceeds 1.
        info.m_linearDamping = 1 - std::exp(-body->linearDamping);
        info.m_angularDamping = 1 - std::exp(-body->angularDamping);
        const Quat toObject = glm::conjugate(object.Rotation());
        // Undoes the object's position and rotation but leaves the scale in, giving the offset
        // that MoveObjects later reverses.
        proxy.inObject = proxy.shape.Placed(toObject * -object.Position(), toObject, Vec3(1));
        simulated.push_back(&proxy);
    } else if (proxy.collider.Kind() != ColliderKind::Fixed) {
        followers.push_back(&proxy);
    }
    if (proxy.collider.IsTrigger())
        triggers.push_back(&proxy);

    proxy.rigid = std::make_unique<btRigidBody>(info);
    // Adding the body already runs the overlap filter, which reads the proxy through this pointer,
    // so the order matters.
    proxy.rigid->setUserPointer(&proxy);
    world.addRigidBody(proxy.rigid.get());
}

void Simulation::Unbuild(Proxy& proxy)
{
    if (!proxy.rigid)
        return;
    // Joints go before the bodies they link, whether this proxy is the limb or the parent (body A
    // in Join). Removing a support does not wake what sleeps on it, so neighbours are woken within
    // a generous reach, about 1.73 for a cube of side 1.
    for (Proxy* other : simulated) {
        if (other->joint && (other == &proxy || &other->joint->getRigidBodyA() == proxy.rigid.get())) {
            world.removeConstraint(other->joint.get());
            other->joint.reset();
        }
        // It may have been resting on this one.
        if (glm::distance(proxy.shape.NearestOnCore(other->shape.centre), other->shape.centre) <
            proxy.shape.radius + other->shape.radius + 2 * glm::length(other->shape.halfCore))
            other->rigid->activate();
    }
    world.removeRigidBody(proxy.rigid.get());
    proxy.rigid.reset();
    for (auto* list : {&followers, &triggers, &simulated})
        std::erase(*list, &proxy);
}

void Simulation::Join(Proxy& limb)
{
    const Body::Joint& joint = limb.body->joint;
    // A limb that still has its joint is left alone. Unbuild clears the joint when either end is
    // rebuilt, and the same Sync makes it again.
    Proxy* parent = joint.parent && !limb.joint ? ProxyOf(*joint.parent) : nullptr;
    if (!parent)
        return;

    const auto inBody = [](const Proxy& proxy, Vec3 position, Quat rotation) {
        const Shape shape = proxy.collider.WorldShape();
        return ToTransform(shape.centre, shape.rotation).inverse() * ToTransform(position, rotation);
    };
    const Object& own = limb.collider.GetObject();
    // The parent's frame is set to the rest pose and the limb's to its present one, so the limits
    // count from rest even if the limb is already bent.
    const Quat rest = parent->collider.GetObject().Rotation() * joint.restRotation;
    // Linear limits stay at Bullet's default of zero, which pins the limb's origin to the parent.
    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*parent->rigid, *limb.rigid,
                                                                       inBody(*parent, own.Position(), rest),
                                                                       inBody(limb, own.Position(), own.Rotation()));
    // Bullet measures the parent's turn against the limb, which is the opposite sign.
    constraint->setAngularLowerLimit(ToBullet(glm::radians(-joint.limits.max)));
    // Negating a range also swaps its ends: -10 to 45 degrees becomes -45 to 10.
    constraint->setAngularUpperLimit(ToBullet(glm::radians(-joint.limits.min)));
    limb.joint = std::move(constraint);
    world.addConstraint(limb.joint.get(), true);
}

void Simulation::Follow(Proxy& proxy)
{
    const Shape shape = proxy.collider.WorldShape();
    constexpr float resized = 1e-3f;
    // Scale is measured from a matrix, so turning alone changes the size by rounding. The
    // tolerance avoids new geometry at every move.
    if (glm::length(shape.halfCore - proxy.shape.halfCore) + std::abs(shape.radius - proxy.shape.radius) > resized) {
        auto geometry = MakeGeometry(shape);
        // Cached pairs may hold data made for the old shape, so they are dropped first. The old
        // geometry is freed only after the rigid body points to the new one.
        world.getPairCache()->cleanProxyFromPairs(proxy.rigid->getBroadphaseHandle(), &dispatcher);
        proxy.rigid->setCollisionShape(geometry.get());
        proxy.geometry = std::move(geometry);
    }
    proxy.shape = shape;
    proxy.poseVersion = proxy.collider.GetObject().PoseVersion();
    proxy.rigid->setWorldTransform(ToTransform(shape.centre, shape.rotation));
    world.updateSingleAabb(proxy.rigid.get());
}

void Simulation::Step()
{
    // A stale proxy may be a newly released body that is not in the list yet, and remaining
    // touches still need their Stay or Exit.
    if (!anyStale && triggers.empty() && touches.empty() && std::ranges::none_of(simulated, IsAwake))
        return;
    Sync();
    if (std::ranges::any_of(simulated, IsAwake)) {
        for (Proxy* proxy : simulated) {
            proxy->beforeStep = proxy->shape;
            // Taken now because the solver changes the velocities of bodies that collide.
            proxy->velocityBeforeStep = FromBullet(proxy->rigid->getLinearVelocity());
        }
        // With zero substeps Bullet advances by exactly this time instead of keeping a clock of
        // its own.
        world.stepSimulation(Time::FixedStep(), 0);
        for (Proxy* proxy : simulated) {
            const btQuaternion turn = proxy->rigid->getOrientation();
            proxy->shape.centre = FromBullet(proxy->rigid->getWorldTransform().getOrigin());
            proxy->shape.rotation = Quat(turn.w(), turn.x(), turn.y(), turn.z());
            // Bullet computed the bounds before moving the body, so queries would look in the old
            // place without this.
            world.updateSingleAabb(proxy->rigid.get());
            if (proxy->shape.centre.y < lowestHeight)
                proxy->rigid->forceActivationState(DISABLE_SIMULATION);
        }
    }
    Report(FindTouches());
}

// In slow motion many frames pass between two steps.
void Simulation::MoveObjects()
{
    const float blend = Time::FixedStepFraction();
    for (Proxy* proxy : simulated) {
        Object& object = proxy->collider.GetObject();
        // A stale proxy will be rebuilt from its object's pose, which must not be overwritten
        // here. A sleeping body is written only if something else moved its object, which puts the
        // object back.
        if (proxy->stale || (!IsAwake(proxy) && proxy->poseVersion == object.PoseVersion()))
            continue;
        const Quat rotation =
            Mix(proxy->beforeStep.rotation, proxy->shape.rotation, blend) * glm::conjugate(proxy->inObject.rotation);
        const Vec3 centre = Mix(proxy->beforeStep.centre, proxy->shape.centre, blend);
        // With the shape's centre 0.9 above the object's origin, an upright body centred at height
        // 1.4 puts the object at 0.5.
        object.SetRotation(rotation).SetPosition(centre - rotation * proxy->inObject.centre);
        proxy->poseVersion = object.PoseVersion();
    }
}

Simulation::Touches Simulation::FindTouches()
{
    struct Finder : btCollisionWorld::ContactResultCallback {
        void Note(const Proxy& one, const Proxy& another, const btManifoldPoint& point)
        {
            // The older collider comes first, so orders 7 and 3 give the key (3, 7) whichever way
            // Bullet names them.
            const auto [first, second] =
                one.order < another.order ? std::pair(&one, &another) : std::pair(&another, &one);
            // The first contact noted for a pair wins. Two overlapping triggers are found once
            // from each side and still make one entry.
            touches.try_emplace({first->order, second->order},
                                Touch{first->collider, second->collider, FromBullet(point.getPositionWorldOnB()),
                                      second->velocityBeforeStep - first->velocityBeforeStep});
        }
        bool needsCollision(btBroadphaseProxy* other) const override
        {
            return Behind(other->m_clientObject).collider.Kind() != ColliderKind::Fixed;
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                                 const btCollisionObjectWrapper* second, int, int) override
        {
            if (point.getDistance() <= 0)
                Note(Behind(first->getCollisionObject()), Behind(second->getCollisionObject()), point);
            return 0;
        }
        Touches touches;
    } finder;

    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const Proxy& first = Behind(manifold.getBody0());
        const Proxy& second = Behind(manifold.getBody1());
        // Unheard pairs are not recorded, so a listener added during a contact gets Enter at the
        // next step.
        const bool heard = first.collider.onCollision.HasListeners() || second.collider.onCollision.HasListeners();
        // A manifold can exist while only the bounds overlap, so it needs at least one contact
        // point.
        if (heard && manifold.getNumContacts() > 0)
            finder.Note(first, second, manifold.getContactPoint(0));
    }
    for (Proxy* trigger : triggers)
        world.contactTest(trigger->rigid.get(), finder);
    return std::move(finder.touches);
}

void Simulation::Report(Touches current)
{
    // A handler may destroy either collider.
    const auto raise = [](const Touch& touch, ContactPhase phase) {
        // Each side hears the velocity of the other: if only the second moves, at 5 along x, the
        // first is told 5 and the second -5.
        for (const auto& [self, other, sign] :
             {std::tuple(touch.first, touch.second, 1.f), std::tuple(touch.second, touch.first, -1.f)}) {
            // Checked before each side, since the first handler may have destroyed either
            // collider.
            if (!self || !other)
                return;
            const auto& signal = self->IsTrigger() || other->IsTrigger() ? self->onTrigger : self->onCollision;
            signal.RaiseGuarded({phase, other, touch.point, touch.relativeVelocity * sign});
        }
    };
    // The new touches are stored before any handler runs, and the loops below walk local copies.
    const Touches previous = std::exchange(touches, current);
    for (const auto& [key, touch] : current)
        raise(touch, previous.contains(key) ? ContactPhase::Stay : ContactPhase::Enter);
    for (const auto& [key, touch] : previous)
        if (!current.contains(key))
            raise(touch, ContactPhase::Exit);
}

}  // namespace varnock::physics
