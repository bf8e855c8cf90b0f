#pragma once

#include "engine/ui/Ui.h"
#include "modes/metro/MetroEvent.h"

namespace varnock::core {
class ObjectFlow;
class UI_SuitcaseOpening_Panel;
}  // namespace varnock::core

namespace varnock::modes {

class UI_MetroEvent;

// Runs the metro event while the menu is loaded: its two buttons, its page, its tickets and its rewards. The main menu
// calls Init and then OnMainMenuLoaded whenever it shows.
class MetroEventManager : public Component {
public:
    static MetroEventManager& Create(ui::Parent shortcuts);

    void Init();
    void OnMainMenuLoaded(int currentLevel);

private:
    void BuildButtons(ui::Parent shortcuts);
    void OnCreated() override;
    void OnUpdate() override;
    void UpdateEventState();
    void ShowTickets();
    void ShowLine();
    void ShowPointers(bool shown);

    void OnButtonClick();
    void AnimateProgress();
    void StrikeOffWhenPaid(std::function<void()> strikeOff);
    void OfferLineReward();
    void ClaimFinalReward(int factor);
    void OnPlayClicked();
    void Play();

    MetroEvent event;
    Ref<UI_MetroEvent> page;
    Ref<core::UI_SuitcaseOpening_Panel> suitcase;
    Ref<core::ObjectFlow> coinsFlow;
    Ref<core::ObjectFlow> diamondsFlow;

    // The weekly form's button has a countdown; the permanent form's shows the current line.
    Ref<ui::Button> eventButton;
    Ref<ui::Text> eventTimer;
    Ref<Object> waitingPart;
    Ref<Object> livePart;
    Ref<ui::Button> permanentButton;
    Ref<ui::Box> lineImage;
    Ref<ui::Text> lineNumber;
    std::vector<Ref<Object>> pointers;

    bool isEventEnabled = false;
    float sinceLastTick = 0;
};

}  // namespace varnock::modes
