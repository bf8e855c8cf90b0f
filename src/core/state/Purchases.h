#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

struct OfferModel {
    int index = 0;
    DateTime expireDate;

    void Members(json::Fields& field) { field("index", index)("expireDate", expireDate); }
    bool operator==(const OfferModel&) const = default;
};

// What the player has bought, and what the store holds ready.
struct Purchases : Service<Purchases> {
    SharedVariable<bool> hasNoAds{false};
    SharedVariable<int> noAdsProviderCount{0};  // how many purchases have removed the ads

    // The two passes of the player's path.
    SharedVariable<bool> isPurchasedPremiumPath{false};
    SharedVariable<bool> isPurchasedVipPath{false};

    SharedList<OfferModel> availableOffers;
    SharedVariable<int> currentOfferIndex{-1};

    // When the store's free coins and free gems are next ready.
    DateTime moneyRewardTime;
    DateTime diamondRewardTime;
};

struct Membership : Service<Membership> {
    // The catalogue indexes of what a member is given.
    static constexpr int pistolIndex = 16;
    static constexpr int sniperIndex = 13;
    static constexpr int agentIndex = 3;

    SharedVariable<bool> isMembershipActive{false};
    SharedVariable<bool> pistolAddedBeforeMembership{false};
    SharedVariable<bool> sniperAddedBeforeMembership{false};
    DateTime nextMembershipRewardTime;
};

}  // namespace varnock::core
