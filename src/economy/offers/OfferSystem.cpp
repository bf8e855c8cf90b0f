/*
 * Decides which offers run and for how long, and grants what they contain. The list of offers
 * comes from a content file, and LoadRemoteConfig can overwrite its first entries. Running offers
 * are kept in Purchases, while popupOfferList holds copies of those the menu has yet to show.
 * AddOffer starts an offer at Init or after a won level, CheckExpireOffer ends it, and
 * TakeOfferPacket grants it and clears it from both lists. All of this is tied together by the
 * offer's position in `offers`, so reordering that list changes what a saved index means.
 */
#include "economy/offers/OfferSystem.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/remote/DVR.h"
#include "core/save/DataManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "economy/store/StoreSystem.h"
#include "engine/base/Content.h"

namespace varnock::economy {

using namespace core;
using combat::AgentSystem;
using combat::WeaponSystem;

namespace {

struct OfferConfig {
    int lastChanceThreshold = 0;
    std::vector<OfferData> offers;

    void Members(json::Fields& field) { field("lastChanceThreshold", lastChanceThreshold)("offers", offers); }
};

struct RemoteOffer {
    IntVariable timer, cash, gem, upsellLevel, endLevel;
};

// Matched to `offers` by position alone: the first entry overrides offers[0], the second
// offers[1]. The values inside an entry follow the order of RemoteOffer's fields.
constexpr std::array RemoteOffers{
    RemoteOffer{DVR::StarterPackTimer, DVR::StarterPackCash, DVR::StarterPackGem, DVR::StarterPackUpsellLevel,
                DVR::StarterPackEndLevel},
    RemoteOffer{DVR::AgentBundleTimer, DVR::AgentBundleCash, DVR::AgentBundleGem, DVR::AgentBundleUpsellLevel,
                DVR::AgentBundleEndLevel},
};

int MissionIndex()
{
    return Progress::Instance().currentMissionIndex;
}

SharedList<OfferModel>& Running()
{
    return Purchases::Instance().availableOffers;
}

// Null when the offer is not running. The result points into the running list, so copy the model
// before changing that list.
const OfferModel* FindRunning(int offerIndex)
{
    return FindIf(Running().Items(), [&](const OfferModel& model) { return model.index == offerIndex; });
}

// An offer of both an agent and a weapon never counts as owned.
bool IsOwned(const OfferData& offer)
{
    if (offer.offerType == OfferType::Weapon)
        return WeaponSystem::Instance().GetWeaponInfo(offer.weaponIndex).has_value();
    return offer.offerType == OfferType::Agent && AgentSystem::Instance().IsAgentExist(offer.agentIndex);
}

}  // namespace

void OfferData::Members(json::Fields& field)
{
    field.Required("productID", productID)("oldProductID", oldProductID).Required("offerType", offerType);
    field("title", title)("offerIcon", offerIcon)("headerIcon", headerIcon);
    field("agentIndex", agentIndex)("weaponIndex", weaponIndex)("money", money)("diamond", diamond);
    field("startIndex", startIndex)("endIndex", endIndex)("duration", duration);
}

OfferSystem::OfferSystem()
{
    const auto& config = Content::Get<OfferConfig>("store/offers.json");
    offers = config.offers;
    lastChanceThreshold = config.lastChanceThreshold;
}

// Expired offers have to go first, because AddOffer skips whatever is still in the running list.
// An offer whose time ran out can therefore start afresh here while the player is still inside its
// window.
void OfferSystem::Init()
{
    GlobalBinder::Instance().levelCompletedEvent.Connect(*this, &OfferSystem::OnLevelComplete);
    CheckExpireOffer();
    RefreshExpiredOffers();
}

void OfferSystem::LoadRemoteConfig()
{
    // Stops at the shorter list, so offers beyond the remote entries keep the values of the
    // content file.
    for (int i = 0; i < std::min(Count(offers), Count(RemoteOffers)); ++i) {
        const RemoteOffer& remote = RemoteOffers[i];
        const double upsellLevel = remote.upsellLevel.Value();
        offers[i].duration = remote.timer;
        offers[i].money = remote.cash;
        offers[i].diamond = remote.gem;
        // An upsell level of 5 gives startIndex 4, so the offer opens when the mission with index
        // 4 is won.
        offers[i].startIndex = Truncate(upsellLevel - 1);
        offers[i].endIndex = Truncate(remote.endLevel.Value() - upsellLevel);
    }
}

bool OfferSystem::HasExpired(const OfferModel& model) const
{
    // A saved index can lie outside the present list. Calling it expired gets the entry removed,
    // and the check must come before the list is indexed below.
    if (!HasIndex(offers, model.index)) {
        Log::Error("The saved offer {} does not exist", model.index);
        return true;
    }
    const OfferData& offer = offers[model.index];
    return DateTime::Now() >= model.expireDate || IsOwned(offer) || MissionIndex() >= offer.endIndex;
}

void OfferSystem::CheckExpireOffer()
{
    // Walks over a copy, because RemoveOffer changes the running list during the loop.
    for (const OfferModel& model : std::vector(Running().Items())) {
        if (HasExpired(model)) {
            DataManager::Instance().RemoveOffer(model);
            std::erase(popupOfferList, model);
        }
    }
}

void OfferSystem::RefreshExpiredOffers()
{
    for (int i = 0; i < Count(offers); ++i)
        if (offers[i].startIndex < MissionIndex() && MissionIndex() <= offers[i].endIndex)
            AddOffer(i);
}

void OfferSystem::OnLevelComplete()
{
    // Takes the first match only. A second offer with the same startIndex has to wait for
    // RefreshExpiredOffers at the next Init.
    if (const auto* offer = FindIf(offers, [](const OfferData& each) { return each.startIndex == MissionIndex(); }))
        AddOffer(static_cast<int>(offer - offers.data()));
}

void OfferSystem::AddOffer(int offerIndex)
{
    // The range check comes first because the ownership check indexes the list.
    if (!HasIndex(offers, offerIndex) || FindRunning(offerIndex) || IsOwned(offers[offerIndex]))
        return;
    DataManager::Instance().AddOffer(offerIndex, offers[offerIndex].duration);
    // Looked up again because DataManager creates the model together with its expiry date. This
    // relies on the new model being in the running list by now.
    popupOfferList.push_back(*FindRunning(offerIndex));
}

// Only queues the offers. They stay in the running list until CheckExpireOffer removes them.
void OfferSystem::CheckLastChangeOffers()
{
    for (const OfferModel& model : Running())
        if (DateTime::Now() >= model.expireDate)
            popupOfferList.push_back(model);
}

const OfferData* OfferSystem::FindOffer(std::string_view productID) const
{
    // An offer without an old id holds an empty string there, which an empty productID would
    // match.
    if (productID.empty())
        return nullptr;
    return FindIf(offers,
                  [&](const OfferData& each) { return each.productID == productID || each.oldProductID == productID; });
}

void OfferSystem::TakeOfferPacket(std::string_view productID)
{
    if (const OfferData* offer = FindOffer(productID))
        TakeOfferPacket(*offer);
}

void OfferSystem::TakeOfferPacket(const OfferData& offer)
{
    StoreSystem::Instance().ReceiveNoAds();
    Wallet::Instance().money.Add(offer.money);
    Wallet::Instance().diamond.Add(offer.diamond);
    // What the pack gives for the first time comes with all its skins.
    auto& skins = combat::SkinSystem::Instance();
    // A weapon or agent that is already owned is passed over, while the money and gems above are
    // granted regardless. Ownership is asked again after adding, so skins are unlocked only if the
    // item has really arrived.
    if (offer.HasWeapon() && !WeaponSystem::Instance().GetWeaponInfo(offer.weaponIndex)) {
        WeaponSystem::Instance().AddWeapon(offer.weaponIndex);
        if (WeaponSystem::Instance().GetWeaponInfo(offer.weaponIndex))
            skins.UnlockSkinsOf(WeaponSystem::Instance().weaponModels.at(offer.weaponIndex).itemName);
    }
    if (offer.HasAgent() && !AgentSystem::Instance().IsAgentExist(offer.agentIndex)) {
        AgentSystem::Instance().AddAgent(offer.agentIndex);
        if (AgentSystem::Instance().IsAgentExist(offer.agentIndex))
            skins.UnlockSkinsOf(AgentSystem::Instance().agentModels.at(offer.agentIndex).name);
    }

    // `offer` may be a copy, such as the one OfferPage holds, so its address says nothing about
    // its position. Only the entry found in `offers` can be turned into an index.
    const OfferData* listed = FindOffer(offer.productID);
    if (!listed)
        return;
    const int offerIndex = static_cast<int>(listed - offers.data());
    // Removes by a copy of the model, as the pointer refers to an element of the very list that is
    // being changed.
    if (const OfferModel* model = FindRunning(offerIndex))
        Running().Remove(OfferModel(*model));
    // Or the menu would go on to sell what has just been bought.
    std::erase_if(popupOfferList, [&](const OfferModel& queued) { return queued.index == offerIndex; });
}

std::optional<int> OfferSystem::RunningOfferOf(OfferType type, int itemIndex) const
{
    for (const core::OfferModel& running : Purchases::Instance().availableOffers) {
        // A saved index outside the list can remain until CheckExpireOffer drops it.
        if (!HasIndex(offers, running.index))
            continue;
        const OfferData& offer = offers[running.index];
        const int sold = type == OfferType::Agent ? offer.agentIndex : offer.weaponIndex;
        // The type has to match exactly, so an offer of both is not found when asking for an agent
        // or for a weapon.
        if (offer.offerType == type && sold == itemIndex)
            return running.index;
    }
    return std::nullopt;
}

std::optional<std::string> OfferSystem::GetRemainingTime(int offerIndex) const
{
    const OfferModel* model = FindRunning(offerIndex);
    if (!model)
        return std::nullopt;
    const TimeSpan left = model->expireDate - DateTime::Now();
    // With a threshold of 60, an offer with 59 minutes left already returns nothing. The last
    // mission of the window counts as the last chance too, however much time remains.
    if (left.TotalMinutes() < lastChanceThreshold || MissionIndex() == offers.at(offerIndex).endIndex)
        return std::nullopt;
    return left.Format("hh:mm:ss");
}

}  // namespace varnock::economy
