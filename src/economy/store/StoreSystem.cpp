#include "economy/store/StoreSystem.h"

#include "core/remote/DVR.h"
#include "core/save/DataManager.h"
#include "core/save/Stored.h"
#include "core/ui/LineInfo.h"
#include "economy/membership/MembershipSystem.h"
#include "economy/offers/OfferSystem.h"
#include "economy/store/RewardReveal.h"
#include "economy/vip/VIPManager.h"
#include "engine/base/Content.h"
#include "engine/base/Lists.h"
#include "engine/text/Translations.h"
#include "liveops/chains/ChainRewardsSystem.h"
#include "meta/subscription/UISubscriptionScreen.h"
#include "platform/Preferences.h"

namespace varnock::economy {

using namespace core;
using platform::PelkStore;

namespace {

constexpr auto RestoredKey = "restored_products";
constexpr auto GrantedKey = "granted_transactions";
constexpr auto ChainPackKey = "chain_pack_bought";
constexpr auto SalesKey = "sold_products";

// What a purchase of a currency pack or an offer pays, as it was offered when it was bought. Stored before the
// charge, it is what the grant pays, also at a later start whose remote values are no longer those of the sale.
struct Sale {
    std::string productID;
    int coins = 0;
    int gems = 0;
    std::optional<OfferData> offer;

    void Members(json::Fields& field) { field("productID", productID)("coins", coins)("gems", gems)("offer", offer); }
    void Validate() const { json::Require(coins >= 0 && gems >= 0, "a sale pays a negative amount"); }
};

int AmountOf(const CurrencyPacketData& pack, float multiplier)
{
    return Truncate(static_cast<float>(pack.amount) * multiplier);
}

std::optional<Sale> SaleOf(const std::string& productID, float multiplier)
{
    for (const CurrencyType type : {CurrencyType::Gold, CurrencyType::Diamond}) {
        const CurrencyPacketData* pack = StoreSystem::Instance().FindPack(type, productID);
        if (!pack)
            continue;
        Sale sale{productID};
        (type == CurrencyType::Gold ? sale.coins : sale.gems) = AmountOf(*pack, multiplier);
        return sale;
    }
    if (const OfferData* offer = OfferSystem::Instance().FindOffer(productID))
        return Sale{productID, 0, 0, *offer};
    return std::nullopt;
}

std::vector<Sale> StoredSales()
{
    return Stored::Load<std::vector<Sale>>(SalesKey).value_or(std::vector<Sale>{});
}

void SaveSales(const std::vector<Sale>& sales, bool saveImmediately)
{
    if (sales.empty())
        platform::Preferences::DeleteKey(SalesKey);
    else
        Stored::Save(SalesKey, sales, saveImmediately);
}

// On disk before the purchase is charged, which is a frame later at the soonest.
void KeepSale(Sale sale)
{
    auto sales = StoredSales();
    std::erase_if(sales, [&](const Sale& each) { return each.productID == sale.productID; });
    sales.push_back(std::move(sale));
    SaveSales(sales, true);
}

// The sale of this product, which is forgotten in the write of its grant.
std::optional<Sale> TakeSaleOf(const std::string& productID)
{
    auto sales = StoredSales();
    const auto found = std::ranges::find(sales, productID, &Sale::productID);
    if (found == sales.end())
        return std::nullopt;
    Sale sale = std::move(*found);
    sales.erase(found);
    SaveSales(sales, false);
    return sale;
}

void PaySale(const Sale& sale)
{
    Wallet::Instance().money.Add(sale.coins);
    Wallet::Instance().diamond.Add(sale.gems);
    if (sale.offer)
        OfferSystem::Instance().TakeOfferPacket(*sale.offer);
}

struct ChainPack {
    std::string productID;
    float multiplier = 1;
    std::string chainKey;  // the save key of the chain
    int step = 0;

