/*
 * Keeps the tree of objects, decides which components run, and works out where objects stand in
 * the world. A component is attached, created by Wake, and then switched on and off by Refresh,
 * which compares the state it should have with the one it has. Callbacks may change the tree while
 * it is being worked on, so destroyed things move to the World's list instead of being freed, and
 * life is tested again after callbacks. World poses are lazy: a setter only marks the object and
 * those below it, and the next read computes.
 */
#include "engine/runtime/Object.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

#include <ranges>

namespace varnock {

namespace {

template <class T>
auto PlaceOf(const std::vector<std::unique_ptr<T>>& list, const T* item)
{
    // Gives the list's size for an item that is not in it. TakeOut must therefore be given one
    // that is, or it would move from and erase the end.
    return std::ranges::find(list, item, &std::unique_ptr<T>::get) - list.begin();
}

template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* item)
{
    const auto place = list.begin() + PlaceOf(list, item);
    auto taken = std::move(*place);
    list.erase(place);
    return taken;
}

// A scale of zero has no inverse; leaving that axis as it is keeps positions finite.
Vec3 Invertible(Vec3 scale)
{
    return glm::mix(scale, Vec3(1), glm::lessThan(glm::abs(scale), Vec3(1e-8f)));
}

Vec3 WorldScale(const Object& object)
{
    // Multiplies the scales axis by axis and ignores rotation: 3 below a parent of 2 gives 6.
    return object.Parent() ? WorldScale(*object.Parent()) * object.LocalScale() : object.LocalScale();
}

}  // namespace

void Component::SetEnabled(bool on)
{
    enabled = on;
    Refresh();
}

void Component::Remove()
{
    NotifyDestroyed();
    // OnDisabled or OnDestroyed may have removed this component or destroyed its object already,
    // and then it is no longer in the list.
    if (!IsAlive())
        return;
    EndLife();
    World& world = World::Instance();
    // Kept in the World's list, since one of its own methods may still be running.
    world.destroyed.push_back(TakeOut(object->components, this));
    ++world.treeVersion;
}

bool Component::CanRunRoutines() const
{
    return IsAlive() && object && object->active;
}

void Component::Call(void (Component::*callback)())
{
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        Log::Error("{} on {} failed: {}", TypeName(typeid(*this)), object->FullName(), error.what());
    }
}

void Component::Refresh()
{
    const bool shouldRun = created && enabled && !dying && object->active;
    // The exchange makes a repeated Refresh harmless. The new state is stored before the callback,
    // so a callback that enables or disables its component comes back here and compares with the
    // right one.
    if (shouldRun == std::exchange(running, shouldRun))
        return;
    World& world = World::Instance();
    ++world.treeVersion;
    if (shouldRun)
        world.Enlist(*this);
    Call(shouldRun ? &Component::OnEnabled : &Component::OnDisabled);
}

void Component::NotifyDestroyed()
{
    if (std::exchange(dying, true))
        return;
    // With dying set, this can only switch off, so a running component hears OnDisabled before
    // OnDestroyed.
    Refresh();
    if (created)
        Call(&Component::OnDestroyed);
}

Object& Object::AddChild(std::string childName)
{
    if (!IsAlive())
        throw DeadRefError(fmt::format("\"{}\" was added to \"{}\" after that was destroyed", childName, name));
    // The constructor is private, which std::make_unique could not call.
    Object& child = *children.emplace_back(new Object);
    child.name = std::move(childName);
    child.parent = this;
    child.layer = layer;
    child.active = active;
    ++World::Instance().treeVersion;
    return child;
}

Object& Object::Spawn(std::string childName, const Builder& build)
{
    Object& child = AddChild(std::move(childName));
    // Holds back Wake for the child and all below it. When templates are nested, the inner Spawn
    // wakes nothing, and the outermost one wakes the whole tree once its flag is cleared.
    child.building = true;
    try {
        build(child);
    } catch (...) {
        child.DestroyNow();
        throw;
    }
    child.building = false;
    child.Wake();
    return child;
}

