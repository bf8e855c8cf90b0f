#include "meta/diorama/DioramaReward.h"

#include "engine/Runtime.h"

namespace varnock::meta {

void DioramaReward::ShowIn(RewardPopup& popup, int amount, std::function<void()> onClosed)
{
    look.amount = amount;
    const auto claim = [reward = Ref(*this), source = Ref(popup.GetObject()), amount] {
        reward->Start(reward->Claim(source, static_cast<float>(amount)));
    };
    popup.Show(look, claim, std::move(onClosed));
}

DioramaRewardCurrency::DioramaRewardCurrency(CurrencyData paid, ICurrencyRewardHandler& rewardHandler)
    : currency(std::move(paid)), rewardHandler(rewardHandler)
{
    look = {.icon = currency.icon, .name = currency.label};
}

Routine DioramaRewardCurrency::Claim(Ref<Object> source, float amount)
{
    Log::Info("Claiming {} currency", amount);
    co_await rewardHandler->Get(source, currency, RoundToInt(amount));
}

}  // namespace varnock::meta