    void Members(json::Fields& field)
    {
        field("productID", productID)("multiplier", multiplier)("chainKey", chainKey)("step", step);
    }
};

// The chain pack that was being bought, when it is this product; it is forgotten in the write of the grant.
std::optional<ChainPack> TakeChainPackOf(const std::string& productID)
{
    auto pack = Stored::Load<ChainPack>(ChainPackKey);
    if (!pack || pack->productID != productID)
        return std::nullopt;
    platform::Preferences::DeleteKey(ChainPackKey);
    return pack;
}

// Claims a chain pack's step, when it is granted at a later start, and pays it as much as its card said unless the
// sale pays that.
std::function<void()> ChainPackGrant(ChainPack pack, bool paysCurrency)
{
    return [pack = std::move(pack), paysCurrency] {
        for (const CurrencyType type : {CurrencyType::Gold, CurrencyType::Diamond})
            if (paysCurrency && StoreSystem::Instance().FindPack(type, pack.productID))
                StoreSystem::Instance().ReceiveCurrency(type, pack.productID, pack.multiplier);
        for (liveops::ChainRewardsSystem* chain : liveops::ChainRewardsSystem::Both())
            if (chain->kind.saveKey == pack.chainKey && chain->NextStep() == pack.step)
                chain->Claim(chain->Step(pack.step));
    };
}

void SaveGranted(const std::vector<std::string>& granted)
{
    if (granted.empty())
        platform::Preferences::DeleteKey(GrantedKey);
    else
        Stored::Save(GrantedKey, granted, false);
}

struct PackTable {
    std::vector<CurrencyPacketData> coins;
    std::vector<CurrencyPacketData> gems;

