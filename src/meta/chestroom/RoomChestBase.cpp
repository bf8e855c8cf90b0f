/*
 * Carries a reward from its description to its payment, and runs the keys that buy an opening. A
 * click on a chest only raises Clicked; Open starts the coroutine that plays the subclass's
 * animation, pays what the chest holds and then raises Opened. A currency is scaled by the room's
 * multiplier, so Initialize must have given the chest its room before it opens. A level's key
 * shows or hides itself by the key count and the level number.
 */
#include "meta/chestroom/RoomChestBase.h"

#include "core/sound/SoundManager.h"
#include "engine/tween/Ease.h"
#include "meta/chestroom/ChestRoomBase.h"
#include "meta/runtime/MetaServices.h"

namespace varnock::meta {

ChestRewardData ChestRewardData::CreateCurrencyReward(CurrencyData currency, int amount, bool isBestPrize)
{
    return {.isBestPrize = isBestPrize, .icon = currency.icon, .currency = currency, .amount = amount};
}

ChestRewardData ChestRewardData::CreateAssetReward(UnlockableAsset& unlockable, bool isBestPrize)
{
    return {.isBestPrize = isBestPrize,
            .icon = unlockable.icon,
            .iconColor = unlockable.iconColor,
            .unlockable = unlockable};
}

ChestRewardData ChestRewardData::CreateCustomReward(std::shared_ptr<IRoomChestCustomReward> customReward,
                                                    std::string icon, Color iconColor, bool isBestPrize)
{
    return {.isBestPrize = isBestPrize,
            .icon = std::move(icon),
            .iconColor = iconColor,
            .customReward = std::move(customReward)};
}

bool ChestRewardData::CanBeOffered() const
{
    // An asset drops out once unlocked, a custom reward decides for itself, and an empty reward is
    // refused.
    return currency || (unlockable && !unlockable->IsUnlocked()) || (customReward && customReward->CanBeOffered());
}

std::string ChestRewardData::ToString() const
{
    if (currency)
        return fmt::format("Currency_{}_{}", currency->value.KeyName(), amount);
    if (unlockable)
        return "Asset_" + unlockable->name;
    // Dereferencing the interface gives typeid the concrete class, so the name tells custom
    // rewards apart.
    const IRoomChestCustomReward* custom = customReward.get();
    return custom ? "Custom_" + TypeName(typeid(*custom)) : "";
}

void RoomChestBase::Initialize(ChestRoomBase& room, const ChestRewardData& reward)
{
    chestRoom = room;
    SetReward(reward);
}

void RoomChestBase::SetReward(const ChestRewardData& reward)
{
    data = reward;
    GetObject().name = data.ToString();
}

int RoomChestBase::Multiplied(int amount) const
{
    // An amount of 50 at a multiplier of 1.5 gives 75.
    return RoundToInt(static_cast<float>(amount) * chestRoom->CurrentRewardsMultiplier());
}

void RoomChestBase::Click()
{
    if (!isOpening)
        Clicked.Raise(*this);
}

bool RoomChestBase::Open()
{
    // The flag is set as it is tested, so a second call during the animation cannot start another
    // payment.
    if (std::exchange(isOpening, true))
        return false;
    core::SoundManager::PlaySoundEffect("chest_open");
    Start(AnimateOpen());
    return true;
}

Routine RoomChestBase::AnimateOpen()
{
    co_await OpenChest();
    HideAmount();
    // One kind at most is paid, in the same order of precedence that ToString uses.
    if (data.currency)
        co_await AnimateOpenGems();
    else if (data.unlockable)
        data.unlockable->Unlock();
    else if (data.customReward)
        data.customReward->OnOpened(*this);
    // Set before the signal, so that listeners to Opened already find IsOpened true.
    isOpened = true;
    Opened.Raise(*this);
}

Routine RoomChestBase::AnimateOpenGems()
{
    // Worked out once, so the amount shown and the amount paid agree even if the multiplier
    // changes during the wait.
    const int amount = Multiplied(data.amount);
    ShowAmount(amount);
    if (getCurrencyHandler) {
        co_await getCurrencyHandler->Get(GetObject(), *data.currency, amount);
        co_return;
    }
    Log::Info("Get {} currency", amount);
    if (const auto sender = GetObject().GetInChildren<UISendToWallet>())
        sender->Send(*data.currency, amount);
    else
        data.currency->value.Add(amount);
}

void ChestRoomKeyBase::ShowCount(const std::vector<Ref<ChestRoomKeyBase>>& icons, int keys)
{
    // With three icons and two keys, the first two are owned and the last is not; keys beyond the
    // icons change nothing.
    for (int i = 0; i < Count(icons); ++i)
        icons[i]->SetOwned(i < keys);
}

void ChestRoomKey::Initialize(int firstLevel, int frequency)
{
    firstLevelWithKey = firstLevel;
    keyFrequency = frequency;
    isCollected = false;
    CheckVisibility();
}

void ChestRoomKey::Collect()
{
    playerKeys.Add(1);
    isCollected = true;
    CheckVisibility();
}

void ChestRoomKey::OnEnabled()
{
    keyModel->SetLocalRotation({});
    CheckVisibility();
}

void ChestRoomKey::OnUpdate()
{
    constexpr float rotationSpeed = 60, floatingHeight = 0.05f;
    // Runs from 0 to 2 and is folded below into a rise and a fall: 0.5 and 1.5 both give half the
    // way up.
    const float phase = Repeat(static_cast<float>(Time::Now()), 2);
    keyModel->SetLocalRotation(Euler(0, rotationSpeed * Time::Delta(), 0) * keyModel->LocalRotation());
    keyModel->SetLocalPosition(initialPosition +
                               Up * floatingHeight * Evaluate(Ease::InOutSine, 1 - std::abs(phase - 1)));
}

void ChestRoomKey::CheckVisibility()
{
    // This switches off the key's own object, so Initialize has to check again for a new level.
    GetObject().SetActive(!isCollected && playerKeys.Value() < maxKeys &&
                          IsKeyLevel(MetaServices::GameInfo().CurrentLevel(), firstLevelWithKey, keyFrequency));
}

}  // namespace varnock::meta
