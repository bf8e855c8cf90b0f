/*
 * Pays what a stage has earned and presents it, after a win or a loss. Show pays everything at
 * once through Owed and Pay, and only then starts Present, which counts up the sums, notes the
 * progress and reveals the buttons. RecordUnpaid stores the same sums for a win that is still to
 * be paid, and Pay deletes that record. totalReward is the sum of the lines as shown, while
 * moneyToAdd leaves out those already paid during play.
 */
#include "modes/defense/BaseDefenseResultPanel.h"

#include "combat/flow/ChapterManager.h"
#include "combat/flow/GameManager.h"
#include "combat/flow/UnsettledWin.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/analytics/AnalyticsController.h"
#include "core/sound/SoundManager.h"
#include "core/state/Milestones.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "economy/loot/LootPage.h"
#include "economy/rewards/RewardItems.h"
#include "engine/ui/Motion.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "theme/Theme.h"

#include <limits>

namespace varnock::modes {
namespace {

using core::SoundManager;
using economy::MainReward;
using ui::Anchor;

// Names the placement both for the button and for showing the ad, so the two must stay the same.
constexpr auto multiplierPlacement = "bd_double_cash";
// Used in the button's label and in Multiply, so that the player gets what the label says.
constexpr int multiplier = 3;
// The division drops the rest: 945 coins send 94 icons, and fewer than 10 send none.
constexpr int coinsPerIcon = 10;
// Seconds.
constexpr float beat = 0.45f;
constexpr float progressTime = 0.35f;
constexpr float lineTime = 0.3f;

// The percentage of all agents that do not come as far.
int RankAt(int wave)
{
    // The curve runs over hundredths of a wave: wave 5 is 0.05, whose value 0.3 gives 30 percent.
    // The result is cut and not rounded, so wave 30 with 0.995 gives 99 and not 100.
    const Curve curve{{{0, 0}, {0.05f, 0.3f}, {0.1f, 0.56f}, {0.2f, 0.86f}, {0.3f, 0.995f}}};
    return Truncate(curve.Evaluate(static_cast<float>(wave) / 100) * 100);
}

// For coins paid on this panel. Kills are reported by the level controller, under a name of their
// own.
void ReportCoins(int amount)
{
    core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, "soft", amount, "coin",
                                                  "base_defense_reward");
}

}  // namespace

void BaseDefenseResultPanel::Build(Object& root)
{
    auto& panel = root.Add<BaseDefenseResultPanel>();
    const theme::Screen popup = theme::Popup(root, {});
    panel.title = popup.title;
    panel.mapNumber = theme::Heading(popup.body);
    panel.BuildProgress(popup.body);
    panel.BuildRewardLines(popup.body);

    const theme::Captioned total = theme::Amount(popup.body, "icons/coin", theme::style::Hero);
    panel.totalRewardText = total.text;
    panel.moneyFlow = core::ObjectFlow::Create(total.icon, "moneyFlow", core::Counter::Gold);
    // Runs on real time, like the panel's other motions, so that a stopped or slowed game clock
    // does not hold it up.
    panel.moneyFlow->unscaled = true;

    // A slot keeps its height while the button in it is inactive, so the layout does not jump when
    // the button appears.
    const auto addSlot = [&]() -> ui::Rect& { return ui::AddRect(popup.footer, "slot").Height(theme::ButtonHeight); };
    panel.multiplierButton = core::RewardedButton::Create(addSlot(), "multiplierButton");
    panel.multiplierButton->label->SetText(Translate("claim_multiplied", multiplier));
    panel.continueButton = theme::Button(addSlot(), "continueButton", "continue");
}

void BaseDefenseResultPanel::BuildProgress(ui::Parent parent)
{
    auto& well = theme::Well(parent, "progress").Column({.spacing = 12, .padding = theme::Gap});
    theme::Label(well, "wave").Colored(theme::color::Muted);
    stageNumber = theme::Hero(well);
    auto& best = theme::Tag(well, "personal_best", theme::Tone::Confirm).root.Place(Anchor::TopRight, {-24, -24});
    personalBestText = best.GetObject();
    personalBestText->SetActive(false);

    auto& row = ui::AddRow(well, "road", {.spacing = 16});
    const theme::Bar bar = theme::ProgressBar(row, theme::Tone::Action, 84);
    bar.root.Flex();
    stageProgressBar = bar.fill;
    stageProgressBarText = bar.text;
    stageProgressBarShiny = ui::AddShine(bar.fill, false);
    chestIcon = theme::Picture(row, "icons/suitcase", 160).GetObject();
    chestShiny = ui::AddShine(*chestIcon, false);
    successRate = theme::Sentence(well).Wrap(false).Height(70);
}