    void Members(json::Fields& field) { field("coins", coins)("gems", gems); }
};

void SetAmounts(std::vector<CurrencyPacketData>& packs, const std::vector<int>& amounts)
{
    for (int i = 0; i < std::min(Count(packs), Count(amounts)); ++i)
        packs[i].amount = amounts[i];
}

}  // namespace

StoreSystem::StoreSystem()
{
    const auto& table = Content::Get<PackTable>("store/packs.json");
    coins.packs = table.coins;
    gems.packs = table.gems;
}

void StoreSystem::Init()
{
    if (auto granted = Stored::Load<std::vector<std::string>>(GrantedKey))
        grantedTransactions = std::move(*granted);
    auto& store = PelkStore::Instance();
    store.onPurchasesRestored.Connect(*this, &StoreSystem::OnPurchasesRestored);
    store.onPurchaseSuccessForProduct.Connect(*this, &StoreSystem::OnPurchaseSuccess);
    store.onPurchaseFailedWithError.Connect(
        *this, [this](const platform::PurchaseError&, const Product* product) { OnPurchaseFailed(product); });
    store.onInitialized.Connect(*this, &StoreSystem::OnInitialized);
    if (PelkStore::Initialized())
        OnInitialized();
    PelkStore::ObserveTransactions();
}

void StoreSystem::LoadRemoteConfig()
{
    gems.freeAmount = DVR::StoreFreeGem;
    gems.freeInterval = DVR::StoreFreeGemInterval;
    coins.freeAmount = DVR::StoreFreeCash;
    coins.freeInterval = DVR::StoreFreeCashInterval;
    SetAmounts(coins.packs, {DVR::StoreCash1, DVR::StoreCash2, DVR::StoreCash3, DVR::StoreCash4, DVR::StoreCash5});
    SetAmounts(gems.packs, {DVR::StoreGem1, DVR::StoreGem2, DVR::StoreGem3});
}

const CurrencyPacketData* StoreSystem::FindPack(CurrencyType type, std::string_view productID) const
{
    return FindIf(ShelfOf(type).packs, [&](const CurrencyPacketData& pack) { return pack.productKey == productID; });
}

// Buying.

void StoreSystem::Purchase(const Product& product, const Owner& owner, Completion completion)
{
    Take(product, GrantOf(product.id), OnFailure::Silence, owner, std::move(completion));
}

// The grant belongs to the store, so it is made even when the screen that asked has gone.
void StoreSystem::Take(const Product& product, std::function<void()> grant, OnFailure onFailure, const Owner& owner,
                       Completion completion, float multiplier)
{
    // A chain pack whose purchase failed is not what this purchase grants.
    if (Stored::Has(ChainPackKey)) {
        platform::Preferences::DeleteKey(ChainPackKey);
        Stored::Flush();
    }
    if (auto sale = SaleOf(product.id, multiplier))
        KeepSale(std::move(*sale));
    pending = Pending{product.id, std::move(grant), onFailure, owner.GetLife(), std::move(completion)};
    PelkStore::PurchaseProduct(product.sku, true);
}

void StoreSystem::OnPurchaseSuccess(const Product& product, const std::string& transactionId)
{
    std::optional<Pending> taken;
    if (pending && product.id == pending->productID)
        taken = std::exchange(pending, std::nullopt);
    const auto complete = [&] {
        if (taken && taken->owner && taken->completion)
            Guarded("A purchase's completion", [&] { taken->completion(true); });
    };
    if (Contains(grantedTransactions, transactionId)) {
        Finish(transactionId);
        return complete();
    }

    {
        const Stored::Claim claim;
        grantedTransactions.push_back(transactionId);
        Stored::Save(GrantedKey, grantedTransactions, false);
        const auto sale = TakeSaleOf(product.id);
        const auto chainPack = TakeChainPackOf(product.id);
        // The chain pack's step is claimed by the caller's completion, or else here.
        const auto grant = !taken && chainPack ? ChainPackGrant(*chainPack, !sale)
                           : sale              ? std::function<void()>{}
                           : taken             ? taken->grant
                                               : GrantOf(product.id);
        if (sale)
            Guarded("A purchase's grant", [&] { PaySale(*sale); });
        if (grant)
            Guarded("A purchase's grant", grant);
        onGranted.RaiseGuarded(product);
        // Inside the claim, which then also holds what the caller does with the purchase, such as the step it pays.
        complete();
        DataManager::Instance().SaveToPlayerPrefs();
    }
    // Has nothing left to write once the claim's write succeeded. One that failed leaves the transaction to be
    // delivered again at the next start.
    if (Stored::Flush())
        Finish(transactionId);
}

void StoreSystem::OnPurchaseFailed(const Product* product)
{
    // The no-ads offer and the subscription screen buy on their own, and their failures come here too.
    if (!pending || (product && product->id != pending->productID))
        return;
    const Pending failed = *std::exchange(pending, std::nullopt);
    if (failed.onFailure == OnFailure::Toast)
        LineInfo::Show(Translate("something_went_wrong"));
    if (failed.owner && failed.completion)
        Guarded("A purchase's completion", [&] { failed.completion(false); });
}

void StoreSystem::Finish(const std::string& transactionId)
{
    if (!PelkStore::FinishTransaction(transactionId))
        return;
    // Written with the next save; a mark left on disk is dropped at the next start.
    std::erase(grantedTransactions, transactionId);
    SaveGranted(grantedTransactions);
}

std::function<void()> StoreSystem::GrantOf(const std::string& productID)
{
    using namespace ProductIds;
    if (productID == NoAds)
        return [this] { ReceiveNoAds(); };
    for (const CurrencyType type : {CurrencyType::Gold, CurrencyType::Diamond})
        if (FindPack(type, productID))
            return [=, this] { ReceiveCurrency(type, productID, 1); };
    if (productID == PathPremium || productID == PathVip)
        return [premium = productID == PathPremium] {
            auto& purchases = Purchases::Instance();
            (premium ? purchases.isPurchasedPremiumPath : purchases.isPurchasedVipPath).Set(true);
        };
    if (productID == WeeklyMembership || productID == MonthlyMembership || productID == YearlyMembership)
        return [] { MembershipSystem::Instance().PurchaseMembership(); };
    if (meta::SubscriptionData::IsProductIdForSubscription(productID))
        return [] { VIPManager::GrantSubscription(); };
    return [=] { OfferSystem::Instance().TakeOfferPacket(productID); };
}

void StoreSystem::TakeNoAds(const Product& product, const Owner& owner, Completion completion)
{
    Take(product, [this] { ReceiveNoAds(); }, OnFailure::Silence, owner, std::move(completion));
}

void StoreSystem::TakeCurrency(CurrencyType type, const Product& product, float multiplier, const Owner& owner,
                               Completion completion)
{
    const auto grant = [=, this, id = product.id] { ReceiveCurrency(type, id, multiplier); };
    Take(product, grant, OnFailure::Toast, owner, std::move(completion), multiplier);
}

void StoreSystem::TakeChainPack(CurrencyType type, const Product& product, float multiplier, std::string_view chainKey,
                                int step, const Owner& owner, Completion completion)
{
    TakeCurrency(type, product, multiplier, owner, std::move(completion));
    // On disk before the purchase is charged, which is a frame later at the soonest, for a start that is all that is
    // left to grant it.
    Stored::Save(ChainPackKey, ChainPack{product.id, multiplier, std::string(chainKey), step}, true);
}

void StoreSystem::TakeOffer(const Product& product, const Owner& owner, Completion completion)
{
    const auto grant = [id = product.id] { OfferSystem::Instance().TakeOfferPacket(id); };
    Take(product, grant, OnFailure::Toast, owner, std::move(completion));
}

void StoreSystem::TakeMembership(const Product& product, const Owner& owner, Completion completion)
{
    const auto grant = [] { MembershipSystem::Instance().PurchaseMembership(); };
    Take(product, grant, OnFailure::Toast, owner, std::move(completion));
}

// Granting.

void StoreSystem::ReceiveCurrency(CurrencyType type, std::string_view productID, float multiplier)
{
    if (const CurrencyPacketData* pack = FindPack(type, productID))
        Wallet::Instance().Of(type).Add(AmountOf(*pack, multiplier));
    else
        Log::Error("No {} pack has the product id {}", ToName(type), productID);
}

void StoreSystem::ReceiveNoAds()
{
    Purchases::Instance().noAdsProviderCount.Add(1);
    Purchases::Instance().hasNoAds.Set(true);
}

// Restoring.

void StoreSystem::OnInitialized()
{
    if (auto waiting = Stored::Load<std::vector<std::string>>(RestoredKey))
        restoredPurchaseData = std::move(*waiting);
    if (std::erase_if(grantedTransactions, [](const std::string& id) { return !PelkStore::IsUnfinished(id); }) > 0)
        SaveGranted(grantedTransactions);
}

void StoreSystem::OnPurchasesRestored(const std::vector<Product>& products)
{
    if (products.empty())
        return;
    restoredPurchaseData.clear();
    for (const Product& product : products)
        restoredPurchaseData.push_back(product.id);
    Stored::Save(RestoredKey, restoredPurchaseData, true);
}

void StoreSystem::RestorePurchases()
{
    if (restoredPurchaseData.empty())
        return;
    {
        // The grants and the end of the report reach the disk in one write.
        const Stored::Claim claim;
        platform::Preferences::DeleteKey(RestoredKey);
        for (const std::string& productID : std::exchange(restoredPurchaseData, {}))
            Restore(productID);
        DataManager::Instance().SaveToPlayerPrefs();
    }
    LineInfo::Show(Translate("purchase_restored"));
    RewardReveal::CountUp(CurrencyType::Gold);
    RewardReveal::CountUp(CurrencyType::Diamond);
}

void StoreSystem::Restore(const std::string& productID)
{
    const auto has = [&](std::string_view word) { return productID.find(word) != std::string::npos; };
    if (has("money"))
        ReceiveCurrency(CurrencyType::Gold, productID, 1);
    else if (has("diamond"))
        ReceiveCurrency(CurrencyType::Diamond, productID, 1);
    else if (has("noads"))
        ReceiveNoAds();
    else if (has("pathvip"))
        Purchases::Instance().isPurchasedVipPath.Set(true);
    else if (has("pathpremium"))
        Purchases::Instance().isPurchasedPremiumPath.Set(true);
    else
        OfferSystem::Instance().TakeOfferPacket(productID);
}

}  // namespace varnock::economy
