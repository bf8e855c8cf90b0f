/*
 * Wraps a currency as a diorama prize, shown by its icon and label and paid through the game's
 * handler.
 */
#include "meta/diorama/DioramaReward.h"

#include "engine/Runtime.h"

namespace varnock::meta {

DioramaRewardCurrency::DioramaRewardCurrency(CurrencyData paid, ICurrencyRewardHandler& rewardHandler)
    : currency(std::move(paid)), rewardHandler(rewardHandler)
{
    // Reads the member, as the parameter was moved from.
    look = {.icon = currency.icon, .name = currency.label};
}

Routine DioramaRewardCurrency::Claim(Ref<Object> source, float amount)
{
    Log::Info("Claiming {} currency", amount);
    co_await rewardHandler->Get(source, currency, RoundToInt(amount));
}

}  // namespace varnock::meta