// Each line pays by the unit: a kill, a headshot or a percent of accuracy. A line with
// shouldAddReward off is still shown and counts in totalReward, but Owed keeps it out of the
// payment.
void BaseDefenseResultPanel::BuildRewardLines(ui::Parent parent)
{
    auto& hub = core::GlobalBinder::Instance();
    auto& shots = core::AccuracyCalculator::Instance();
    const ChapterData& stage = BaseDefenseSystem::Instance().CurrentStage();
    auto& lines = ui::AddColumn(parent, "lines", {.spacing = 20});
    const auto add = [&](const char* symbol, MainReward line) {
        const theme::Captioned row = theme::StatLine(lines, symbol, line.key, "icons/coin");
        auto& item = row.root.GetObject().Add<economy::MainRewardItem>();
        item.line = std::move(line);
        item.line.calculationType = MainReward::CalculationType::PerUnit;
        item.rewardText = row.text.Width(210).Align(Anchor::Right);
        item.completionText = theme::Label(row.root).Colored(theme::color::Muted);
        // Taking the index of the reward text puts the completion text in front of it.
        item.completionText->GetObject().SetSiblingIndex(row.text.GetObject().SiblingIndex());
        mainRewardItems.emplace_back(item);
    };
    // Kills and headshots were paid as they happened.
    add("dangerous", {.key = "KillReward",
                      .viewType = MainReward::ViewType::OnlyNumber,
                      .current = hub.currentKillCount,
                      .rewardPerUnit = stage.KillReward,
                      .shouldAddReward = false});
    add("gps_fixed", {.key = "HeadshotReward",
                      .viewType = MainReward::ViewType::OnlyNumber,
                      .current = hub.currentHeadshotCount,
                      .rewardPerUnit = stage.HeadshotReward,
                      .shouldAddReward = false});
    add("star", {.key = "AccuracyReward",
                 .current = shots.totalHitCount,
                 .maximum = shots.totalFireCount,
                 .rewardPerUnit = stage.AccuracyReward});
}

void BaseDefenseResultPanel::OnCreated()
{
    continueButton->onClick.Connect(*this, &BaseDefenseResultPanel::Hide);
    multiplierButton->Init([this] { OfferMultiplier(); }, multiplierPlacement);
}

// A second call while the panel is visible returns before Pay, which would add the money again.
// The accuracy must be known before Pay, as one of the lines is worked out from it.
void BaseDefenseResultPanel::Show(bool completed)
{
    if (View().Visible())
        return;
    isCompleted = completed;
    // A won stage's accuracy was reckoned with its pay.
    if (!completed)
        core::AccuracyCalculator::Instance().CalculateAccuracy();
    title->SetKey(completed ? "stage_completed" : "game_over");
    mapNumber->SetText(
        fmt::format("{} {}", Translate("stage"), BaseDefenseSystem::Instance().baseDefenseCompletedChapter + 1));
    // The counts in ShowProgress and CountLines set out from 1 and 0.
    stageNumber->SetText("1");
    totalRewardText->SetText("0");
    multiplierButton->GetObject().SetActive(false);
    continueButton->GetObject().SetActive(false);
    core::PanelManager::Get<core::CurrencyView>()->Show();
    View().Show();
    Pay();
    Start(Present());
}

// isCompleted is set first, as Owed adds the stage's own coins and gems only for a win. The
// stage's rates are stored beside the sums, so that MostOwed and ReportOwed can work from them
// without asking for the stage.
void BaseDefenseResultPanel::RecordUnpaid()
{
    isCompleted = true;
    core::AccuracyCalculator::Instance().CalculateAccuracy();
    const auto [coins, gems] = Owed();
    const ChapterData& stage = BaseDefenseSystem::Instance().CurrentStage();
    core::Stored::Save(combat::UnsettledWin::Key,
                       combat::UnsettledWin{.missionIndex = -1,
                                            .completedLevelCount = -1,
                                            .coins = coins,
                                            .gems = gems,
                                            .stagePay = combat::StagePayParts{.creditReward = stage.CreditReward,
                                                                              .diamondReward = stage.DiamondReward,
                                                                              .accuracyReward = stage.AccuracyReward}},
                       false);
}

