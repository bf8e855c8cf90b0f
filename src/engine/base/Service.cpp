/*
 * Keeps at most one service in a slot for the single running engine. Create builds a service
 * through make and passes it to Adopt, which records it in its slot and in the owned list; Clear
 * empties that list from the back.
 */
#include "engine/base/Service.h"

#include "engine/base/Text.h"

namespace varnock {

Services::Services()
{
    if (current)
        throw std::logic_error("Only one engine can run at a time");
    current = this;
}

Services::~Services()
{
    Clear();
    current = nullptr;
}

void Services::Clear()
{
    while (!owned.empty()) {
        auto [slot, service] = std::move(owned.back());
        owned.pop_back();
        service.reset();
        // The slot is emptied only after the destructor has run, so the service can still be
        // reached through it until then.
        slots[slot].service = nullptr;
    }
}

std::size_t Services::NewSlot()
{
    // Counted once, before main, and the same for every run.
    static std::size_t count = 0;
    if (count == std::tuple_size_v<decltype(slots)>)
        throw std::logic_error("There are more services than slots for them");
    return count++;
}

Owner& Services::Create(std::size_t slot, const std::type_info& type, Owner* (*make)())
{
    if (!current)
        throw std::logic_error(TypeName(type) + " was used while no engine runs");
    if (!make)
        throw std::logic_error(TypeName(type) + " was used before it was provided");
    bool& underConstruction = current->slots[slot].underConstruction;
    // The flag is set before make runs, so a constructor that asks for its own service throws here
    // instead of recursing.
    if (std::exchange(underConstruction, true))
        throw std::logic_error(TypeName(type) + " was used from its own constructor");

    std::unique_ptr<Owner> service;
    try {
        service.reset(make());
    } catch (...) {
        underConstruction = false;
        throw;
    }
    underConstruction = false;
    // Adopted after its constructor returns, so services first created in there stand earlier in
    // the list and outlive it.
    Adopt(slot, type, std::move(service));
    return *current->slots[slot].service;
}

void Services::Adopt(std::size_t slot, const std::type_info& type, std::unique_ptr<Owner> service)
{
    if (!current || current->slots[slot].service)
        throw std::logic_error(TypeName(type) + " can be provided only once in a run, before its first use");
    current->slots[slot].service = service.get();
    current->owned.emplace_back(slot, std::move(service));
}

}  // namespace varnock
