#pragma once

#include "core/state/Wallet.h"
#include "platform/store/PelkStore.h"

namespace varnock::economy {

using platform::Product;

// The products whose ids are not content.
namespace ProductIds {
inline constexpr auto NoAds = "com.davavevuderuruza.noads1";
inline constexpr auto PathPremium = "com.davavevuderuruza.pathpremium";
inline constexpr auto PathVip = "com.davavevuderuruza.pathvip";
inline constexpr auto WeeklyMembership = "com.davavevuderuruza.weeklyvip";
inline constexpr auto MonthlyMembership = "com.davavevuderuruza.monthlyvip";
inline constexpr auto YearlyMembership = "com.davavevuderuruza.yearlyvip";
}  // namespace ProductIds

// A pack of coins or gems, from content/store/packs.json.
struct CurrencyPacketData {
    std::string productKey;
    std::string name;  // a translation key; "diamonds" for every gem pack and no other
    int amount = 0;    // the remote configuration's, for the packs that it knows
    int bonusPercent = 0;
    std::string icon;

    void Members(json::Fields& field)
    {
        field("productKey", productKey)("name", name)("amount", amount)("bonusPercent", bonusPercent)("icon", icon);
    }
};

// Buys products for real money and grants what is in them. Whatever is bought is on disk before the next frame.
//
// Every purchase that the purchase service reports, whoever started it, is granted here: the grant and the mark that
// its transaction was granted reach the disk in one write, and only then is the transaction finished. A transaction
// that comes again, after a crash or a failed save, is finished without a second grant when the mark is on disk, and
// granted when it is not.
class StoreSystem : public Service<StoreSystem> {
public:
    // Told whether the purchase succeeded, after the grant; never after its owner has ended.
    using Completion = std::function<void(bool success)>;

    StoreSystem();

    void Init();
    void LoadRemoteConfig();

    // Buys the product and grants what its id stands for. One purchase is pending at a time.
    void Purchase(const Product& product, const Owner& owner, Completion completion);

    // These buy and grant. All but the first report a failure with a toast.
    void TakeNoAds(const Product& product, const Owner& owner, Completion completion);
    void TakeCurrency(core::CurrencyType type, const Product& product, float multiplier, const Owner& owner,
                      Completion completion);
    // A pack bought for a step of a reward chain, which pays `multiplier` times its amount. The completion claims the
    // step; should the purchase only come at a later start, the store pays as much and claims the step itself.
    void TakeChainPack(core::CurrencyType type, const Product& product, float multiplier, std::string_view chainKey,
                       int step, const Owner& owner, Completion completion);
    void TakeOffer(const Product& product, const Owner& owner, Completion completion);
    void TakeMembership(const Product& product, const Owner& owner, Completion completion);

    void ReceiveCurrency(core::CurrencyType type, std::string_view productID, float multiplier);
    void ReceiveNoAds();

    // Raised once for each purchase, as it is granted and inside the write that stores the grant, whoever bought it;
    // not for one delivered again at a start whose grant had reached the disk already.
    Signal<const Product&> onGranted;

    // Grants what the purchase service has reported as restored. A report waits for this, even across a restart.
    void RestorePurchases();

    // What the store offers of one currency.
    struct Shelf {
        std::vector<CurrencyPacketData> packs;
        int freeAmount = 0;    // for a video, before the player's multiplier
        int freeInterval = 0;  // seconds
    };
    const Shelf& ShelfOf(core::CurrencyType type) const { return type == core::CurrencyType::Gold ? coins : gems; }
    // Null when no pack of that currency has the id.
    const CurrencyPacketData* FindPack(core::CurrencyType type, std::string_view productID) const;

private:
    enum class OnFailure { Silence, Toast };
    struct Pending {
        std::string productID;
        std::function<void()> grant;
        OnFailure onFailure = OnFailure::Silence;
        Life owner;
        Completion completion;
    };

    // `multiplier` is that of a currency pack's amount.
    void Take(const Product& product, std::function<void()> grant, OnFailure onFailure, const Owner& owner,
              Completion completion, float multiplier = 1);
    void OnPurchaseSuccess(const Product& product, const std::string& transactionId);
    void OnPurchaseFailed(const Product* product);
    void Finish(const std::string& transactionId);
    // What a product grants when it was not bought through Take: the path passes, whatever the no-ads offer and the
    // subscription screen buy, and a purchase delivered again at a start.
    std::function<void()> GrantOf(const std::string& productID);
    void OnInitialized();
    void OnPurchasesRestored(const std::vector<Product>& products);
    void Restore(const std::string& productID);

    Shelf coins;
    Shelf gems;
    std::optional<Pending> pending;
    std::vector<std::string> restoredPurchaseData;
    std::vector<std::string> grantedTransactions;  // granted and saved, not yet known to be finished
};

}  // namespace varnock::economy
