/*
 * Assembles a dimmed page with a spinner and a translated line, and brings it to the front
 * whenever it is shown; Show dereferences the panel it looks up, so Build comes first.
 */
#include "economy/store/WaitingPage.h"

#include "core/ui/PanelManager.h"
#include "theme/Theme.h"

namespace varnock::economy {

void WaitingPage::Build(Object& root)
{
    root.Add<WaitingPage>();
    theme::Dim(root);
    auto& column = ui::AddColumn(root, "column", {.spacing = theme::Margin, .align = ui::Anchor::Center});
    theme::Spinner(column, 180, theme::color::Action);
    theme::Heading(column, "purchase_waiting");
}

WaitingPage& WaitingPage::Show()
{
    WaitingPage& page = *core::PanelManager::Get<WaitingPage>();
    page.GetObject().MoveToFront();
    page.View().Show();
    return page;
}

}  // namespace varnock::economy