// The most that a win can owe: full accuracy and the stage's own pay, without kills and headshots,
// which are paid during play. With 10 for each percent, 4000 coins and 100 gems, that is 100 * 10
// + 4000 = 5000 coins and 100 gems.
std::pair<int, int> BaseDefenseResultPanel::MostOwed(const combat::StagePayParts& stage)
{
    constexpr int fullAccuracy = 100;
    // Reckoned in 64 bits, since a rate above about 21 million times 100 would overflow an int. A
    // sum below 0 becomes 0, and one too large becomes the largest int.
    const std::int64_t coins = std::int64_t{fullAccuracy} * stage.accuracyReward + stage.creditReward;
    return {static_cast<int>(std::clamp<std::int64_t>(coins, 0, std::numeric_limits<int>::max())),
            std::max(stage.diamondReward, 0)};
}

// Of 4800 coins with a stage pay of 4000, 800 are reported. A negative stage pay counts as 0, and
// nothing is reported when no coins are left over.
void BaseDefenseResultPanel::ReportOwed(int coins, const combat::StagePayParts& stage)
{
    // The stage's own coins came with the loot page; the event is the reward lines'.
    if (const int lineCoins = coins - std::max(stage.creditReward, 0); lineCoins > 0)
        ReportCoins(lineCoins);
}

// Starts from zero each time, so that RecordUnpaid and Pay can both call it for one stage. At
// rates of 5, 5 and 10, 20 kills, 8 headshots and 80 percent accuracy give 100, 40 and 800:
// totalReward is 940, moneyToAdd is 800, and a win with a stage pay of 4000 owes 4800 coins.
std::pair<int, int> BaseDefenseResultPanel::Owed()
{
    totalReward = moneyToAdd = 0;
    for (const auto& item : mainRewardItems) {
        item->Init();
        const int coins = item->line.GetReward(core::CurrencyType::Gold);
        totalReward += coins;
        moneyToAdd += item->line.shouldAddReward ? coins : 0;
    }
    if (!isCompleted)
        return {moneyToAdd, 0};
    const ChapterData& stage = BaseDefenseSystem::Instance().CurrentStage();
    return {moneyToAdd + stage.CreditReward, stage.DiamondReward};
}

// The claim lives until the end of the method, over both the payment and the deletion of the
// record. The record goes last, once the wallet has its coins and gems, so that the same win is
// not left to be paid again.
void BaseDefenseResultPanel::Pay()
{
    const core::Stored::Claim pay;
    const auto [coins, gems] = Owed();
    auto& wallet = core::Wallet::Instance();
    wallet.money.Add(coins);
    wallet.diamond.Add(gems);
    // Only the coins of the lines are reported here, without the stage's own.
    if (moneyToAdd > 0)
        ReportCoins(moneyToAdd);
    platform::Preferences::DeleteKey(combat::UnsettledWin::Key);
}

// Each part waits for the one before: the progress, the stage's reward after a win, the lines, and
// last the buttons. Nothing here changes the wallet.
Routine BaseDefenseResultPanel::Present()
{
    SoundManager::StopSound(combat::ChapterManager::Instance().CurrentChapter().ambienceSound);
    SoundManager::PlaySoundEffect("mission_complete");
    co_await RealSeconds(beat);
    ShowProgress();
    if (isCompleted)
        co_await RevealStageReward();
    co_await RealSeconds(beat);
    co_await CountLines();

    // Without coins there is nothing to multiply, so the offer is left out and only the continue
    // button appears. Otherwise the offer waits until the icons have landed.
    if (totalReward > 0) {
        moneyFlow->FlowToBar(totalReward / coinsPerIcon);
        co_await Until([this] { return !moneyFlow->IsFlying(); });
        multiplierButton->GetObject().SetActive(true);
        multiplierButton->StartCheck();
    }
    SoundManager::PlaySoundEffect("level_next");
    SoundManager::StopSound("mission_complete");
    Object& button = continueButton->GetObject();
    button.SetActive(true);
    tween::Scale(button.SetLocalScale(1.1f), 1, 0.2f).With(Ease::OutBack).RealTime();
    // Must come after ShowProgress, which reads the index. Nothing is awaited between showing the
    // continue button and this line, so the player cannot press it before the index is back at 0.
    BaseDefenseSystem::Instance().currentWaveIndex.Set(0);
}

