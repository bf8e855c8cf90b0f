#include "core/ui/MessagePanel.h"

#include "core/ui/Layers.h"
#include "theme/Theme.h"

namespace varnock::core {

void MessagePanel::Build(Object& root)
{
    ui::MakeCanvas(root, layer::Message);
    auto popup = theme::Popup(root, "message_title", theme::Tone::Gems);
    theme::Symbol(popup.body, "cloud_download", 300, theme::color::Gems);

    auto& panel = root.Add<MessagePanel>();
    panel.messageText = theme::Sentence(popup.body);
    panel.retryButton = theme::Button(popup.footer, "retryButton");
    panel.buttonText = theme::LabelOf(*panel.retryButton);
    panel.cancelButton = theme::QuietButton(popup.footer, "cancelButton", "back");
}

Routine MessagePanel::Show(bool withBackButton, std::function<void()> backCallback)
{
    onBack = std::move(backCallback);
    retryClicked = false;
    View().Show();
    cancelButton->GetObject().SetActive(withBackButton);
    co_await Until([this] { return retryClicked; });
}

void MessagePanel::OnCreated()
{
    retryButton->onClick.Connect(*this, [this] { retryClicked = true; });
    cancelButton->onClick.Connect(*this, &MessagePanel::OnCancelButtonClicked);
}

void MessagePanel::OnCancelButtonClicked()
{
    // Taken, so that a second tap during the fade does not go back twice.
    if (auto callback = std::exchange(onBack, {}))
        callback();
    Hide();
}

}  // namespace varnock::core
