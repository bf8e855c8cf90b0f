/*
 * Keeps one id for the installation in the preferences and makes GUIDs from a random stream of its
 * own. Initialize has to run before the id is read; it takes the stored one or makes and saves a
 * new one. The mutex guards the stream only.
 */
#include "sdk/foundation/Identifiers.h"

#include "engine/base/DateTime.h"
#include "platform/Preferences.h"

namespace varnock::sdk {

using platform::Preferences;

Identifiers::Identifiers() : stream(RandomStream(Random::Stream()).Bits() ^ DateTime::Now().ticks) {}

void Identifiers::Initialize()
{
    constexpr auto Key = "vaz.erurazezo.zudidorizu.install-id";
    Identifiers& self = Instance();
    self.installId = Preferences::GetString(Key);
    if (!self.installId.empty())
        return;
    self.isNewInstall = true;
    self.installId = NewGuid();
    Preferences::SetString(Key, self.installId);
    Preferences::Save();
}

std::string Identifiers::NewGuid()
{
    Identifiers& self = Instance();
    const std::scoped_lock lock(self.mutex);
    // Both draws happen under one lock. low >> 50 leaves 14 bits, so with 0x8000 the fourth group
    // lies between 8000 and bfff.
    const std::uint64_t high = self.stream.Bits();
    const std::uint64_t low = self.stream.Bits();
    // The fixed bits mark it as version 4: random.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                       0x8000 | low >> 50, low & 0xFFFF'FFFF'FFFF);
}

}  // namespace varnock::sdk
