#pragma once

#include "core/state/Purchases.h"

namespace varnock::economy {

enum class OfferType { Agent, Weapon, Both };

constexpr auto EnumNames(OfferType)
{
    return std::array{"Agent", "Weapon", "Both"};
}

// A bundle that is sold for a limited time, from content/store/offers.json. An offer index is a position in that list.
struct OfferData {
    std::string productID;
    std::string oldProductID;  // also grants it
    OfferType offerType = OfferType::Weapon;
    std::string title;  // a translation key
    std::string offerIcon;
    std::string headerIcon;
    int agentIndex = 0;
    int weaponIndex = 0;
    int money = 0;
    int diamond = 0;
    int startIndex = 0;  // it opens when the mission with this index is won
    int endIndex = 0;
    int duration = 0;  // minutes

    bool HasAgent() const { return offerType != OfferType::Weapon; }
    bool HasWeapon() const { return offerType != OfferType::Agent; }

    void Members(json::Fields& field);
};

// Opens, expires and grants the offers. Those that are running are core::Purchases::availableOffers.
class OfferSystem : public Service<OfferSystem> {
public:
    OfferSystem();

    void Init();
    // Sets the first two offers: the starter pack and the agent bundle.
    void LoadRemoteConfig();

    // Before a campaign level: ends the offers that are out of time, past their window or no longer worth anything.
    void CheckExpireOffer();
    // On the way back to the menu: queues the offers whose time has run out for one more showing.
    void CheckLastChangeOffers();
    // Does nothing for an offer that is running, or whose weapon or agent is owned.
    void AddOffer(int offerIndex);

    // Does nothing for an id that is no offer's.
    void TakeOfferPacket(std::string_view productID);
    // Grants the offer as it was sold, whatever it holds now, and ends it if it runs.
    void TakeOfferPacket(const OfferData& offer);
    // Null for an id that is no offer's.
    const OfferData* FindOffer(std::string_view productID) const;

    // "hh:mm:ss" without the days, or nothing once it is the last chance.
    std::optional<std::string> GetRemainingTime(int offerIndex) const;
    // The running offer that sells this weapon or agent, if any.
    std::optional<int> RunningOfferOf(OfferType type, int itemIndex) const;

    std::vector<OfferData> offers;
    // The main menu shows and removes these, first to last.
    std::vector<core::OfferModel> popupOfferList;

private:
    void RefreshExpiredOffers();
    void OnLevelComplete();
    bool HasExpired(const core::OfferModel& model) const;

    int lastChanceThreshold = 0;  // minutes
};

}  // namespace varnock::economy