Component& Object::Attach(std::unique_ptr<Component> component)
{
    if (!IsAlive())
        throw DeadRefError(fmt::format("A component was added to \"{}\" after that was destroyed", name));
    component->object = this;
    World& world = World::Instance();
    world.uncreated.emplace_back(*component);
    ++world.treeVersion;
    return *components.emplace_back(std::move(component));
}

void Object::Wake()
{
    for (const Object* each = this; each; each = each->parent)
        if (each->building)
            return;
    if (!active)
        return;

    // Gathered beforehand, because callbacks may add or remove components and would upset a loop
    // over the tree. The pointers stay good, as removed components are kept in the World's list.
    std::vector<Component*> all;
    Collect(all, Search::ActiveOnly);
    // All of them are created even if one switches the object off meanwhile, as a screen that starts hidden does.
    for (Component* component : all)
        if (!component->dying && !std::exchange(component->created, true))
            component->Call(&Component::OnCreated);
    // A second pass, so that OnCreated has been called on all of them before the first OnEnabled.
    for (Component* component : all)
        component->Refresh();
}

void Object::Collect(std::vector<Component*>& all, Search search)
{
    // Children come before the object's own components. DestroyNow walks the result backwards, so
    // there parents are told before their children.
    for (const auto& child : children)
        if (search == Search::IncludeInactive || (child->activeSelf && !child->building))
            child->Collect(all, search);
    for (const auto& component : components)
        all.push_back(component.get());
}

Ref<Object> Object::Find(std::string_view wanted)
{
    return FindWhere([&](Object& each) { return &each != this && each.name == wanted; }, Search::IncludeInactive);
}

Ref<Object> Object::FindWhere(const std::function<bool(Object&)>& test, Search search)
{
    if (test(*this))
        return this;
    // An inactive child hides everything below it from an active-only search. The object the
    // search starts at is tested in either case.
    for (const auto& child : children)
        if (child->activeSelf || search == Search::IncludeInactive)
            if (auto found = child->FindWhere(test, search))
                return found;
    return {};
}

bool Object::IsInside(const Object& ancestor) const
{
    return this == &ancestor || (parent && parent->IsInside(ancestor));
}

std::string Object::FullName() const
{
    // The root of the tree is left out, unless it is the one asked.
    return parent && parent->parent ? parent->FullName() + "/" + name : name;
}

std::unique_ptr<Object> Object::Detach()
{
    ++World::Instance().treeVersion;
    return TakeOut(std::exchange(parent, nullptr)->children, this);
}

void Object::SetParent(Object& newParent, Keep keep)
{
    // IsInside is true for the object itself too, so this refuses both itself and its descendants,
    // which would close a loop.
    if (!IsAlive() || !newParent.IsAlive() || newParent.IsInside(*this))
        throw std::logic_error(fmt::format("\"{}\" cannot be put below \"{}\"", name, newParent.name));
    // Read before Detach, since the world pose depends on the old parent.
    const Vec3 position = Position(), scale = WorldScale(*this);
    const Quat rotation = Rotation();

    auto self = Detach();
    newParent.children.push_back(std::move(self));
    parent = &newParent;
    // Needed even when the local pose is kept: the same local values mean another place below
    // another parent.
    MarkMoved();
    // A world scale of 6 below a parent of 2 becomes a local scale of 3.
    if (keep == Keep::WorldPose)
        SetPosition(position).SetRotation(rotation).SetLocalScale(scale / Invertible(WorldScale(newParent)));
    UpdateActive();
}

int Object::SiblingIndex() const
{
    return parent ? static_cast<int>(PlaceOf(parent->children, this)) : 0;
}

