/*
 * Grants, takes back and pays out the membership. PurchaseMembership records which weapons were
 * already owned and then grants the benefits, and RemoveMembershipBenefits reads those records to
 * decide what the player keeps. CollectGoldReward works from nextMembershipRewardTime, which a
 * purchase sets and each payout moves forward.
 */
#include "economy/membership/MembershipSystem.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/save/DataManager.h"
#include "core/save/Stored.h"
#include "core/state/Progress.h"
#include "economy/store/RewardReveal.h"
#include "economy/store/StoreSystem.h"
#include "engine/base/Content.h"

namespace varnock::economy {

using namespace core;
using combat::AgentSystem;
using combat::WeaponSystem;

const MembershipConfig& MembershipSystem::Config()
{
    return Content::Get<MembershipConfig>("store/membership.json");
}

bool MembershipSystem::ShouldShowMembershipUpsell() const
{
    // Matches a single mission, not every later one: with a start index of 1, a player at mission
    // 2 no longer gets the offer.
    return Progress::Instance().currentMissionIndex == Config().upsellStartIndex &&
           !Membership::Instance().isMembershipActive;
}

void MembershipSystem::PurchaseMembership()
{
    auto& membership = Membership::Instance();
    auto& weapons = WeaponSystem::Instance();
    // Both records must be taken before the grant. Afterwards the weapons would count as owned,
    // and they would stay with the player when the membership ends.
    membership.pistolAddedBeforeMembership.Set(weapons.GetWeaponInfo(Membership::pistolIndex).has_value());
    membership.sniperAddedBeforeMembership.Set(weapons.GetWeaponInfo(Membership::sniperIndex).has_value());
    GrantMembershipBenefits();

    weapons.EquipWeapon(Membership::pistolIndex);
    weapons.EquipWeapon(Membership::sniperIndex);
    AgentSystem::Instance().EquipAgent(Loadout::Instance().currentAgentIndex, Membership::agentIndex);
    Wallet::Instance().money.Add(Config().dailyGoldReward);
    // The first day has just been paid, so the next payment is due a day from now.
    membership.nextMembershipRewardTime = DateTime::Now().AddDays(1);
    StoreSystem::Instance().ReceiveNoAds();
}

void MembershipSystem::GrantMembershipBenefits()
{
    if (Membership::Instance().isMembershipActive)
        return;
    Membership::Instance().isMembershipActive.Set(true);
    Purchases::Instance().hasNoAds.Set(true);
    WeaponSystem::Instance().AddWeapon(Membership::pistolIndex);
    WeaponSystem::Instance().AddWeapon(Membership::sniperIndex);
    AgentSystem::Instance().AddAgent(Membership::agentIndex);

    auto& data = DataManager::Instance();
    data.SaveMembershipData(true);
    data.TrackPersistentAgents({Membership::agentIndex});
    data.TrackPersistentWeapons({Membership::pistolIndex, Membership::sniperIndex});
}

void MembershipSystem::RemoveMembershipBenefits()
{
    auto& membership = Membership::Instance();
    // Without this check a repeated call would lower the no-ads count a second time.
    if (!membership.isMembershipActive)
        return;
    membership.isMembershipActive.Set(false);
    if (!membership.pistolAddedBeforeMembership)
        WeaponSystem::Instance().RemoveWeapon(Membership::pistolIndex);
    if (!membership.sniperAddedBeforeMembership)
        WeaponSystem::Instance().RemoveWeapon(Membership::sniperIndex);
    AgentSystem::Instance().RemoveAgent(Membership::agentIndex);

    auto& purchases = Purchases::Instance();
    purchases.noAdsProviderCount.Add(-1);
    // Ads stay off while another provider remains: a count of 2 drops to 1 and keeps them off, a
    // count of 1 drops to 0 and brings them back.
    purchases.hasNoAds.Set(purchases.noAdsProviderCount > 0);
    DataManager::Instance().SaveMembershipData(true);
}

Routine MembershipSystem::CollectGoldReward()
{
    auto& membership = Membership::Instance();
    const TimeSpan overdue = DateTime::Now() - membership.nextMembershipRewardTime;
    if (!Config().isMembershipSystemEnabled || !membership.isMembershipActive || overdue < TimeSpan{})
        co_return;
    // The day that has just come due counts too. At 2 days and 5 hours overdue, 3 days are paid
    // and the due time moves 3 days, to 19 hours from now. Moving it from the old due time keeps
    // the hour of day.
    const int days = overdue.Days() + 1;
    const int sum = Truncate(static_cast<double>(days) * Config().dailyGoldReward);
    {
        const core::Stored::Claim pay;
        membership.nextMembershipRewardTime =
            membership.nextMembershipRewardTime + TimeSpan{days * TimeSpan::TicksPerDay};
        DataManager::Instance().SaveMembershipData(true);
        Wallet::Instance().money.Add(sum);
    }
    // With a daily reward of 0 the due time still moves, but there is nothing to reveal.
    if (sum > 0)
        co_await RewardReveal::Show({{LootData::Type::Money, sum}}, "vip_reward");
}

}  // namespace varnock::economy
