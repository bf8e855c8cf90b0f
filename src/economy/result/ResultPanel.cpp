/*
 * Shows the pay of a won level, credits it and offers to multiply it. Show credits the pay before
 * Reveal starts, so the animation presents sums that the wallet already holds. `totals` keeps what
 * has been paid so far, and each multiplier hands complete new sums to RaiseTotals, which pays
 * only the difference. Reveal runs through the chapter, the lines, the flying icons and the
 * multiplier before the continue button appears, and that button leads to Hide, by way of the
 * diorama if one is being built. LevelPay, PartsOfLevelPay and MostLevelPay work out pay without
 * the state of the panel.
 */
#include "economy/result/ResultPanel.h"

#include "combat/flow/UnsettledWin.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/sound/MusicSystem.h"
#include "core/sound/SoundManager.h"
#include "core/state/Milestones.h"
#include "core/state/Tuning.h"
#include "core/ui/LineInfo.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "menus/home/NextMission.h"
#include "menus/map/ChapterProgressPanel.h"
#include "meta/diorama/DioramaManager.h"
#include "meta/streak/UIRewardStreakPanel.h"
#include "theme/Theme.h"

namespace varnock::economy {

namespace {

using core::CurrencyType;
using core::SoundManager;
using ui::Anchor;

// Integer division by this gives the number of flying icons: 37 coins send 3, and fewer than 10
// send none.
constexpr int amountPerIcon = 10;
constexpr float lineSeconds = 0.3f;
constexpr float beat = 0.25f;
constexpr std::array lineSymbols{"flag", "gps_fixed", "favorite", "star"};

void CountUp(ui::Text& text, int from, int to, float seconds)
{
    // A count that is still running on this text would otherwise go on writing its own numbers
    // over the new ones.
    tween::KillAll(text);
    tween::Value(text, double(from), to, seconds, [&text](double value) { text.SetText(Grouped(value)); });
}

// Of a text made by theme::Amount: shows or hides it together with its icon.
void ShowAmount(ui::Text& text, bool shown)
{
    text.SetText("0").GetObject().Parent()->SetActive(shown);
}

void TrackIncome(const char* currency, int amount, const char* itemType, const char* itemId)
{
    core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, currency, amount, itemType, itemId);
}

// Gems come with every level while they are what unlocks weapons.
bool PaysGemBonus()
{
    return combat::WeaponSystem::Instance().unlockWeaponWithGem;
}

// BuildOffer asks this once, while the panel is built. With the first flag on, the streak is kept
// for players who have taken a multiplied reward before. AddExtraRewards sets that mark, so it has
// no effect on a panel that already exists.
bool CanShowRewardStreak()
{
    return core::DVR::RewardStreakOnlyShownToRewardMultiplierUsers ? ResultPanel::MultipliedRewardOnce.Get()
                                                                   : core::DVR::RewardStreakEnabled.Value();
}

bool IsDioramaBeingBuilt()
{
    const auto diorama = meta::DioramaManager::Instance();
    return diorama->IsAvailable() && !diorama->IsComplete();
}

void CountPaidMultiplier()
{
    // Raised after the count has changed, so listeners read the new number.
    core::Milestones::Instance().doubleCashClaimCount.Add(1);
    core::Milestones::Instance().doubleCashClaimEvent.Raise();
}

// What the lines pay in that currency, above `sum`, with the ads' end-of-level factor and a harder level's.
int PayOf(const std::vector<MainReward*>& lines, double sum, CurrencyType currency)
{
    const float factor = AdsSystem::Instance().MultiplierCategory().endLevelRewardMultiplier;
    // Each line is truncated on its own before it is added. With a factor of 1.5, two lines of 5
    // pay 7 each and make 14, not 15. The `sum` passed in gets no ad factor.
    for (MainReward* line : lines)
        sum += Truncate(static_cast<float>(line->GetReward(currency)) * factor);
    // The harder level's factor covers everything, the passed sum included, and is truncated once
    // more: 14 times 1.2 pays 16.
    return Truncate(sum * menus::HarderLevelRewardFactor());
}

}  // namespace

