#pragma once

#include "engine/ui/Ui.h"
#include "liveops/daily/DailyCalendar.h"

namespace varnock::core {
class ObjectFlow;
}

namespace varnock::liveops {

class UI_DailyRewardsPanel;

// The daily rewards' entry on the main menu. It fills their panel and presents what a claim has paid.
class DailyRewardsManager : public Component {
public:
    static DailyRewardsManager& Create(ui::Parent column);

    // At every show of the main menu: reads the remote values afresh, and opens the panel if they say so.
    void OnMainMenuLoaded(int missionIndex);
    void Show(bool canClose);

    // "HH:MM:SS"; zeros for a time that has run out.
    static std::string GetTimerString(float seconds);

private:
    void Init();
    void OnUpdate() override;
    void CheckRewardAvailability();
    void Claim(bool withVideo);
    Routine Present(DailyCalendar::Claimed claimed);
    Routine ShowLoot(std::vector<DailyRewardData> rewards);
    core::ObjectFlow& FlowOf(DailyRewardCurrency currency) const;

    DailyCalendar calendar;
    float timer = 0;
    Ref<Object> notification;
    Ref<UI_DailyRewardsPanel> ui;  // from the first Init on
};

}  // namespace varnock::liveops
