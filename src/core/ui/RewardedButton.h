#pragma once

#include "engine/ui/Ui.h"

namespace varnock::core {

// Offers something for a rewarded video, and looks ready only while one can be shown. It does not show the video: its
// callback does. Call Init once, StartCheck when the offer appears and StopCheck when it goes.
class RewardedButton : public ui::Widget<RewardedButton> {
public:
    enum class Look { Full, Small };

    // Until the first check it shows neither of its looks.
    static RewardedButton& Create(ui::Parent parent, std::string_view name, std::string_view key = {},
                                  Look look = Look::Full);

    // Whether a rewarded video, of high value or not, can be shown now.
    static bool IsVideoAvailable();

    void Init(std::function<void()> callback, std::string placement);
    const std::string& PlacementID() const { return placementID; }

    // Asks once a second of real time. A click on the ready button also stops the checks; the look stays, so another
    // click tries again.
    void StartCheck();
    void StopCheck() { polling.Stop(); }
    void SetLoaded();
    void SetLoading();

    Ref<ui::Button> button;
    Ref<ui::Text> label;  // of the ready look; an icon goes in with a <sprite=...> tag

private:
    Routine Poll();
    bool SwitchTo(Object& shown, Object& hidden, void (RewardedButton::*onClick)());
    void OnClickReadyButton();
    void OnClickNotReadyButton();

    Ref<Object> adReadyParent;
    Ref<Object> adNotReadyParent;
    std::function<void()> rewardedCallback;
    std::string placementID;
    RoutineHandle polling;
};

}  // namespace varnock::core