void ResultPanel::Build(Object& root)
{
    auto& panel = root.Add<ResultPanel>();
    const theme::Screen popup = theme::Popup(root, "mission_complete");
    panel.card = popup.frame.Anchors(Anchor::Center, Anchor::Center, Anchor::Top).Offset({0, 1080});
    popup.footer.GetObject().SetActive(false);
    ui::AddShine(popup.header);
    panel.chapterPanel = menus::ChapterProgressPanel::Create(popup.body);
    panel.BuildLines(popup.body);

    auto& sums = ui::AddRow(popup.body, "totals", {.spacing = theme::Margin}).Height(220);
    panel.totalCoinRewardText = theme::Amount(sums, "icons/coin", theme::style::Hero).text;
    panel.totalGemRewardText = theme::Amount(sums, "icons/gem", theme::style::Title).text;
    auto& extras = ui::AddRow(popup.body, "extras", {.spacing = theme::Margin});
    const theme::Captioned exp = theme::Amount(extras, "symbol:military_tech");
    theme::Label(exp.root, "result_exp").Colored(theme::color::Muted);
    panel.expRewardText = exp.text;
    panel.diamondRewardText = theme::Amount(extras, "icons/gem").text;
    panel.dioramaRewardText = theme::Amount(extras, meta::IBuildPointsProvider::Icon).text;

    panel.BuildOffer(root);
    panel.confetti = ui::AddParticles(root, "confetti", ui::ParticleStyle::Confetti());
    panel.confetti->Place(Anchor::Center, {0, 700}, {1100, 60});
    panel.moneyFlow = core::ObjectFlow::Create(root, "moneyFlow", core::Counter::Gold);
    panel.diamondFlow = core::ObjectFlow::Create(root, "diamondFlow", core::Counter::Diamond);
}

void ResultPanel::BuildLines(ui::Parent body)
{
    auto& lines = ui::AddColumn(body, "lines", {.spacing = 20});
    for (MainReward& reward : CampaignRewards()) {
        // The number of items made so far is the position of the next line. More rewards than
        // symbols would make `at` throw, so a new campaign reward needs a symbol too.
        const char* symbol = lineSymbols.at(mainRewardItems.size());
        const theme::Captioned line = theme::StatLine(lines, symbol, reward.key, core::IconOf(reward.currencyRewarded));
        auto& item = line.root.GetObject().Add<MainRewardItem>();
        // Moved only now, after the key and currency have been read from `reward` above.
        item.line = std::move(reward);
        item.rewardText = line.text.Align(Anchor::Right).Width(170);
        item.completionText = theme::Label(line.root).Colored(theme::color::Muted);
        // Puts the completion label in the place of the amount, so it comes before the amount in
        // the row.
        item.completionText->GetObject().SetSiblingIndex(line.text.GetObject().SiblingIndex());
        mainRewardItems.emplace_back(item);
    }
}

void ResultPanel::BuildOffer(ui::Parent root)
{
    auto& offer = ui::AddColumn(root, "offer", {.spacing = 48}).Width(1280);
    offer.Anchors(Anchor::Center, Anchor::Center, Anchor::Top).Offset({0, -400});
    // Either the streak panel or one of the multipliers is made, never both, and later code tells
    // them apart by which Ref is set. The streak multiplies coins alone: its callback passes the
    // present gems and build points along, so their difference comes to nothing.
    if (CanShowRewardStreak())
        rewardStreakPanel = meta::UIRewardStreakPanel::Create(
            root, core::DVR::RewardStreakConfig.Parse<meta::RewardStreakConfig>(),
            [this](int coins) { AddExtraRewards({coins, totals.gems, totals.buildPoints}); });
    else
        BuildMultiplier(offer);
    continueButton = theme::Button(offer, "continueButton", "continue", theme::Tone::Plain).Margin({320, 0});
    continueButton->onClick.Connect(*this, &ResultPanel::ButtonContinue);
}

