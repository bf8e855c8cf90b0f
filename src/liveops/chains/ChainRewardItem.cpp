/*
 * Shows one step of a reward chain as a card and takes it from locked to claimed. Create sets the
 * chain and the reward before Build, which reads both; Unlock then makes the card clickable. A
 * purchase, an ad and a free press all lead to Claim, which books the step with the chain first
 * and starts the confirmation afterwards. rewardClaimEvent comes last, when the animation is over.
 */
#include "liveops/chains/ChainRewardItem.h"

#include "core/sound/SoundManager.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "economy/store/ProductItem.h"
#include "economy/store/RewardReveal.h"
#include "engine/text/Translations.h"
#include "engine/ui/Motion.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using core::CurrencyType;
using economy::LootData;
using economy::RewardReveal;
using ui::Anchor;

namespace {

// A pack that is bought for a step pays twice its amount.
constexpr int PackMultiplier = 2;
constexpr int LargestPile = 5;

const economy::CurrencyPacketData& PackData(PackCost cost)
{
    // The index comes from ChainReward::Pack; at throws should the shelf hold fewer packs.
    return economy::StoreSystem::Instance().ShelfOf(cost.currency).packs.at(cost.index);
}

std::string NameOf(CurrencyType currency, long long amount)
{
    return TranslateCounted(currency == CurrencyType::Gold ? "counted_coins" : "counted_gems", amount);
}

}  // namespace

ChainRewardItem& ChainRewardItem::Create(ui::Parent parent, ChainRewardsSystem& chain, int step, Shape shape)
{
    auto& group = ui::AddGroup(parent, "cards");
    group.interactable = false;
    auto& item = group.GetObject().Add<ChainRewardItem>();
    item.canvasGroup = group;
    item.chain = chain;
    item.reward = chain.Step(step);
    item.Build(shape);
    return item;
}

void ChainRewardItem::Build(Shape shape)
{
    const bool special = reward.Pack() || reward.rewardType == RewardType::Skin;
    auto& card = special ? theme::Card(*this, "card", theme::Tone::Premium) : theme::Card(*this, "card");
    const ui::Line line{.spacing = theme::Gap / 2, .padding = theme::Gap, .align = Anchor::Center};
    shape == Shape::Wide ? card.Row(line) : card.Column(line);
    theme::Picture(card, IconSprite(), shape == Shape::Wide ? 340 : 270);

    auto& details = ui::AddColumn(card, "details", {.spacing = theme::Gap / 2, .align = Anchor::Center}).Flex();
    (shape == Shape::Wide ? theme::Heading(details) : theme::Label(details)).SetText(AmountText());
    buttonArea = ui::AddGroup(details, "buttonArea").Height(theme::SmallButtonHeight);
    buttonArea->grey = 0.8f;
    BuildButton(buttonArea);

    lockImage = theme::Symbol(*this, "lock", 70, theme::color::Muted).Place(Anchor::TopRight, {-24, -24}).GetObject();
    selectedFrame = theme::Highlight(*this, "selectedFrame").GetObject();
    selectedFrame->SetActive(false);
    successParticles = ui::AddParticles(*this, "successParticles", ui::ParticleStyle::Confetti());
    confirmationIcon = ui::AddGroup(*this, "confirmationIcon");
    confirmationIcon->alpha = 0;
    theme::CheckMark(confirmationIcon, "tick", 220).Place(Anchor::Center);
}

void ChainRewardItem::BuildButton(ui::Parent place)
{
    // When the condition was not met nothing changes, and the step stays open.
    const auto claimIf = [this](bool met) {
        if (met)
            Claim();
    };
    if (const auto pack = reward.Pack()) {
        economy::ProductItem::Create(place, "IAPButton", {theme::Tone::Gems, true})
            .Init(PackData(*pack).productKey, false, [=, this](const economy::Product& product) {
                // The answer may come after the card has gone, so the inner callback holds its own
                // copies of the chain and the step and reaches the card only through self.
                economy::StoreSystem::Instance().TakeChainPack(
                    pack->currency, product, PackMultiplier, chain->kind.saveKey, reward.stepNumber, *chain,
                    [self = Ref(*this), chain = chain, step = reward](bool bought) {
                        // The step is owed even if the window has closed the page meanwhile.
                        if (bought)
                            self ? self->Claim() : chain->Claim(step);
                    });
            });
    } else if (reward.costType == ChainRewardsCostType::RV) {
        const std::string placement = chain->kind.placement;
        auto& button = core::RewardedButton::Create(place, "rvClaimButton", "claim", core::RewardedButton::Look::Small);
        button.Init([=, this] { economy::AdsSystem::Instance().ShowCustomReward(placement, *this, claimIf); },
                    placement);
        button.StartCheck();
    } else {
        theme::SmallButton(place, "freeClaimButton", "free", theme::Tone::Action)
            .onClick.Connect(*this, &ChainRewardItem::Claim);
    }
}

