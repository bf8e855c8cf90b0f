/*
 * Builds the store's coin and gem tiles, paid and free, and the flag on the store's tab. Each
 * tile's Build makes a themed tile, adds its component and hands it the parts that OnCreated and
 * later events use. A paid tile leaves charging and granting to StoreSystem and only shows the
 * outcome, while a free tile grants its own reward after the video. Both end in Reveal, which
 * opens the loot page and then starts the flow at the tile's slot. The free tiles and the flag
 * read the same ready times in Purchases, so the flag notices a claim at its next check.
 */
#include "economy/store/CurrencyTiles.h"

#include "core/analytics/AnalyticsController.h"
#include "core/save/DataManager.h"
#include "core/save/Stored.h"
#include "core/state/Purchases.h"
#include "economy/ads/AdsSystem.h"
#include "economy/store/RewardReveal.h"
#include "meta/missions/InfiniteMissions_Manager.h"
#include "theme/Shop.h"

namespace varnock::economy {

using namespace core;

namespace {

// All that differs between the free coins and the free gems.
struct FreeReward {
    const char* placement;
    // A pointer to member lets the same code read and write the ready time of either currency.
    DateTime Purchases::* readyTime;
    const char* itemType;
    const char* itemId;
    const char* picture;
};

constexpr FreeReward FreeCoins{AdsSystem::FreeCash, &Purchases::moneyRewardTime, "coin", "store_free_cash",
                               "store/free_coins"};
constexpr FreeReward FreeGems{AdsSystem::FreeDiamond, &Purchases::diamondRewardTime, "diamond", "store_free_diamond",
                              "store/free_gems"};

const FreeReward& FreeRewardOf(CurrencyType type)
{
    return type == CurrencyType::Gold ? FreeCoins : FreeGems;
}

TimeSpan TimeUntil(const FreeReward& reward)
{
    // Negative once the time has passed: ready at 12:00 and now 12:05 gives minus five minutes,
    // which IsReady accepts.
    return Purchases::Instance().*reward.readyTime - DateTime::Now();
}

bool IsReady(const FreeReward& reward)
{
    return TimeUntil(reward) <= TimeSpan{};
}

// The slot stands for the tile, which is switched off whenever it has scrolled away.
void Reveal(CurrencyType type, int amount, Ref<ObjectFlow> flow, Ref<Object> slot)
{
    const auto lootType = type == CurrencyType::Gold ? LootData::Type::Money : LootData::Type::Diamond;
    // Both references are captured by value because the routine that calls the lambda outlasts
    // this function. The slot is also the owner, so if it is destroyed first, the lambda is not
    // run.
    RewardReveal::Show({{lootType, amount}}, *slot, [=] { flow->MoveTo(*slot).Flow(); });
}

}  // namespace

void CurrencyProductItem::Build(Object& slot, CurrencyType type, const CurrencyPacketData& pack, ObjectFlow& flow)
{
    const auto tone = type == CurrencyType::Gold ? theme::Tone::Action : theme::Tone::Gems;
    auto tile = theme::ShopTile(slot, "tile", pack.icon, tone);
    tile.name.SetKey(pack.name);
    tile.amount.SetText(Grouped(pack.amount));
    auto bonus = theme::Tag(*tile.picture.GetObject().Parent(), {});
    bonus.root.Place(ui::Anchor::Bottom).GetObject().SetLocalRotation(Euler(0, 0, 4)).SetActive(pack.bonusPercent > 0);

    // OnCreated dereferences productItem and bonusText, so these fields have to be filled in
    // before it runs.
    auto& item = tile.root.GetObject().Add<CurrencyProductItem>();
    item.type = type;
    item.productKey = pack.productKey;
    item.bonusPercent = pack.bonusPercent;
    item.bonusText = bonus.text;
    item.productItem = ProductItem::Create(tile.action, "takeButton", {.tone = tone, .isSmall = true});
    item.flowObject = flow;
}

void CurrencyProductItem::OnCreated()
{
    productItem->Init(productKey, false, [this](const Product& product) { OnTake(product); });
    Translations::Instance().onLanguageChanged.Connect(*this, &CurrencyProductItem::ShowBonus);
    ShowBonus();
}

// The text is put together from a translated word, so it has to be made again whenever the
// language changes. A bonus of 25 gives "25%" and then that word.
void CurrencyProductItem::ShowBonus()
{
    bonusText->SetText(Format("{0}% {1}", bonusPercent, Translate("bonus")));
}

void CurrencyProductItem::OnTake(const Product& product)
{
    // StoreSystem pays the wallet before it reports success and shows the toast for a failure
    // itself, so all that is left here is to show the amount.
    StoreSystem::Instance().TakeCurrency(type, product, 1, *this, [this](bool success) {
        if (success)
            Reveal(type, StoreSystem::Instance().FindPack(type, productKey)->amount, flowObject, GetObject().Parent());
    });
}

void CurrencyRewardedItem::Build(Object& slot, CurrencyType type, ObjectFlow& flow)
{
    auto tile = theme::ShopTile(slot, "tile", FreeRewardOf(type).picture, theme::Tone::Confirm);
    tile.name.SetKey("store_gift");
    const auto wait = theme::WaitPlate(tile.action, "timer");

    auto& item = tile.root.GetObject().Add<CurrencyRewardedItem>();
    item.type = type;
    item.timer = wait.root.GetObject();
    item.remainingTimeText = wait.text;
    item.amountText = tile.amount;
    // Shares the action area with the timer; UpdateView keeps just one of the two switched on.
    item.rewardedButton = RewardedButton::Create(tile.action, "rewardedButton", "free", RewardedButton::Look::Small);
    item.flowObject = flow;
}

void CurrencyRewardedItem::OnCreated()
{
    const char* placement = FreeRewardOf(type).placement;
    const auto showVideo = [this, placement] {
        // A video that does not pay changes nothing: the ready time stays as it was, and the tile
        // can be tried again.
        AdsSystem::Instance().ShowCustomReward(placement, *this, [this](bool paid) {
            if (paid)
                OnRewarded();
        });
    };
    rewardedButton->Init(showVideo, placement);
}

void CurrencyRewardedItem::OnUpdate()
{
    // Reaching zero makes UpdateView hide the timer, which also ends these refreshes until a claim
    // shows it again.
    if (timer->IsActiveSelf() && repeater.Set(1))
        UpdateView();
}

int CurrencyRewardedItem::RewardAmount() const
{
    // The fraction is dropped: a free amount of 25 with a multiplier of 1.5 gives 37.
    return Truncate(static_cast<float>(StoreSystem::Instance().ShelfOf(type).freeAmount) *
                    AdsSystem::Instance().MultiplierCategory().freeCurrencyMultiplier);
}

void CurrencyRewardedItem::UpdateView()
{
    // Read once, so that the choice of view and the text agree. Minutes do not roll over into
    // hours: 1 hour, 5 minutes and 9 seconds show as 65:09.
    const TimeSpan remaining = TimeUntil(FreeRewardOf(type));
    const bool isReady = remaining <= TimeSpan{};
    timer->SetActive(!isReady);
    rewardedButton->GetObject().SetActive(isReady);
    amountText->SetText(Grouped(RewardAmount()));
    if (isReady)
        rewardedButton->StartCheck();
    else
        remainingTimeText->SetText(fmt::format("{:02}:{:02}", Truncate(remaining.TotalMinutes()), remaining.Seconds()));
}

void CurrencyRewardedItem::OnRewarded()
{
    meta::InfiniteMissions_Manager::Instance().UpdateMissionProgress(
        type == core::CurrencyType::Gold ? "ClaimFreeGold" : "ClaimFreeDiamonds");
    const FreeReward& reward = FreeRewardOf(type);
    // Worked out once, so that the wallet, the analytics event and the reveal all name the same
    // amount.
    const int amount = RewardAmount();
    {
        // The coins or gems and the next ready time reach the disk in one write.
        const Stored::Claim claim;
        // The wait counts from the moment of the claim, not from the old ready time, so time spent
        // away earns no extra rewards.
        Purchases::Instance().*reward.readyTime =
            DateTime::Now().AddSeconds(StoreSystem::Instance().ShelfOf(type).freeInterval);
        DataManager::Instance().SavePlayerData(false);
        Wallet::Instance().Of(type).Add(amount);
    }
    AnalyticsController::TrackResourceEvent(ResourceFlowType::Source, "soft", amount, reward.itemType, reward.itemId);
    Reveal(type, amount, flowObject, GetObject().Parent());
    UpdateView();
}

void StoreRewardLabel::AddTo(ui::Parent tab)
{
    auto& flag = theme::Tag(tab, "free", theme::Tone::Confirm).root.Place(ui::Anchor::Top, {0, 44});
    theme::KeepPulsing(flag.GetObject());
    flag.GetObject().SetActive(false);
    // The component sits on the tab and not on the flag, which is the object it switches on and
    // off.
    tab.object.Add<StoreRewardLabel>().label = flag.GetObject();
}

Routine StoreRewardLabel::Watch()
{
    while (true) {
        // Waiting comes first, so the flag appears a second after the start at the soonest and can
        // lag a claim by as much.
        co_await Seconds(1);
        label->SetActive(IsReady(FreeCoins) || IsReady(FreeGems));
    }
}

}  // namespace varnock::economy
