/*
 * Runs an in-app store without real payments: products come from a catalogue file, the player
 * answers a sheet, and an account file records what is owned and what still waits to be granted.
 * The work runs in coroutines on one shared instance, and results reach the game through signals.
 * A purchase goes from RunPurchase through Charge, which writes the changed account to disk before
 * it replaces the one in memory, and stays unfinished until FinishTransaction removes it. The
 * catalogue has to be loaded before the account, because damaged receipts are judged by the type
 * of their product.
 */
#include "platform/store/PelkStore.h"

#include "engine/base/Content.h"
#include "engine/base/JsonTree.h"
#include "engine/base/Lists.h"
#include "engine/text/Translations.h"
#include "platform/Preferences.h"
#include "platform/SystemSheet.h"
#include "platform/network/Network.h"

#include <set>

namespace varnock::platform {

namespace {

constexpr auto CataloguePath = "store/products.json";
constexpr auto AccountFile = "purchases.json";
constexpr std::size_t LargestAccount = 1 << 20;  // bytes; it holds a date for each product and the purchases under way
// Only the presence of this key counts; the value stored under it is not read.
constexpr auto RestoredKey = "PelkStore_RestoreReported";

// Currency and price format stand once for the whole file, and RunInitialize copies them into each
// product.
struct Catalogue {
    std::string currencyCode;
    std::string priceFormat;
    std::vector<Product> products;

