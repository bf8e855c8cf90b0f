#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"
#include "liveops/daily/DailyCalendar.h"

namespace varnock::core {
class ObjectFlow;
class RewardedButton;
}  // namespace varnock::core

namespace varnock::liveops {

// Six days, the seventh day's bundle that fills with a suitcase for each of them, and the presents along a bar.
class UI_DailyRewardsPanel : public core::Panel {
public:
    static void Build(Object& root);

    // A list that does not fit the panel is logged, and leaves its part as it was.
    void SetConfigs(const DailyRewardsConfigs& next);
    void SetProgress(int claimedAmount, bool readyToClaim);
    // It can always be closed once there is nothing to claim.
    void Show(bool canClose);
    void Hide();

    void PlaySuitcase(int dayOfWeek);
    void OpenPresent(int index);
    ui::Rect& SlotOf(int dayOfWeek) const { return *dailySlots.at(dayOfWeek).root; }

    Signal<bool> onClaimed;  // true after a video
    Ref<ui::Text> timerText;
    Ref<core::ObjectFlow> coinsFlow;
    Ref<core::ObjectFlow> diamondsFlow;

private:
    static constexpr int DaySlots = DailyCalendar::DaysInAWeek - 1;
    static constexpr int PresentMarkers = 4;

    struct Slot {
        Ref<ui::Rect> root;
        Ref<Object> available;
        Ref<Object> claimed;
        Ref<ui::Group> rewards;
        Ref<ui::Text> dayText;
        Ref<ui::Image> rewardImage;
        Ref<ui::Text> rewardText;
    };
    struct Present {
        DailyRewardPresentData data;
        Ref<ui::Button> tooltipButton;
        Ref<ui::Image> image;
        Ref<ui::Text> dayText;
    };
    struct Suitcase {
        Ref<ui::Image> image;
        Tween flight;
    };

    static Slot BuildSlot(ui::Parent parent);
    void BuildPresents(ui::Parent parent);
    void BuildBundle(ui::Parent parent);
    void BuildButtons(ui::Parent parent);
    void BuildOverlays();
    void SetRewards(const std::vector<DailyRewardData>& rewards);
    void SetPresents(const std::vector<DailyRewardPresentData>& all);
    void OpenTooltip(const DailyRewardData& reward);

    std::array<Slot, DaySlots> dailySlots;
    std::array<Suitcase, DaySlots> suitcases;
    std::array<Present, PresentMarkers> presents;
    Ref<ui::Text> dayText;
    Ref<ui::Box> presentsBar;
    Ref<ui::Text> bundleDayText;
    Ref<Object> availableSuitcases;
    Ref<Object> claimedSuitcases;
    Ref<Object> comeBack;
    Ref<ui::Button> closeButton;
    Ref<ui::Button> claimButton;
    Ref<core::RewardedButton> rvClaimButton;

    Ref<Object> tooltip;
    Ref<ui::Image> tooltipImage;
    Ref<ui::Text> tooltipTitle;
    Ref<ui::Text> tooltipAmount;
    Ref<Object> presentOverlay;
    Ref<ui::Image> openingPresent;
};

}  // namespace varnock::liveops