void ResultPanel::BuildMultiplier(ui::Parent offer)
{
    // Any value without a case of its own gets the slider with the even scale.
    switch (static_cast<CashMultiplierType>(core::Tuning::Instance().cashMultiplierType.Get())) {
    case CashMultiplierType::TripleButton:
        multiplierButton = core::RewardedButton::Create(offer, "multiplierButton").Margin({200, 0});
        multiplierButton->Init([this] { CollectRewardedMoneyLoot(); }, AdsSystem::DoubleCash);
        // Stays hidden until ShowContinue, when the pay has been presented.
        multiplierButton->GetObject().SetActive(false);
        ui::AddShine(multiplierButton);
        break;
    case CashMultiplierType::AlternativeSlider:
        multipleView = RewardMultipleView::Create(offer, "multipleViewAlternative", MultiplierScale::Uneven());
        break;
    default: multipleView = RewardMultipleView::Create(offer, "multipleView", MultiplierScale::Even());
    }
}

void ResultPanel::Show(core::LevelInfo levelInfo, int rewardExp)
{
    // Clears the last level's sums. CreditBuildPoints may return early without setting the build
    // points, which then have to be 0.
    totals = {};
    core::PanelManager::Get<core::CurrencyView>()->Show();
    // Hidden until the end of Reveal, so the player cannot leave through it while the pay is still
    // being presented.
    continueButton->GetObject().SetActive(false);
    chapterPanel->Init(levelInfo);
    View().Show();
    theme::PopIn(card->GetObject());
    confetti->Play();
    for (const auto& item : mainRewardItems)
        item->Init();

    CreditBuildPoints();
    // Paid before Reveal starts, so a game closed during the animation still has the coins and
    // gems.
    CreditLevel();
    ShowAmount(*totalCoinRewardText, true);
    ShowAmount(*totalGemRewardText, totals.gems > 0);
    ShowAmount(*expRewardText, core::Tuning::Instance().isPlayerPathEnabled);
    ShowAmount(*diamondRewardText, PaysGemBonus());
    Start(Reveal(rewardExp));
}

int ResultPanel::PayOfLines(CurrencyType currency)
{
    std::vector<MainReward*> lines;
    for (const auto& item : mainRewardItems)
        lines.push_back(&item->line);
    // The bonus collected during the level counts towards coins only. It enters as the starting
    // sum, which PayOf does not multiply by the ad factor.
    return PayOf(lines, currency == CurrencyType::Gold ? bonusRewardCalculator.GetTotalReward() : 0, currency);
}

// Works on fresh lines instead of those of the panel and leaves out the collected bonus. The gem
// bonus is included in `gems` here, whereas CreditLevel keeps it out of `totals`.
RewardTotals ResultPanel::LevelPay()
{
    std::vector<MainReward> rewards = CampaignRewards();
    std::vector<MainReward*> lines;
    for (MainReward& reward : rewards)
        lines.push_back(&reward);
    const int gemBonus = PaysGemBonus() ? core::Tuning::Instance().gemBonus.Get() : 0;
    return {.coins = PayOf(lines, 0, CurrencyType::Gold), .gems = PayOf(lines, 0, CurrencyType::Diamond) + gemBonus};
}

// Records the highest bonuses together with the factors in force now. MostLevelPay and
// ReportLevelPay can then work from the record, even if tuning or the ad category has changed
// since.
combat::LevelPayParts ResultPanel::PartsOfLevelPay()
{
    const auto& tuning = core::Tuning::Instance();
    return {.most = {.levelBonus = tuning.levelCompleteReward,
                     .headshotBonus = tuning.maxHeadshotBonus,
                     .healthBonus = tuning.maxHealthBonus,
                     .accuracyBonus = tuning.maxAccuracyBonus,
                     .gemBonus = tuning.gemBonus},
            .rewardFactor = AdsSystem::Instance().MultiplierCategory().endLevelRewardMultiplier,
            .harderLevelFactor = menus::HarderLevelRewardFactor(),
            .paysGemBonus = PaysGemBonus()};
}

