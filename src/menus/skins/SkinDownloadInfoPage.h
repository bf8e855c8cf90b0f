#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::menus {

// Makes sure the skin art is there before a skin picker opens: shows the download, offers a retry when it fails, and
// lets the player give up.
class SkinDownloadInfoPage : public core::Panel {
public:
    static void Build(Object& root);

    // The callback hears whether the art is ready. When it already is, the page does not show.
    void Show(std::function<void(bool ready)> callback);

private:
    static constexpr float CancelDelay = 2;  // real seconds

    void OnCreated() override;
    Routine Progress();
    void Retry();
    void Cancel();
    // The sentence and the bar: what is being fetched, or that fetching it failed.
    void ShowFailed(bool failed);

    Ref<ui::Text> infoText;
    Ref<Object> progressBar;
    Ref<ui::Box> downloadPercentScroll;
    Ref<ui::Text> percentText;
    Ref<ui::Button> retryButton;
    Ref<ui::Button> cancelButton;
    std::function<void(bool)> callback;
    RoutineHandle progress;
    RoutineHandle showCancel;
};

}  // namespace varnock::menus
