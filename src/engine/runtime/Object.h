#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/base/Signal.h"
#include "engine/runtime/Routine.h"

#include <string>
#include <string_view>

namespace varnock {

class Object;

// Makes the objects and components of a screen, an actor or a scene below a root, and fills their references.
using Builder = std::function<void(Object& root)>;

// Behaviour attached to an object. Override the callbacks that matter; an exception in one is logged and ends only it.
class Component : public Owner {
public:
    // Not yet available in the constructor.
    Object& GetObject() const { return *object; }

    // A disabled component gets no updates, but its routines and subscriptions go on.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    // Created, enabled, and on an object that is active in its hierarchy.
    bool IsActiveAndEnabled() const { return running; }
    // Destroys this component alone, at once.
    void Remove();

private:
    friend class Object;
    friend class World;

    // In the order in which they come. OnCreated comes once the whole template is built and the object is active:
    // children before their parents, and the components of one object in the order in which they were added.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    // Once, before its first update, and never while it is inactive or disabled.
    virtual void OnFirstRun() {}
    virtual void OnFixedUpdate() { Decline(FixedUpdate); }
    virtual void OnUpdate() { Decline(Update); }
    // After all updates, routines, tweens and animation.
    virtual void OnLateUpdate() { Decline(LateUpdate); }
    virtual void OnDisabled() {}
    // Only if it was created. Everything destroyed along with it can still be used here.
    virtual void OnDestroyed() {}

    enum Tick { FixedUpdate, Update, LateUpdate, TickCount };

    // A component that does not override an update is called for it once, and then never again.
    void Decline(Tick tick) { declined[tick] = true; }
    bool CanRunRoutines() const override;
    void Call(void (Component::*callback)());
    void Refresh();
    void NotifyDestroyed();

    Object* object = nullptr;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool hasRun = false;
    bool dying = false;
    bool listed[TickCount]{};
    bool declined[TickCount]{};
};

// For a component of which the loaded scenes have one. It calls BecomeInstance in OnCreated.
template <class T>
class SceneInstance {
public:
    // Tests false while there is none.
    static Ref<T> Instance() { return Holder::Instance().current; }

protected:
    void BecomeInstance() { Holder::Instance().current = static_cast<T&>(*this); }

private:
    struct Holder : Service<Holder> {
        Ref<T> current;
    };
};

enum class Search { ActiveOnly, IncludeInactive };

// A node of the scene tree: a name, a place in space and components. Its parent owns it; hold it by Ref.
class Object final : public Owner {
public:
    std::string name;
    std::string tag;
    int layer = 0;  // 0 to 31; a new child takes its parent's

    // Building. Spawn makes a child from a template and tells its components that they were created before it returns.
    // Components added in any other way are told before the next update, or by Wake.
    Object& AddChild(std::string childName);
    Object& Spawn(std::string childName, const Builder& build);
    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args)
    {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Does nothing inside a template that is still being built.
    void Wake();

    // Finding components, by class or by interface. The searches include this object, and give an empty Ref for none.
    template <class T>
    Ref<T> Get() const
    {
        for (const auto& component : components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return Ref<T>(*found, *component);
        return {};
    }
    template <class T>
    T& GetOrAdd()
    {
        const Ref<T> found = Get<T>();
        return found ? *found : Add<T>();
    }
    template <class T>
    Ref<T> GetInParents() const
    {
        const Ref<T> found = Get<T>();
        return found || !parent ? found : parent->GetInParents<T>();
    }
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly)
    {
        Ref<T> found;
        FindWhere([&](Object& each) { return static_cast<bool>(found = each.Get<T>()); }, search);
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly)
    {
        std::vector<Ref<T>> all;
        FindWhere(
            [&](Object& each) {
                for (const auto& component : each.components)
                    if (T* found = dynamic_cast<T*>(component.get()))
                        all.emplace_back(*found, *component);
                return false;
            },
            search);
        return all;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // The tree. Do not add, move or destroy children while looping over Children.
    Object* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object& Child(int index) const { return *children.at(index); }
    // The first object of that name at any depth below this one, active or not.
    Ref<Object> Find(std::string_view wanted);
    // The first object, depth first and starting with this one, that passes the test.
    Ref<Object> FindWhere(const std::function<bool(Object&)>& test, Search search = Search::ActiveOnly);
    // True for the ancestor itself too.
    bool IsInside(const Object& ancestor) const;
    // "Menu/Canvas/MainMenuPage", for messages.
    std::string FullName() const;

    enum class Keep { LocalPose, WorldPose };
    void SetParent(Object& newParent, Keep keep = Keep::LocalPose);
    int SiblingIndex() const;
    // An index past either end means that end.
    void SetSiblingIndex(int index);
    void MoveToFront() { SetSiblingIndex(parent->ChildCount()); }

    // Deactivating disables the components below and ends their routines.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActive() const { return active; }
    void SetActive(bool on);

    // Destroy takes effect at the end of the frame, or after that much game time. DestroyNow takes the object out of
    // the tree and its Refs test false at once. Either way its memory lasts to the end of the frame.
    void Destroy(float delay = 0);
    void DestroyNow();
    void DestroyChildren();

    // Its place, relative to its parent.
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    Object& SetLocalPosition(Vec3 position);
    Object& SetLocalRotation(Quat rotation);
    Object& SetLocalScale(Vec3 scale);
    Object& SetLocalScale(float scale) { return SetLocalScale(Vec3(scale)); }

    // Its place in the world.
    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const { return WorldMatrix(), worldRotation; }
    Object& SetPosition(Vec3 position);
    Object& SetRotation(Quat rotation);
    Object& LookAt(Vec3 point) { return SetRotation(LookRotation(point - Position())); }
    Vec3 Forward() const { return Rotation() * varnock::Forward; }
    Vec3 Right() const { return Rotation() * varnock::Right; }
    Vec3 Up() const { return Rotation() * varnock::Up; }
    Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
    Vec3 ToLocal(Vec3 worldPoint) const;
    const Mat4& WorldMatrix() const { return moved ? ComputeWorld() : world; }
    // Changes whenever the world matrix has, for whoever keeps something derived from it.
    std::uint32_t PoseVersion() const { return WorldMatrix(), poseVersion; }

private:
    friend class Component;
    friend class World;
    Object() = default;

    bool CanRunRoutines() const override { return IsAlive() && active; }
    Component& Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Object> Detach();
    void Collect(std::vector<Component*>& all, Search search);
    void PropagateActive(std::vector<Component*>& affected);
    void UpdateActive();
    void EndLives();
    void MarkMoved();
    const Mat4& ComputeWorld() const;

    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition{0};
    Quat localRotation;
    Vec3 localScale{1};
    mutable Mat4 world{1};
    mutable Quat worldRotation;
    mutable std::uint32_t poseVersion = 0;
    mutable bool moved = true;
    bool activeSelf = true;
    bool active = true;
    bool building = false;
};

}  // namespace varnock