// Gives the coins and gems that these parts can pay at most, truncating line by line as PayOf
// does. Bonuses of 100, 50, 50 and 25 with a factor of 1.5 make 150, 75, 75 and 37, together 337,
// and a harder level's factor of 2 makes that 674. Negative results count as 0. The list of
// bonuses has to stay in step with CampaignRewards.
RewardTotals ResultPanel::MostLevelPay(const combat::LevelPayParts& parts)
{
    // The lines of CampaignRewards, each of which pays coins.
    double coins = 0;
    for (const int most :
         {parts.most.levelBonus, parts.most.headshotBonus, parts.most.healthBonus, parts.most.accuracyBonus})
        coins += std::max(Truncate(static_cast<float>(most) * parts.rewardFactor), 0);
    return {.coins = std::max(Truncate(coins * parts.harderLevelFactor), 0),
            .gems = parts.paysGemBonus ? std::max(parts.most.gemBonus, 0) : 0};
}

void ResultPanel::ReportLevelPay(RewardTotals pay, const combat::LevelPayParts& parts)
{
    // Splits the gems again into bonus and line pay, which are tracked separately. With a bonus of
    // 5, a pay of 12 gems is reported as 5 and 7, and a pay of 3 as 3 and 0.
    const int gemBonus = parts.paysGemBonus ? std::min(parts.most.gemBonus, pay.gems) : 0;
    if (parts.paysGemBonus)
        TrackIncome("hard", gemBonus, "diamond", "level_reward");
    TrackIncome("soft", pay.coins, "coin", "level_reward");
    TrackIncome("soft", pay.gems - gemBonus, "diamond", "level_reward");
}

void ResultPanel::CreditLevel()
{
    // Credited here, the pay no longer waits in the stored win.
    const core::Stored::Claim pay;
    // Emptying the stored win and filling the wallet belong under the same claim. If only one of
    // them reached the disk, the pay could be given twice or lost.
    if (auto win = core::Stored::Load<combat::UnsettledWin>(combat::UnsettledWin::Key)) {
        win->coins = win->gems = 0;
        win->levelPay.reset();
        core::Stored::Save(combat::UnsettledWin::Key, *win, false);
    }
    auto& wallet = core::Wallet::Instance();
    // The totals leave out the gem bonus, which goes to the wallet on its own below. Multipliers
    // work from the totals and so do not raise it.
    totals.coins = PayOfLines(CurrencyType::Gold);
    totals.gems = PayOfLines(CurrencyType::Diamond);
    wallet.money.Add(totals.coins);
    wallet.diamond.Add(totals.gems);
    if (PaysGemBonus()) {
        wallet.diamond.Add(core::Tuning::Instance().gemBonus);
        TrackIncome("hard", core::Tuning::Instance().gemBonus, "diamond", "level_reward");
    }
    TrackIncome("soft", totals.coins, "coin", "level_reward");
    TrackIncome("soft", totals.gems, "diamond", "level_reward");
}

void ResultPanel::CreditBuildPoints()
{
    const auto diorama = meta::DioramaManager::Instance();
    diorama->Initialize();
    ShowAmount(*dioramaRewardText, IsDioramaBeingBuilt());
    if (!IsDioramaBeingBuilt())
        return;
    // The factor changes only what is shown and multiplied; the step itself is given at its full cost.
    const float factor = AdsSystem::Instance().MultiplierCategory().endLevelRewardMultiplier;
    // Three points won with a factor of 1.5 are shown as 4. If a multiplier then raises the total
    // to 8, RaiseTotals adds the 4 in between.
    totals.buildPoints = Truncate(static_cast<float>(wonBuildPoints) * factor);
    CountUp(*dioramaRewardText, 0, totals.buildPoints, beat);
}

// With the win, in its write, so that a game that dies before this screen keeps the step.
void ResultPanel::GiveBuildPoints()
{
    const auto diorama = meta::DioramaManager::Instance();
    // Reset before any return, so that the points of an earlier win are not shown again.
    wonBuildPoints = 0;
    if (!diorama)
        return;
    diorama->Initialize();
    wonBuildPoints = diorama->GetEndOfLevelBuildPointsCount();
    if (IsDioramaBeingBuilt())
        diorama->GiveNextBuildPointsForFreeDiorama();
}

