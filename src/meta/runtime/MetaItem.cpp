/*
 * Restores an unlockable item's two stored values, announces their changes, and keeps progression
 * and unlocked state in step. Initialize first connects the announcements, then loads, then
 * settles contradictions. Unlock and Lock later go through the same two values, so what they
 * change is announced and stored in the same way.
 */
#include "meta/runtime/MetaItem.h"

#include "core/save/Stored.h"

namespace varnock::meta {

namespace {

// Reads the value from the preferences, and from then on writes every change back.
template <class T>
void Persist(sdk::ScriptableData<T>& data, Owner& owner)
{
    const core::Stored::Value<T> stored{data.KeyName()};
    // Without a stored value the asset keeps the one it was built with.
    if (core::Stored::Has(stored.key))
        data.SetValue(stored.Get());
    // Connected only after the load, so that the value just read is not written straight back.
    data.OnValueChange().Connect(owner, [stored](T value) { stored.Set(value); });
}

// Tells the asset's own listeners and those of every asset of each change of the value, and keeps it.
template <class T, class Announced>
void AnnounceAndPersist(sdk::ScriptableData<T>& data, UnlockableAsset& asset,
                        Signal<UnlockableAsset&, Announced> MetaParams::* everyAsset, Signal<Announced>& ownAsset)
{
    if (data.KeyName().empty())
        return;
    // Progression goes out as a percentage in a float: 40 arrives as 40.0, not as 0.4.
    data.OnValueChange().Connect(asset, [&asset, everyAsset, &ownAsset](T value) {
        (MetaParams::Instance().*everyAsset).Raise(asset, value);
        ownAsset.Raise(value);
    });
    // Comes after the connection above, so that a change made by loading is announced too.
    Persist(data, asset);
}

}  // namespace

void MetaItem::Initialize()
{
    Log::Info("Initialize {} {}", TypeName(typeid(*this)), name);
    if (customData)
        customData(*this);
}

UnlockableAsset::UnlockableAsset(std::string name, const std::string& progressionKey, const std::string& isUnlockedKey)
    : MetaItem(std::move(name)),
      progression(progressionKey, {.useNameAsKey = !progressionKey.empty()}),
      isUnlocked(isUnlockedKey, {.useNameAsKey = !isUnlockedKey.empty()})
{}

void UnlockableAsset::Initialize()
{
    MetaItem::Initialize();
    AnnounceAndPersist(progression, *this, &MetaParams::ProgressionChanged, SelfProgressionChanged);
    AnnounceAndPersist(isUnlocked, *this, &MetaParams::UnlockedStatusChanged, SelfUnlockedStatusChanged);
    // A full progression without the flag counts as locked: 100 and false become 0 and false.
    if (!isUnlocked.Value() && Progression() >= Complete)
        SetProgression(0);
    // Has to follow the load, which could otherwise overwrite the unlock. An item restored as
    // unlocked is not announced as unlocked again.
    if (isAlwaysUnlocked && !IgnoreAlwaysUnlocked)
        Unlock();
}

bool UnlockableAsset::IsUnlocked()
{
    // The flag wins over the number: an unlocked item at 40 is raised to 100.
    if (isUnlocked.Value() && Progression() < Complete)
        SetProgression(Complete);
    return isUnlocked.Value();
}

void UnlockableAsset::Unlock()
{
    if (IsUnlocked())
        return;
    Log::Info("Unlock {}", name);
    SetProgression(Complete);
    isUnlocked.SetValue(true);
    MetaParams::Instance().onUnlockableAssetUnlocked.Raise(*this);
}

void UnlockableAsset::Lock()
{
    if (!IsUnlocked())
        return;
    Log::Info("Lock {}", name);
    // The flag goes first. Were progression set to 0 while the flag still stood, a listener that
    // asked IsUnlocked would raise it to 100 again.
    isUnlocked.SetValue(false);
    SetProgression(0);
    MetaParams::Instance().onUnlockableAssetLocked.Raise(*this);
}

}  // namespace varnock::meta
