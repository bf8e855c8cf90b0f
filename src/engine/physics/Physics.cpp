/*
 * Answers spatial queries and passes collider and body changes on to the Simulation. A query takes
 * candidate proxies from Near or All, which first bring the simulation up to date, and then
 * decides with each proxy's own Shape rather than with Bullet. Enabling a component or changing
 * its kinematic state only marks work for the next such update, so pushes fetch the rigid body
 * afresh through RigidBodyOf.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Simulation.h"
#include "engine/runtime/Time.h"

namespace varnock::physics {
namespace {

bool IsIn(LayerMask mask, const Proxy& proxy)
{
    return mask & MaskOf(proxy.collider.GetObject().layer);
}

bool IsScenery(const Proxy& proxy)
{
    return proxy.collider.Kind() == ColliderKind::Fixed;
}

// Turns a force lasting one step into an impulse: 600 over a step of 0.02 gives 12. Bullet does
// not wake a sleeping body for an impulse, hence the activation.
void Push(btRigidBody& rigid, Vec3 force, Vec3 offset)
{
    rigid.activate();
    rigid.applyImpulse(ToBullet(force * Time::FixedStep()), ToBullet(offset));
}

}  // namespace

std::optional<Hit> SphereCast(const Ray& ray, float radius, float distance, LayerMask mask)
{
    Hit nearest;
    if (SphereCastAll(ray, radius, distance, mask, {&nearest, 1}).empty())
        return std::nullopt;
    return nearest;
}

std::span<Hit> SphereCastAll(const Ray& ray, float radius, float distance, LayerMask mask, std::span<Hit> buffer)
{
    std::size_t count = 0;
    for (const Proxy* proxy : Simulation::Instance().Near(ray, radius, distance, mask)) {
        // The mask is tested first because Near also returns colliders on other layers, whose
        // poses may be out of date.
        const auto touch = IsIn(mask, *proxy) ? proxy->shape.Sweep(ray, radius, distance) : std::nullopt;
        if (!touch)
            continue;
        const auto place = std::ranges::upper_bound(buffer.first(count), touch->distance, {}, &Hit::distance);
        if (place == buffer.end())
            continue;
        count = std::min(count + 1, buffer.size());
        // Drops the last hit once the buffer is full. With three places holding 1, 3 and 4, a
        // touch at 2 leaves 1, 2 and 3.
        std::shift_right(place, buffer.begin() + count, 1);
        *place = {proxy->collider, touch->point, touch->normal, touch->distance};
    }
    return buffer.first(count);
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, LayerMask mask)
{
    std::vector<Ref<Collider>> overlapping;
    for (const Proxy* proxy : Simulation::Instance().All())
        if (!proxy->collider.IsTrigger() && IsIn(mask, *proxy) && proxy->shape.Overlaps(centre, radius))
            overlapping.emplace_back(proxy->collider);
    return overlapping;
}

std::optional<Vec3> GroundAt(Vec3 point, float reach)
{
    // For a point at height 2 and a reach of 3, the ray runs from 5 down to -1. The empty mask
    // below skips updating followers, which scenery never joins.
    const Ray down{point + Up * reach, -Up};
    std::optional<Vec3> ground;
    for (const Proxy* proxy : Simulation::Instance().Near(down, 0, 2 * reach, {})) {
        const auto touch = IsScenery(*proxy) ? proxy->shape.Sweep(down, 0, 2 * reach) : std::nullopt;
        if (touch && (!ground || touch->point.y > ground->y))
            ground = Vec3(point.x, touch->point.y, point.z);
    }
    return ground;
}

std::vector<Shape> FixedShapes()
{
    std::vector<Shape> shapes;
    for (const Proxy* proxy : Simulation::Instance().All())
        if (IsScenery(*proxy))
            shapes.push_back(proxy->shape);
    return shapes;
}

Collider::Collider(const Shape& shape, ColliderKind kind) : shape(shape), kind(kind) {}

Collider::~Collider()
{
    // The simulation holds bare pointers to the proxy, so it must let go first. After an earlier
    // disable the proxy is null and this does nothing.
    OnDisabled();
}

Shape Collider::WorldShape() const
{
    const Mat4& matrix = GetObject().WorldMatrix();
    // Column lengths include the scale of parents but lose its sign, so a mirrored axis counts as
    // a plain one.
    const Vec3 scale{glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2]))};
    return shape.Placed(matrix[3], GetObject().Rotation(), scale);
}

void Collider::OnEnabled()
{
    Simulation::Instance().Add(*this);
}

void Collider::OnDisabled()
{
    if (proxy)
        Simulation::Instance().Remove(*this);
}

void Body::OnEnabled()
{
    // The collider may already have been built without this body.
    Simulation::Instance().Invalidate(*this);
}

void Body::SetKinematic(bool value)
{
    // Only a real change may rebuild, because the new rigid body starts at rest.
    if (std::exchange(kinematic, value) != value)
        Simulation::Instance().Invalidate(*this);
}

void Body::SetDamping(float linear, float angular)
{
    linearDamping = linear;
    angularDamping = angular;
}

void Body::JoinTo(Body& parent, const JointLimits& limits)
{
    // The parent's inverse rotation comes first, which lets Join multiply by the parent's later
    // rotation to recover the rest pose.
    joint = {parent, glm::conjugate(parent.GetObject().Rotation()) * GetObject().Rotation(), limits};
    isLimb = parent.isLimb = true;
}

void Body::AddForce(Vec3 force)
{
    // Each link gains this much of the speed of the one before, which makes a figure topple rather than slide.
    constexpr float falloff = 0.5f;
    std::vector<std::pair<Body*, float>> shares;
    float total = 0, speed = 1;
    // Masses of 1, 2 and 4 up the chain weigh 1, 1 and 1, so each takes a third of the force and
    // gains half the speed of the one before.
    for (Body* body = this; body; body = body->joint.parent.Get(), speed *= falloff)
        total += shares.emplace_back(body, body->mass * speed).second;
    for (const auto& [body, share] : shares)
        if (btRigidBody* rigid = Simulation::Instance().RigidBodyOf(*body))
            Push(*rigid, force * share / total, {});
}

void Body::AddImpulse(Vec3 impulse, Vec3 angularImpulse)
{
    if (btRigidBody* rigid = Simulation::Instance().RigidBodyOf(*this)) {
        rigid->activate();
        rigid->applyCentralImpulse(ToBullet(impulse));
        rigid->applyTorqueImpulse(ToBullet(angularImpulse));
    }
}

void Body::AddExplosionForce(float force, Vec3 centre, float radius, float upwards)
{
    btRigidBody* rigid = Simulation::Instance().RigidBodyOf(*this);
    if (!rigid)
        return;
    // Pushing on the side that faces the blast sets the body spinning.
    const Shape& shape = static_cast<Proxy*>(rigid->getUserPointer())->shape;
    // Strength falls with the distance to the surface: 3 from the core, with a padding of 0.5 and
    // a blast radius of 5, gives 0.5.
    const Vec3 nearest = shape.NearestOnCore(centre);
    const float strength = Clamp01(1 - (glm::distance(nearest, centre) - shape.radius) / radius);
    Push(*rigid, Normalized(shape.centre - (centre - Up * upwards)) * force * strength, (nearest - shape.centre) / 2.f);
}

}  // namespace varnock::physics