// Only presents what Show has credited, apart from the multiplier, which can still pay more. Each
// part is awaited, so that the sounds and counts follow one another.
Routine ResultPanel::Reveal(int rewardExp)
{
    core::MusicSystem::Instance().StopAmbienceSound();
    SoundManager::PlaySoundEffect("mission_complete");
    co_await Seconds(beat);
    co_await chapterPanel->Progress(diamondFlow);
    co_await Seconds(2 * beat);
    co_await RevealLines();

    CountUp(*expRewardText, 0, rewardExp, beat);
    CountUp(*diamondRewardText, 0, core::Tuning::Instance().gemBonus, beat);
    co_await Seconds(beat);
    co_await FlyTotals();
    // Without coins there is nothing worth multiplying, and the continue button follows at once.
    if (totals.coins > 0)
        co_await OfferMultiplier();
    ShowContinue();
}

Routine ResultPanel::RevealLines()
{
    // Adds up the rewards as the lines hold them, without the factors of PayOf or the collected
    // bonus. The count can therefore end below the real pay, and FlyTotals then puts up the
    // credited sums.
    RewardTotals shown;
    for (const auto& item : mainRewardItems) {
        SoundManager::PlaySoundEffect("main_reward");
        const bool paysCoins = item->line.currencyRewarded == CurrencyType::Gold;
        int& sum = paysCoins ? shown.coins : shown.gems;
        // `before` receives the old sum while `sum` takes the new one, which gives CountUp both of
        // its ends.
        const int before = std::exchange(sum, Truncate(double(sum) + item->line.reward));
        CountUp(paysCoins ? *totalCoinRewardText : *totalGemRewardText, before, sum, lineSeconds);
        tween::PunchScale(item->GetObject(), 0.05f, lineSeconds, 1);
        co_await item->UpdateView(lineSeconds);
        co_await Seconds(0.2f);
    }
}

Routine ResultPanel::FlyTotals()
{
    totalCoinRewardText->SetText(Grouped(totals.coins));
    totalGemRewardText->SetText(Grouped(totals.gems));
    tween::PunchScale(*totalCoinRewardText->GetObject().Parent(), 0.25f, lineSeconds, 1);
    SoundManager::PlaySoundEffect("reward_pop");
    co_await Seconds(0.2f);

    const int gems = PaysGemBonus() ? core::Tuning::Instance().gemBonus.Get() : totals.gems;
    moneyFlow->MoveTo(totalCoinRewardText).FlowToBar(totals.coins / amountPerIcon);
    diamondFlow->MoveTo(totalCoinRewardText).FlowToBar(gems / amountPerIcon);
    // Waits for the coins alone, so gems may still be on their way when the next step begins.
    co_await Until([this] { return !moneyFlow->IsFlying(); });
}

Routine ResultPanel::OfferMultiplier()
{
    // The triple button needs no step of its own here, as it comes up together with the continue
    // button.
    if (multiplierButton)
        co_return;
    if (rewardStreakPanel) {
        co_await rewardStreakPanel->ShowAndWaitForClaim(totals.coins);
    } else {
        // Unlike the streak panel, the slider is not awaited. The delay below is all that holds
        // back the continue button, and the callback may pay at any time while the slider is in
        // use.
        multipleView->Show(totals, [this](RewardTotals multiplied) { AddExtraRewards(multiplied); });
        SoundManager::PlaySoundEffect("reward_multiplier");
    }
    co_await Seconds(core::Tuning::Instance().rewardedSkipDelay);
}

void ResultPanel::ShowContinue()
{
    SoundManager::PlaySoundEffect("level_next");
    continueButton->GetObject().SetActive(true);
    tween::Scale(continueButton->GetObject().SetLocalScale(1.1f), 1, 0.2f).With(Ease::OutBack);
    if (!multiplierButton)
        return;
    // The 3 in the label has to match the factor in PayTriple.
    multiplierButton->label->SetText(Translate("claim_multiplied", 3));
    multiplierButton->GetObject().SetActive(true);
    // Hide ends this check again.
    multiplierButton->StartCheck();
}