std::string ChainRewardItem::IconSprite() const
{
    // Cycle 0 shows pile 1; cycle 4 and later ones all show pile 5.
    const int pile = std::min(chain->CycleOf(reward.stepNumber) + 1, LargestPile);
    switch (reward.rewardType) {
    case RewardType::Gold: return Format("icons/coins_{0}", pile);
    case RewardType::Gem: return Format("icons/gems_{0}", pile);
    case RewardType::Skin: return "icons/golden_weapon";
    // Reached by IAP steps; the suitcase stands in when the step's cost is not a pack.
    default: return reward.Pack() ? PackData(*reward.Pack()).icon : "icons/suitcase";
    }
}

std::string ChainRewardItem::AmountText() const
{
    // Spells out PackMultiplier as a sum, so the two must change together: a pack of 500 reads 500
    // + 500. The step's own rewardAmount is left out.
    if (const auto pack = reward.Pack())
        return Format("{0:n0} + {1:n0} {2}", PackData(*pack).amount, PackData(*pack).amount,
                      ToUpper(NameOf(pack->currency, PackData(*pack).amount)));
    switch (reward.rewardType) {
    case RewardType::Gold:
        return Format("{0} {1}", reward.rewardAmount, NameOf(CurrencyType::Gold, reward.rewardAmount));
    case RewardType::Gem:
        return Format("{0} {1}", reward.rewardAmount, NameOf(CurrencyType::Diamond, reward.rewardAmount));
    case RewardType::Skin:
        return Format("{0} +{1}{2}", Translate("gold_skin"), reward.rewardAmount, Translate("hours_short"));
    default: return Translate("chain_step");
    }
}

void ChainRewardItem::Unlock()
{
    // Undoes the three signs of a locked card that Create and Build set up.
    canvasGroup->interactable = true;
    buttonArea->grey = 0;
    lockImage->SetActive(false);
    Start(BlinkFrame());
}

Routine ChainRewardItem::BlinkFrame()
{
    // On after 0.2 s, off after 0.4 s and on again after 0.6 s, where it stays.
    for (const bool on : {true, false, true}) {
        co_await Seconds(0.2);
        // A claim within that time has already hidden the frame; without the check it would come
        // back.
        selectedFrame->SetActive(on && canvasGroup->interactable);
    }
}

void ChainRewardItem::Claim()
{
    // Drops a claim that arrives when the chain's next step is another one.
    if (reward.stepNumber != chain->NextStep())
        return;
    // Done before anything visual, so that the reward does not depend on the card living through
    // its animation.
    chain->Claim(reward);
    // The comparison covers Diamond1 to Diamond5, as they are last in the enum.
    if (reward.costType == ChainRewardsCostType::RV || reward.costType >= ChainRewardsCostType::Diamond1)
        core::SoundManager::PlaySoundEffect("ui_click");
    canvasGroup->interactable = false;
    selectedFrame->SetActive(false);
    buttonArea->alpha = 0;
    // Skin and IAP steps have no currency of their own to count up; a pack is shown by Confirm.
    if (reward.rewardType == RewardType::Gold || reward.rewardType == RewardType::Gem)
        RewardReveal::CountUp(reward.rewardType == RewardType::Gold ? CurrencyType::Gold : CurrencyType::Diamond);
    Start(Confirm());
}

Routine ChainRewardItem::Confirm()
{
    constexpr float Duration = 0.5f, BounceScale = 1.5f;
    if (const auto pack = reward.Pack()) {
        // Here the doubled amount appears as one figure: a pack of 500 makes a loot of 1000.
        const LootData loot{pack->currency == CurrencyType::Gold ? LootData::Type::Money : LootData::Type::Diamond,
                            Truncate(static_cast<double>(PackData(*pack).amount) * PackMultiplier)};
        co_await RewardReveal::Show({loot});
    }

    Object& tick = confirmationIcon->GetObject();
    // Not awaited, so this fade of 0.1 s runs during the growth, which takes 0.2 s. The tick then
    // settles from 1.5 to its full size in 0.15 s.
    tween::Fade(*confirmationIcon, 1, 0.2f * Duration);
    co_await tween::Scale(tick.SetLocalScale(0), BounceScale, 0.4f * Duration).With(Ease::OutBack);
    core::SoundManager::PlaySoundEffect("mc_big_reward_reveal");
    co_await tween::Scale(tick, 1, 0.3f * Duration).With(Ease::InOutBack);
    successParticles->Play();
    co_await tween::ShakePosition(tick, {5, 5, 0}, 0.05f, 2);
    confirmationIcon->alpha = 0;
    // Raised at the very end, so that whoever listens moves on only after the tick is hidden.
    rewardClaimEvent.Raise();
}

}  // namespace varnock::liveops