    void Members(json::Fields& field)
    {
        field("currencyCode", currencyCode)("priceFormat", priceFormat)("products", products);
    }
};

// Charge reads the buttons back as choices: dismiss becomes Cancelled, alternative becomes
// Declined, and confirm goes on to the charge.
SystemSheet PurchaseSheet(const Product& product, bool dimsGame)
{
    const bool renews = product.type == ProductType::Subscription;
    return {.name = "PurchaseSheet",
            .titleKey = "purchase_sheet_title",
            .heading = Translate(product.titleKey),
            .detail = renews ? Translate("purchase_sheet_period", product.priceString, product.periodDays)
                             : product.priceString,
            .noteKey = "purchase_sheet_note",
            .confirm = {"acceptButton", "purchase_sheet_accept"},
            .alternative = {"failButton", "purchase_sheet_fail"},
            .dismiss = {"cancelButton", "purchase_sheet_cancel"},
            .dimsGame = dimsGame};
}

}  // namespace

void PelkStore::Initialize()
{
    PelkStore& store = Instance();
    // The flag turns true only near the end of the routine, so the handle covers the time before
    // that and keeps a second call from loading everything twice.
    if (!store.initialized && !store.initializing)
        store.initializing = store.Start(store.RunInitialize());
}

// Compares ids, whereas RunPurchase compares skus. The two agree because RunInitialize copies the
// id into the sku.
const Product* PelkStore::GetProduct(std::string_view id)
{
    return FindIf(Instance().products, [&](const Product& product) { return product.id == id; });
}

// While nothing is being bought, skuBeingBought is empty, and an empty sku would compare equal to
// it and vanish without a signal. The first test lets it through to RunPurchase, which answers it.
// A different sku also goes through, and is refused there as Busy.
void PelkStore::PurchaseProduct(const std::string& sku, bool showFullScreenLoading)
{
    // A second tap on the same button is no second purchase, and its failure would be taken for the first one's.
    if (PelkStore& store = Instance(); sku.empty() || sku != store.skuBeingBought)
        store.Start(store.RunPurchase(sku, showFullScreenLoading));
}

void PelkStore::RestorePurchases()
{
    PelkStore& store = Instance();
    // The list is gathered inside the callback, so it shows the account as it stands when the
    // signal is raised. An empty list is raised too, which gives the caller an answer even when
    // nothing is owned.
    store.AfterReal(0, [&store] { store.onPurchasesRestored.RaiseGuarded(store.OwnedProducts()); });
}

void PelkStore::ObserveTransactions()
{
    PelkStore& store = Instance();
    // The exchange sets the flag and returns its old value, so only the first call starts a
    // delivery. A second routine would hand the same transactions to the game twice.
    if (!std::exchange(store.observing, true))
        store.Start(store.DeliverUnfinished());
}

bool PelkStore::FinishTransaction(const std::string& transactionId)
{
    PelkStore& store = Instance();
    // The removal is tried on a copy. If the save fails, the account in memory still matches the
    // file and the transaction stays unfinished.
    Account finished = store.account;
    std::erase_if(finished.unfinished, [&](const Transaction& each) { return each.id == transactionId; });
    // Nothing was erased, so the id is unknown or finished already. That counts as success and
    // needs no write, and a repeated call gets the same answer.
    if (finished.unfinished.size() == store.account.unfinished.size())
        return true;
    if (!Files::Instance().Save(AccountFile, json::Write(finished), LargestAccount))
        return false;
    store.account = std::move(finished);
    return true;
}

bool PelkStore::IsUnfinished(std::string_view transactionId)
{
    return FindIf(Instance().account.unfinished, [&](const Transaction& each) { return each.id == transactionId; });
}

Routine PelkStore::RunInitialize()
{
    // Gives the caller the rest of its frame to connect to the signals raised below.
    co_await NextFrame();
    const auto catalogue = Content::Load<Catalogue>(CataloguePath);
    if (!catalogue) {
        onInitializeFailed.RaiseGuarded();
        co_return;
    }
    products = catalogue->products;
    for (Product& product : products) {
        product.sku = product.id;
        product.currencyCode = catalogue->currencyCode;
        product.priceString = Format(catalogue->priceFormat, product.price);
    }
    // Comes after the products, which LoadAccount consults for damaged receipts, and before the
    // flag below, since DeliverUnfinished wakes on that flag and then reads the unfinished list.
    Files::Instance().Load(AccountFile, [this](const std::string& text) { LoadAccount(text); }, LargestAccount);

    initialized = true;
    onInitialized.RaiseGuarded();
    onProductsRetrieved.RaiseGuarded(products);
    // Stands last because it may wait for a listener for the rest of the run; by now everything
    // else has been announced.
    co_await RestoreOncePerInstallation();
}

Routine PelkStore::RestoreOncePerInstallation()
{
    if (Preferences::HasKey(RestoredKey))
        co_return;
    // Taken once, before the wait, so what is bought while nobody listens does not enter the
    // report.
    const std::vector<Product> owned = OwnedProducts();
    // With nothing owned the wait ends at once and the key is set without a report. An
    // installation that starts empty therefore does not later announce its own purchases as
    // restored.
    co_await Until([&] { return owned.empty() || onPurchasesRestored.HasListeners(); });
    // Set first, so that it reaches the disk together with whatever the listener saves.
    Preferences::SetInt(RestoredKey, 1);
    if (!owned.empty())
        onPurchasesRestored.RaiseGuarded(owned);
    Preferences::Save();
}

Routine PelkStore::DeliverUnfinished()
{
    // Not before the next frame, by when the game that asked has set itself up.
    co_await NextFrame();
    // The game may ask for its transactions before it initialises the store; the delivery then
    // waits here.
    co_await Until([this] { return initialized; });
    // A copy: each delivery may finish its transaction.
    for (const Transaction& transaction : std::vector(account.unfinished)) {
        if (!IsUnfinished(transaction.id))
            continue;  // finished meanwhile, by a listener of an earlier one
        // A transaction of an unknown product is only logged. It stays in the account, so a later
        // start whose catalogue lists the product can still deliver it.
        if (const Product* product = GetProduct(transaction.productId))
            onPurchaseSuccessForProduct.RaiseGuarded(*product, transaction.id);
        else
            Log::Error("An unfinished purchase is of the unknown product {}", transaction.productId);
    }
}

// The sku is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first suspension.
Routine PelkStore::RunPurchase(std::string sku, bool showFullScreenLoading)
{
    const Product* product = FindIf(products, [&](const Product& each) { return each.sku == sku; });
    std::optional<PurchaseError> error;
    // An unknown product is reported as such even while another purchase is under way; Busy is
    // left for products that exist.
    if (!product || !skuBeingBought.empty()) {
        error = product ? PurchaseError{PurchaseError::Busy, "Another purchase is under way"}
                        : PurchaseError{PurchaseError::UnknownProduct, "There is no product " + sku};
        // Charge, which does its own waiting, is not reached here, so this frame keeps the failure
        // from being raised inside PurchaseProduct.
        co_await NextFrame();
    } else {
        // Set before the signal, so a listener that asks for another product from within it
        // already meets the busy check.
        skuBeingBought = sku;
        onPurchaseInitiatedForProduct.RaiseGuarded(*product);
        error = co_await Charge(product, showFullScreenLoading);
        // Cleared before the result is raised, so a listener can start the next purchase from its
        // handler.
        skuBeingBought.clear();
    }

    // The product can be null only together with an error, which is why the success branch may
    // dereference it. The exchange empties chargedTransaction before the listeners run.
    if (error)
        onPurchaseFailedWithError.RaiseGuarded(*error, product);
    else
        onPurchaseSuccessForProduct.RaiseGuarded(*product, std::exchange(chargedTransaction, ""));
    onPurchaseFinishedForProduct.RaiseGuarded(product);
}

// Returns the error, or nullopt once the account is charged and saved. The paths that show no
// sheet wait a frame instead, so that their result also comes after PurchaseProduct has returned.
Task<std::optional<PurchaseError>> PelkStore::Charge(const Product* product, bool showFullScreenLoading)
{
    if (Network::IsReachable() && Owns(*product)) {
        co_await NextFrame();
        co_return PurchaseError{PurchaseError::AlreadyOwned, "The account owns it already"};
    }
    // An attempt that begins offline keeps this value. Should the connection return during the
    // awaited frame, the attempt ends as Declined and not as a charge that the player never
    // confirmed.
    auto choice = SystemSheet::Choice::Alternative;
    if (Network::IsReachable())
        choice = co_await ShowSystemSheet(PurchaseSheet(*product, showFullScreenLoading));
    else
        co_await NextFrame();

    // Tested before the network, so closing the sheet is reported as Cancelled even if the
    // connection was lost meanwhile.
    if (choice == SystemSheet::Choice::Dismiss)
        co_return PurchaseError{PurchaseError::Cancelled, "Cancelled by the player"};
    // Asked again because the connection can go while the sheet is open. It precedes the test for
    // Alternative, so an offline attempt reports NoConnection rather than Declined.
    if (!Network::IsReachable())
        co_return PurchaseError{PurchaseError::NoConnection, "No internet connection"};
    if (choice == SystemSheet::Choice::Alternative)
        co_return PurchaseError{PurchaseError::Declined, "The payment was declined"};

    // The receipt and the unfinished transaction reach the disk together, or the player is not charged.
    Account charged = account;
    // With a count of 4 the id is "5." followed by the ticks. The leading count lets
    // ReadTransactionCount recover the counter from the ids.
    const std::string id = fmt::format("{}.{}", ++charged.transactionCount, DateTime::Now().ticks);
    charged.unfinished.push_back({id, product->id});
    // A consumable gets no receipt and is therefore not restored; until it is granted, only the
    // unfinished transaction speaks for it.
    if (product->type != ProductType::Consumable) {
        DateTime& until = charged.ownedUntil[product->id];
        const bool renews = product->type == ProductType::Subscription;
        // A lapsed subscription counts from now: one of 30 days that ran out 7 days ago ends 30
        // days from today, not 23. Other products get a date far enough off that the comparison
        // with the present keeps them owned.
        until = renews ? std::max(until, DateTime::Now()).AddDays(product->periodDays) : DateTime::From(9999, 1, 1);
    }
    if (!Files::Instance().Save(AccountFile, json::Write(charged), LargestAccount))
        co_return PurchaseError{PurchaseError::Declined, "The receipt cannot be stored"};
    account = std::move(charged);
    // Handed to RunPurchase through this field, since the return value carries only the error.
    chargedTransaction = id;
    co_return std::nullopt;
}

// Member by member and row by row: what cannot be read costs itself alone, with an error that names it. An unfinished
// purchase is kept while its product is known, and a receipt that cannot be read keeps its product owned rather than
// sells it again.
void PelkStore::LoadAccount(const std::string& text)
{
    std::vector<std::string> damage;
    const auto document = json::Document::ParseStored(text, 3, damage);
    const json::In root = document.Root();
    json::Require(root.IsObject(), "expected an object");
    Account read;
    // Earlier versions kept only the receipts, as an object from product id to the date until which it is owned.
    const auto receipts = root.Find("ownedUntil");
    ReadReceipts(receipts ? *receipts : root, receipts ? "ownedUntil." : "", damage, read);
    if (receipts) {
        if (const auto unfinished = root.Find("unfinished"))
            ReadUnfinished(*unfinished, damage, read);
        // Read last, because its fallback looks at the ids already gathered in read.unfinished.
        ReadTransactionCount(root.Find("transactionCount"), damage, read);
    }
    for (const std::string& complaint : damage)
        Log::Error("{}: {}; the rest of the account is kept", AccountFile, complaint);
    // Replaced only at the end, so an exception on the way leaves the previous account as it was.
    account = std::move(read);
}

// Complaints from the parser are matched by path, id and colon. The colon matters: without it a
// complaint about "gems" would also count for a product "gem".
void PelkStore::ReadReceipts(const json::In& receipts, std::string_view path, std::vector<std::string>& damage,
                             Account& read) const
{
    const auto keepOwned = [&](const std::string& id) {
        const Product* product = FindIf(products, [&](const Product& each) { return each.id == id; });
        if (product && product->type == ProductType::Consumable)
            read.ownedUntil.erase(id);  // a pack of coins is bought again and again
        else
            read.ownedUntil[id] = DateTime::From(9999, 1, 1);
    };
    // A receipt whose date could not even be parsed is left out of the text, and only the complaint names it.
    for (const Product& product : products)
        if (FindIf(damage,
                   [&](const std::string& each) { return each.starts_with(fmt::format("{}{}: ", path, product.id)); }))
            keepOwned(product.id);
    if (!receipts.IsObject()) {
        // The path ends in a dot that the message drops, so "ownedUntil." is shown as
        // "ownedUntil".
        damage.push_back(fmt::format("{}: expected an object of receipts",
                                     path.empty() ? "the account" : path.substr(0, path.size() - 1)));
        return;
    }
    for (const auto& [id, date] : receipts.Raw().items()) {
        try {
            // The subscript creates the entry before Read can throw, so keepOwned has to overwrite
            // or erase it; otherwise a default date would remain.
            json::Codec<DateTime>::Read(*receipts.Find(id), read.ownedUntil[id]);
        } catch (const json::Error& error) {
            damage.push_back(fmt::format("{}{}: {}, and the product stays owned", path, id, error.what()));
            keepOwned(id);
        }
    }
}

void PelkStore::ReadUnfinished(const json::In& unfinished, std::vector<std::string>& damage, Account& read)
{
    if (!unfinished.IsArray()) {
        damage.push_back("unfinished: expected a list of purchases");
        return;
    }
    std::set<std::string> ids;  // ordered, for ids that come from the file
    for (std::size_t i = 0; i < unfinished.Size(); ++i) {
        const json::In row = unfinished.At(i);
        // A missing member, one of another type and an empty one all give an empty string, so a
        // single test below covers the three. A row that is no object has no product either, and
        // is dropped.
        const auto text = [&](std::string_view name) {
            const auto member = row.IsObject() ? row.Find(name) : std::nullopt;
            return member && member->IsString() && !member->String().empty() ? member->String() : std::string();
        };
        Transaction transaction{text("id"), text("productId")};
        if (transaction.productId.empty()) {
            damage.push_back(fmt::format("unfinished[{}]: its product is unknown, and it is dropped", i));
            continue;
        }
        if (transaction.id.empty()) {
            // The third row, of the product "gems", becomes "unnamed.2.gems"; the index keeps two
            // nameless rows of one product apart.
            transaction.id = fmt::format("unnamed.{}.{}", i, transaction.productId);
            damage.push_back(fmt::format("unfinished[{}]: it has no id, and is kept as {}", i, transaction.id));
        }
        // Granted once, however often it is listed.
        if (!ids.insert(transaction.id).second) {
            damage.push_back(fmt::format("unfinished[{}]: {} is listed already, and is kept once", i, transaction.id));
            continue;
        }
        read.unfinished.push_back(std::move(transaction));
    }
}

// An absent count is no damage and leaves 0. For an unreadable one the highest count among the ids
// is taken: "7.100" and "12.200" give 12, so the next id begins with 13. A beginning that is no
// number counts as 0.
void PelkStore::ReadTransactionCount(const std::optional<json::In>& count, std::vector<std::string>& damage,
                                     Account& read)
{
    try {
        // The upper bound leaves room for the increment in Charge, which would overflow at
        // INT_MAX.
        if (count)
            read.transactionCount = static_cast<int>(count->Integer(0, INT_MAX - 1));
        return;
    } catch (const json::Error& error) {
        damage.push_back(
            fmt::format("transactionCount: {}, and it counts on from the unfinished purchases", error.what()));
    }
    // Each id begins with the count that it was charged at.
    for (const Transaction& each : read.unfinished)
        read.transactionCount = std::max(
            read.transactionCount, static_cast<int>(std::clamp<std::int64_t>(
                                       ParseInt64(each.id.substr(0, each.id.find('.'))).value_or(0), 0, INT_MAX - 1)));
}

// A product whose charge is unfinished comes as that purchase, and is not restored as well.
std::vector<Product> PelkStore::OwnedProducts() const
{
    std::vector<Product> owned;
    // Goes by the catalogue, so a receipt for a product that is no longer listed is not reported,
    // though it stays in the account.
    for (const Product& product : products)
        if (const auto entry = account.ownedUntil.find(product.id);
            entry != account.ownedUntil.end() && entry->second > DateTime::Now() && !IsCharging(product))
            owned.push_back(product);
    return owned;
}

bool PelkStore::IsCharging(const Product& product) const
{
    return FindIf(account.unfinished, [&](const Transaction& each) { return each.productId == product.id; });
}

// An unfinished transaction counts as owned for consumables too: the same pack cannot be bought
// again until the game has finished the first one.
bool PelkStore::Owns(const Product& product) const
{
    const auto entry = account.ownedUntil.find(product.id);
    return (entry != account.ownedUntil.end() && entry->second > DateTime::Now()) || IsCharging(product);
}

}  // namespace varnock::platform