// Takes complete sums, not the extra: raising 100 coins to 300 tracks 200 and sends 20 icons. The
// difference has to be taken before RaiseTotals replaces `totals`. The claim spans the mark as
// well as the payment, so the two are saved together.
void ResultPanel::AddExtraRewards(RewardTotals newTotals)
{
    const core::Stored::Claim pay;
    const int extraCoins = newTotals.coins - totals.coins;
    MultipliedRewardOnce.Set(true);
    TrackIncome("soft", extraCoins, "coin", "multiple_reward");
    RaiseTotals(newTotals, extraCoins / amountPerIcon);
}

void ResultPanel::CollectRewardedMoneyLoot()
{
    // The continue button must not close the panel while a video is under way. Input comes back
    // whether or not the video paid.
    View().CanvasGroup().interactable = false;
    AdsSystem::Instance().ShowCustomReward(AdsSystem::DoubleCash, *this, [this](bool paid) {
        View().CanvasGroup().interactable = true;
        if (paid)
            PayTriple();
    });
}

void ResultPanel::PayTriple()
{
    // Gone before anything is paid, so the tripling can be claimed only once.
    multiplierButton->GetObject().SetActive(false);
    TrackIncome("soft", totals.coins, "coin", "loot_double_reward");
    TrackIncome("soft", totals.gems, "diamond", "loot_double_reward");
    RewardTotals tripled = totals.Times(3);
    // Build points are put back to their old value, so RaiseTotals adds none. Coins do triple: a
    // total of 100 becomes 300, and the wallet receives the missing 200.
    tripled.buildPoints = totals.buildPoints;
    RaiseTotals(tripled, tripled.coins / amountPerIcon);
}

// Pays every kind of multiplied reward. `newTotals` holds complete sums, and `coinIcons` affects
// only the animation.
void ResultPanel::RaiseTotals(RewardTotals newTotals, int coinIcons)
{
    const core::Stored::Claim pay;
    // The old sums are needed twice, for the differences paid here and as the starting points of
    // the counts below.
    const RewardTotals old = std::exchange(totals, newTotals);
    core::Wallet::Instance().money.Add(totals.coins - old.coins);
    core::Wallet::Instance().diamond.Add(totals.gems - old.gems);
    meta::DioramaManager::Instance()->buildPoints->Add(totals.buildPoints - old.buildPoints);
    CountPaidMultiplier();

    SoundManager::PlaySoundEffect("level_bonus");
    SoundManager::PlaySoundEffect("reward_pop");
    CountUp(*totalCoinRewardText, old.coins, totals.coins, 1);
    CountUp(*totalGemRewardText, old.gems, totals.gems, 1);
    CountUp(*dioramaRewardText, old.buildPoints, totals.buildPoints, 1);
    moneyFlow->FlowToBar(coinIcons);
    diamondFlow->FlowToBar((totals.gems - old.gems) / amountPerIcon);
    confetti->Play();
    // With the extra reward taken, continuing becomes the main action.
    theme::SetTone(*continueButton, theme::Tone::Action);
}

void ResultPanel::ButtonContinue()
{
    // The slider's reward is still to come while it waits for an ad, so the panel stays open and
    // only says so.
    if (multipleView && multipleView->WaitingForAds())
        return core::LineInfo::Show(Translate("waiting_ads"));
    // The diorama calls Hide through the callback, so this panel stays up until then.
    if (IsDioramaBeingBuilt())
        meta::DioramaManager::Instance()->Show(meta::DioramaOpenTypes::EndLevel, [this] { Hide(); });
    else
        Hide();
}

void ResultPanel::Hide()
{
    View().Hide();
    // No video may be asked for while the screen fades.
    View().CanvasGroup().interactable = false;
    // The collected bonus is part of PayOfLines, so anything left here would be paid again with
    // the next level.
    bonusRewardCalculator.DestroyActiveRewards();
    bonusRewardCalculator.ResetValues();
    if (multipleView)
        multipleView->Hide();
    if (multiplierButton)
        multiplierButton->StopCheck();
}

}  // namespace varnock::economy
