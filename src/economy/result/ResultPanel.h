#pragma once

#include "combat/flow/UnsettledWin.h"
#include "core/save/DataManager.h"
#include "economy/result/RewardMultipleView.h"
#include "economy/rewards/RewardItems.h"

namespace varnock::core {
class ObjectFlow;
}
namespace varnock::menus {
class ChapterProgressPanel;
}
namespace varnock::meta {
class UIRewardStreakPanel;
}

namespace varnock::economy {

// The end of a won campaign level. Show credits the level's pay at once; all that follows only shows it, or adds the
// extra of a multiplier. Which multiplier is offered is settled when the screen is built.
class ResultPanel : public core::Panel {
public:
    static constexpr core::Stored::Value<bool> MultipliedRewardOnce{"EndLevelRewardMultipliedOnce"};

    static void Build(Object& root);

    // What Show will credit for the campaign level just won, worked out at the win so that it is stored with it.
    static RewardTotals LevelPay();
    // What LevelPay is worked out from now, to be stored with it.
    static combat::LevelPayParts PartsOfLevelPay();
    // The most that a pay of those parts can give: every line at its full mark.
    static RewardTotals MostLevelPay(const combat::LevelPayParts& parts);
    // Sends the resource events with which Show and its reveal report the level's pay, for one settled without them.
    static void ReportLevelPay(RewardTotals pay, const combat::LevelPayParts& parts);
    // At the win, in the claim that stores it, so that a game that dies before this screen keeps the diorama step.
    static void GiveBuildPoints();

    void Show(core::LevelInfo levelInfo, int rewardExp);
    void ButtonContinue();
    void Hide();
    // Pays what the new totals are above the present ones.
    void AddExtraRewards(RewardTotals newTotals);

    Ref<ui::Button> continueButton;  // active once the player may leave

private:
    enum class CashMultiplierType { Slider, AlternativeSlider, TripleButton };

    void BuildLines(ui::Parent body);
    void BuildOffer(ui::Parent root);
    void BuildMultiplier(ui::Parent offer);

    void CreditLevel();
    void CreditBuildPoints();
    int PayOfLines(core::CurrencyType currency);

    Routine Reveal(int rewardExp);
    Routine RevealLines();
    Routine FlyTotals();
    Routine OfferMultiplier();
    void ShowContinue();

    void CollectRewardedMoneyLoot();
    void PayTriple();
    void RaiseTotals(RewardTotals newTotals, int coinIcons);

    Ref<menus::ChapterProgressPanel> chapterPanel;
    std::vector<Ref<MainRewardItem>> mainRewardItems;
    BonusRewardCalculator bonusRewardCalculator;
    Ref<ui::Text> totalCoinRewardText;
    Ref<ui::Text> totalGemRewardText;
    Ref<ui::Text> expRewardText;
    Ref<ui::Text> diamondRewardText;
    Ref<ui::Text> dioramaRewardText;
    Ref<ui::Particles> confetti;
    Ref<ui::Rect> card;
    Ref<core::ObjectFlow> moneyFlow;
    Ref<core::ObjectFlow> diamondFlow;
    // Only the one that is offered exists.
    Ref<RewardMultipleView> multipleView;
    Ref<core::RewardedButton> multiplierButton;
    Ref<meta::UIRewardStreakPanel> rewardStreakPanel;

    RewardTotals totals;
    static inline int wonBuildPoints = 0;  // the diorama step's cost that the last win gave
};

}  // namespace varnock::economy
