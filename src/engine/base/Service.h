#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <vector>

namespace varnock {

// Holds all state that lasts for one run of the game. There is one at a time, inside the Engine.
class Services {
public:
    Services();
    ~Services();

    // Destroys the services, the youngest first.
    void Clear();

private:
    template <class>
    friend class Service;

    struct Slot {
        Owner* service = nullptr;
        bool underConstruction = false;
    };

    static std::size_t NewSlot();
    static Owner& Create(std::size_t slot, const std::type_info& type, Owner* (*make)());
    static void Adopt(std::size_t slot, const std::type_info& type, std::unique_ptr<Owner> service);

    static inline Services* current = nullptr;
    // Fixed in size, so that a worker may look up a service that the main thread has already made.
    std::array<Slot, 1024> slots;
    std::vector<std::pair<std::size_t, std::unique_ptr<Owner>>> owned;
};

// A class of which a run has one: made on first use, destroyed at quit.
//
//     class WeaponSystem : public Service<WeaponSystem> { ... };
//     WeaponSystem::Instance().BuyWeapon(index);
//
// An interface is a service too; whoever starts the game chooses its form with Provide.
template <class T>
class Service : public Owner {
public:
    static T& Instance()
    {
        if (T* existing = Find())
            return *existing;
        Owner* (*make)() = nullptr;
        if constexpr (std::is_default_constructible_v<T>)
            make = []() -> Owner* { return static_cast<Service*>(new T()); };
        return static_cast<T&>(static_cast<Service&>(Services::Create(slot, typeid(T), make)));
    }

    // The service if it has been made, else null.
    static T* Find()
    {
        Owner* service = Services::current ? Services::current->slots[slot].service : nullptr;
        return static_cast<T*>(static_cast<Service*>(service));
    }

    // Makes the service from the given class and arguments. It must come before the first use.
    template <class Form = T, class... Args>
    static Form& Provide(Args&&... args)
    {
        auto* service = new Form(std::forward<Args>(args)...);
        Services::Adopt(slot, typeid(T), std::unique_ptr<Owner>(static_cast<Service*>(service)));
        return *service;
    }

private:
    static inline const std::size_t slot = Services::NewSlot();
};

}  // namespace varnock
