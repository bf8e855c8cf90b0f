#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::core {

// A question that a routine waits on, shown even over the loading panel.
class MessagePanel : public Panel {
public:
    static void Build(Object& root);

    void SetText(const std::string& text) { messageText->SetText(text); }
    void SetButtonText(const std::string& text) { buttonText->SetText(text); }

    // The title and the picture: an offer to fetch something, the news that fetching it failed, or that files the
    // game needs are damaged.
    enum class Kind { Download, Offline, Damaged };
    void SetKind(Kind kind);

    // Ends when the main button is pressed; the caller then hides the panel. The back button runs the callback and
    // hides it, and the routine goes on waiting: the callback is expected to stop it.
    Routine Show(bool withBackButton, std::function<void()> backCallback);
    void Hide() { View().Hide(); }

private:
    void OnCreated() override;
    void OnCancelButtonClicked();

    Ref<ui::Text> title;
    Ref<Object> downloadPicture;
    Ref<Object> offlinePicture;
    Ref<Object> damagedPicture;
    Ref<ui::Button> retryButton;
    Ref<ui::Button> cancelButton;
    Ref<ui::Text> messageText;
    Ref<ui::Text> buttonText;
    bool retryClicked = false;
    std::function<void()> onBack;
};

}  // namespace varnock::core