void Object::SetSiblingIndex(int index)
{
    if (!parent)
        return;
    auto& siblings = parent->children;
    auto self = TakeOut(siblings, this);
    // The index counts without the object itself: in A, B, C, moving A to 2 gives B, C, A.
    // ChildCount is 2 by now, so a larger index ends there too.
    siblings.insert(siblings.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
    ++World::Instance().treeVersion;
}

void Object::SetActive(bool on)
{
    if (std::exchange(activeSelf, on) == on)
        return;
    ++World::Instance().treeVersion;
    UpdateActive();
}

void Object::UpdateActive()
{
    // Life is tested first, because an object taken out of the tree has no parent to ask.
    if (!IsAlive() || active == (activeSelf && parent->active))
        return;
    std::vector<Component*> affected;
    PropagateActive(affected);
    // Switching on goes through Wake, as some components may never have been created.
    if (active)
        return Wake();
    // All routines end before the first OnDisabled is called.
    for (Component* component : affected)
        component->StopAllRoutines();
    for (Component* component : affected)
        component->Refresh();
}

void Object::PropagateActive(std::vector<Component*>& affected)
{
    active = activeSelf && parent->active;
    if (!active)
        StopAllRoutines();
    for (const auto& component : components)
        affected.push_back(component.get());
    for (const auto& child : children)
        if (child->activeSelf)
            child->PropagateActive(affected);
}

void Object::Destroy(float delay)
{
    World::Instance().doomed.emplace_back(*this, Time::Now() + delay);
}

void Object::DestroyNow()
{
    std::vector<Component*> all;
    Collect(all, Search::IncludeInactive);
    // All are told while the whole branch is still alive, and only then do the lives end.
    for (Component* component : all | std::views::reverse)
        component->NotifyDestroyed();
    // One of those callbacks may have destroyed this object, or one above it.
    if (!IsAlive())
        return;
    EndLives();
    World::Instance().destroyed.push_back(Detach());
}

void Object::DestroyChildren()
{
    // Looks at the list afresh each time, because a callback may destroy siblings or add children.
    while (!children.empty())
        children.back()->DestroyNow();
}

void Object::EndLives()
{
    EndLife();
    active = false;
    for (const auto& component : components) {
        // Set directly, without Refresh, so no callback runs from here on.
        component->dying = true;
        component->running = false;
        component->EndLife();
    }
    for (const auto& child : children)
        child->EndLives();
}

Object& Object::SetLocalPosition(Vec3 position)
{
    // Setting the same value again keeps the cached matrices and PoseVersion.
    if (std::exchange(localPosition, position) != position)
        MarkMoved();
    return *this;
}

Object& Object::SetLocalRotation(Quat rotation)
{
    if (std::exchange(localRotation, rotation) != rotation)
        MarkMoved();
    return *this;
}

Object& Object::SetLocalScale(Vec3 scale)
{
    if (std::exchange(localScale, scale) != scale)
        MarkMoved();
    return *this;
}

Object& Object::SetPosition(Vec3 position)
{
    return SetLocalPosition(parent ? parent->ToLocal(position) : position);
}

Object& Object::SetRotation(Quat rotation)
{
    // The conjugate of a unit quaternion is its inverse. Normalising keeps rounding errors from
    // adding up, so that this stays true.
    return SetLocalRotation(glm::normalize(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation));
}

Vec3 Object::ToLocal(Vec3 worldPoint) const
{
    const Vec3 inParent = parent ? parent->ToLocal(worldPoint) : worldPoint;
    // Undoes the pose in reverse: offset, rotation, scale. At x = 10 with scale 2 and no rotation,
    // a point at 14 becomes 4 and then 2.
    return glm::conjugate(localRotation) * (inParent - localPosition) / Invertible(localScale);
}

void Object::MarkMoved()
{
    // Whatever is below a moved object is marked already.
    if (std::exchange(moved, true))
        return;
    for (const auto& child : children)
        child->MarkMoved();
}

const Mat4& Object::ComputeWorld() const
{
    const glm::mat3 axes = glm::mat3_cast(localRotation);
    const Mat4 local(Vec4(axes[0] * localScale.x, 0), Vec4(axes[1] * localScale.y, 0), Vec4(axes[2] * localScale.z, 0),
                     Vec4(localPosition, 1));
    world = parent ? parent->WorldMatrix() * local : local;
    // The parent's WorldMatrix, called just above, has brought its worldRotation up to date; the
    // two lines cannot change places.
    worldRotation = parent ? parent->worldRotation * localRotation : localRotation;
    moved = false;
    ++poseVersion;
    return world;
}

}  // namespace varnock
