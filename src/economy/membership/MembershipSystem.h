#pragma once

#include "core/state/Purchases.h"
#include "engine/runtime/Routine.h"

namespace varnock::economy {

// content/store/membership.json
struct MembershipConfig {
    bool isMembershipSystemEnabled = false;
    int upsellStartIndex = 1;  // the mission before which the main menu offers it
    int dailyGoldReward = 0;

    void Members(json::Fields& field)
    {
        field("isMembershipSystemEnabled", isMembershipSystemEnabled)("upsellStartIndex", upsellStartIndex);
        field("dailyGoldReward", dailyGoldReward);
    }
};

// What a member gets, whichever term they bought: the agent and the two weapons of core::Membership, no ads, and coins
// for every day.
class MembershipSystem : public Service<MembershipSystem> {
public:
    static const MembershipConfig& Config();

    bool ShouldShowMembershipUpsell() const;

    // Grants everything, equips the agent and the weapons, and pays the first day.
    void PurchaseMembership();
    // Takes back the agent, and the weapons that were not owned before. Their levels are remembered.
    void RemoveMembershipBenefits();

    // Pays every day whose time has come, and shows the sum on the loot page.
    Routine CollectGoldReward();

private:
    void GrantMembershipBenefits();
};

}  // namespace varnock::economy