void BaseDefenseResultPanel::ShowProgress()
{
    auto& system = BaseDefenseSystem::Instance();
    const int waves = system.CurrentChapterWaveCount();
    // A loss counts the wave in which it came: of 10 waves, index 6 gives 7. The cap keeps an
    // index of 10 at 10.
    const int reached = isCompleted ? waves : std::min<int>(system.currentWaveIndex, waves - 1) + 1;
    // Compared before the next line changes the best, and an equal result is no new best. A win
    // puts the best back to 0, so that the next stage starts its own.
    personalBestText->SetActive(reached > system.personalBest);
    system.personalBest = isCompleted ? 0 : std::max(system.personalBest, reached);
    // The translated sentence carries a 0 where the number belongs.
    successRate->SetText(Replace(Translate("base_defense_rank"), "0", std::to_string(RankAt(reached))));

    tween::Value(*stageNumber, 1.0, reached, progressTime, [this](double wave) {
        stageNumber->SetText(std::to_string(RoundToInt(wave)));
    }).RealTime();
    // Both are cast first, as 7 / 10 in whole numbers would be 0 and leave the bar empty.
    const float share = static_cast<float>(reached) / static_cast<float>(waves);
    tween::Field(*stageProgressBar, stageProgressBar->fillAmount, share, progressTime).RealTime();
    stageProgressBarShiny->Play();
    stageProgressBarText->SetText(fmt::format("{}/{}", reached, waves));
}

// Shows amounts that Pay has already added to the wallet, and holds up Present until the loot page
// is done.
Routine BaseDefenseResultPanel::RevealStageReward()
{
    using Loot = economy::LootData::Type;
    stageProgressBar->color = theme::Lighter(theme::color::Confirm, 0.3f);
    stageProgressBar->bottomColor = theme::color::Confirm;
    chestShiny->Play();
    tween::Scale(*chestIcon, 1.2f, 0.2f).RealTime();
    co_await RealSeconds(0.5f);
    const ChapterData& stage = BaseDefenseSystem::Instance().CurrentStage();
    co_await core::PanelManager::Get<economy::LootPage>()->ShowLoots(
        {{Loot::Diamond, stage.DiamondReward}, {Loot::Money, stage.CreditReward}});
}

// The total and the line count up side by side, since CountTotal only starts its tween and the
// line is what is awaited. Lines of 100, 40 and 800 take the total from 0 to 100, then to 140 and
// to 940.
Routine BaseDefenseResultPanel::CountLines()
{
    int shown = 0;
    for (const auto& item : mainRewardItems) {
        SoundManager::PlaySoundEffect("main_reward");
        CountTotal(shown, shown + item->line.reward, lineTime);
        shown += item->line.reward;
        co_await item->UpdateView(lineTime);
        co_await RealSeconds(0.2f);
    }
    co_await RealSeconds(0.25f);
    SoundManager::PlaySoundEffect("reward_pop");
    co_await RealSeconds(0.2f);
}

void BaseDefenseResultPanel::CountTotal(int from, int to, float seconds)
{
    tween::Value(*totalRewardText, static_cast<double>(from), to, seconds, [this](double coins) {
        totalRewardText->SetText(Grouped(coins));
    }).RealTime();
}

// Input is off while the ad is shown, so that the player can neither continue nor ask twice. It
// comes back whatever the outcome, but only a paid ad leads to Multiply.
void BaseDefenseResultPanel::OfferMultiplier()
{
    View().SetInteractable(false);
    economy::AdsSystem::Instance().ShowCustomReward(multiplierPlacement, *this, [this](bool paid) {
        View().SetInteractable(true);
        if (paid)
            Multiply();
    });
}

void BaseDefenseResultPanel::Multiply()
{
    // The offer holds once: a second press would multiply a sum that is already multiplied.
    multiplierButton->GetObject().SetActive(false);
    // The old sum goes to base while totalReward takes the new one. The wallet has the old sum
    // already and gets only the difference: 940 becomes 2820, so 1880 are added. The stage's own
    // coins are not part of totalReward and are not multiplied.
    const int base = std::exchange(totalReward, Truncate(static_cast<double>(totalReward) * multiplier));
    core::Wallet::Instance().money.Add(totalReward - base);
    ReportCoins(base);
    SoundManager::PlaySoundEffect("level_bonus");
    CountTotal(base, totalReward, 1);
    SoundManager::PlaySoundEffect("reward_pop");
    moneyFlow->FlowToBar(totalReward / coinsPerIcon);
    core::Milestones::Instance().doubleCashClaimCount.Add(1);
    core::Milestones::Instance().doubleCashClaimEvent.Raise();
}

// Returns early when already hidden, so that the way back to the menu is taken once. The game
// manager is told whether the stage was lost.
void BaseDefenseResultPanel::Hide()
{
    if (!View().Visible())
        return;
    View().Hide();
    View().SetInteractable(false);
    multiplierButton->StopCheck();
    combat::GameManager::Instance()->BackToMenu(!isCompleted);
}

}  // namespace varnock::modes
