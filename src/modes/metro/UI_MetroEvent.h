#pragma once

#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"
#include "modes/metro/MetroEvent.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::modes {

class MetroMap;
class Overlay;

// The page of the metro event, with its tutorial, its ticket pop-up and its final reward. MetroEventManager drives it.
class UI_MetroEvent : public Component {
public:
    // With the amounts of the final reward.
    static UI_MetroEvent& Create(ui::Parent parent, int coins, int gems);

    void Show(MetroEventStates state);
    void Hide();
    void SetInteractable(bool on);

    void SetEventTimer(const std::string& text);
    void SetTickets(int count, const std::string& untilNext);
    void ShowTicketPurchasePopup(int gemValue, std::function<void()> onPurchased);
    // Offers the final reward, after a moment.
    void ShowEventEnd();

    Signal<> onPlay;
    Signal<int> onRewardClaimed;  // with the factor: 2 after a video
    Ref<MetroMap> map;

private:
    void BuildEventPanel(ui::Parent body);
    void BuildTutorial();
    void BuildTicketPopup();
    void BuildRewardPanel(int coins, int gems);
    void AddTicketTimer(ui::Parent parent);
    void OnRewardPanelShow(bool readyToClaim);

    Ref<Overlay> root;
    Ref<Object> eventTimerGroup;
    Ref<ui::Text> eventTimer;
    Ref<Object> waitingPanel;
    Ref<Object> eventPanel;
    Ref<ui::Button> playButton;
    Ref<Object> completedMark;
    Ref<ui::Text> ticketCount;
    std::vector<std::pair<Ref<Object>, Ref<ui::Text>>> ticketTimers;
    Ref<Overlay> tutorialPanel;

    Ref<Overlay> ticketPopup;
    Ref<ui::Text> ticketCost;
    Ref<core::RewardedButton> ticketButton;

    Ref<Overlay> rewardPanel;
    Ref<ui::Button> rewardCloseButton;
    Ref<ui::Button> inactiveClaimButton;
    Ref<Object> tooltip;
    Ref<Object> claimGroup;
    Ref<core::RewardedButton> doubleButton;
};

}  // namespace varnock::modes
