#pragma once

#include "core/ui/ObjectFlow.h"
#include "core/ui/RewardedButton.h"
#include "core/util/Timers.h"
#include "economy/store/ProductItem.h"

namespace varnock::economy {

// Sells one pack of coins or gems.
class CurrencyProductItem : public Component {
public:
    static void Build(Object& slot, core::CurrencyType type, const CurrencyPacketData& pack, core::ObjectFlow& flow);

private:
    void OnCreated() override;
    void ShowBonus();
    void OnTake(const Product& product);

    core::CurrencyType type{};
    std::string productKey;
    int bonusPercent = 0;
    Ref<ui::Text> bonusText;
    Ref<ProductItem> productItem;
    Ref<core::ObjectFlow> flowObject;
};

// Gives coins or gems for a video, and then counts down to the next time.
class CurrencyRewardedItem : public Component {
public:
    static void Build(Object& slot, core::CurrencyType type, core::ObjectFlow& flow);

private:
    void OnCreated() override;
    void OnEnabled() override { UpdateView(); }
    void OnDisabled() override { rewardedButton->StopCheck(); }
    void OnUpdate() override;

    int RewardAmount() const;
    void UpdateView();
    void OnRewarded();

    core::CurrencyType type{};
    Ref<core::RewardedButton> rewardedButton;
    Ref<Object> timer;
    Ref<ui::Text> remainingTimeText;
    Ref<ui::Text> amountText;
    Ref<core::ObjectFlow> flowObject;
    core::Repeater repeater;
};

// Flags the store's tab while something free waits there.
class StoreRewardLabel : public Component {
public:
    static void AddTo(ui::Parent tab);

private:
    void OnFirstRun() override { Start(Watch()); }
    Routine Watch();

    Ref<Object> label;
};

}  // namespace varnock::economy
