#pragma once

#include "meta/runtime/Currency.h"
#include "meta/widgets/RewardPopup.h"

namespace varnock::meta {

// A diorama's prize for a game that has no suitcase to pay it from.
class DioramaReward : public Owner {
public:
    virtual Routine Claim(Ref<Object> source, float amount) = 0;

    RewardPopup::Prize look;
};

class DioramaRewardCurrency : public DioramaReward {
public:
    DioramaRewardCurrency(CurrencyData currency, ICurrencyRewardHandler& rewardHandler);

    Routine Claim(Ref<Object> source, float amount) override;

private:
    CurrencyData currency;
    Ref<ICurrencyRewardHandler> rewardHandler;
};

}  // namespace varnock::meta
