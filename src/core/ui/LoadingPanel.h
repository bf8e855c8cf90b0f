#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Async.h"
#include "engine/ui/Ui.h"

namespace varnock::core {

// Covers everything while the game starts and while scenes and levels load. It is visible from the first frame.
class LoadingPanel : public Panel {
public:
    static void Build(Object& root);

    // Does nothing while it is visible; in particular it does not call off a Hide that is waiting.
    void Show();
    // The delay is game time.
    void Hide(float delay = 0);

    // The texts are already translated. The first shows a spinner, the others a percentage until the load is complete.
    void SetInfo(const std::string& text);
    void SetLoadingInfo(const std::string& info, const Operation& levelTask);
    void SetLoadingInfo(const std::string& info, std::function<float()> fraction);
    // After a load that failed, whose percentage would read as complete: no text, no percentage.
    void StopLoadingInfo() { ShowMessage("", false); }

    // While it is true, a Hide first waits, for 15 s at most.
    bool locked = false;

private:
    Routine FollowProgress(std::function<float()> fraction);
    Routine HideLater(float delay);
    void ShowMessage(const std::string& text, bool withSpinner);
    void ShowFraction(float fraction);

    Ref<ui::Text> infoText;
    Ref<ui::Text> infoValue;
    Ref<ui::Box> progressFill;
    Ref<Object> progressBar;
    Ref<Object> loadingIcon;
    RoutineHandle progress;
};

}  // namespace varnock::core
