#include "menus/settings/SettingsPage.h"

#include "core/save/LanguageChoice.h"
#include "core/state/Tuning.h"
#include "economy/store/StoreSystem.h"
#include "engine/base/BuildInfo.h"
#include "menus/settings/SettingsPanel.h"
#include "platform/store/PelkStore.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/privacy/PrivacyService.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

void ManageConsent()
{
    auto& privacy = sdk::PrivacyService::Instance();
    if (privacy.RegionRequiresConsentManagement(sdk::ConsentKind::AdsTailoring))
        privacy.ShowConsentManagement(sdk::ConsentKind::AdsTailoring);
}

}  // namespace

LanguagePanel& LanguagePanel::Create(ui::Parent parent)
{
    Object& root = ui::AddRect(parent, "LanguagePanel").Fill().GetObject();
    core::PanelView::Of(root);
    auto& panel = root.Add<LanguagePanel>();
    const theme::Screen popup = theme::Popup(root, "settings_language");
    panel.content = popup.frame.GetObject();
    theme::CloseButton(popup.header, "closeButton").onClick.Connect(panel, &LanguagePanel::Hide);
    theme::OutsideButton(popup, "exitTouchArea").onClick.Connect(panel, &LanguagePanel::Hide);

    for (const Language& language : languages) {
        auto& button = theme::Button(popup.body, language.name, language.name);
        button.onClick.Connect(panel, [name = language.name] {
            core::LanguageChoice::Choose(name);
            sdk::Analytics::DesignEvent(fmt::format("Localization:Language_{}", name));
        });
        panel.buttons.emplace_back(button);
    }
    Translations::Instance().onLanguageChanged.Connect(panel, &LanguagePanel::MarkCurrent);
    return panel;
}

void LanguagePanel::Show()
{
    MarkCurrent();
    View().Show();
    theme::PopIn(*content, 0);
}

void LanguagePanel::MarkCurrent()
{
    for (int i = 0; i < Count(buttons); ++i) {
        const bool isCurrent = languages[i].code == Translations::Instance().Current().code;
        theme::SetTone(*buttons[i], isCurrent ? theme::Tone::Confirm : theme::Tone::Plain);
        theme::SetIcon(*buttons[i], isCurrent ? "symbol:check" : "");
    }
}

void SettingsPage::Build(Object& root)
{
    auto& page = root.Add<SettingsPage>();
    const theme::Screen popup = theme::Popup(root, "settings");
    page.content = popup.frame.GetObject();
    theme::CloseButton(popup.header, "exitButton").onClick.Connect(page, &SettingsPage::Hide);
    theme::OutsideButton(popup, "exitTouchArea").onClick.Connect(page, &SettingsPage::Hide);
    page.settingsPanel = SettingsPanel::Create(popup.body);

    auto& links = ui::AddRow(popup.footer, "links", {.spacing = theme::Gap});
    page.languageButton = theme::SmallButton(links, "languageButton", "settings_language").Flex();
    theme::SetIcon(*page.languageButton, "symbol:language");
    auto& privacyButton = theme::SmallButton(links, "privacyButton", "settings_privacy").Flex();
    theme::SetIcon(privacyButton, "symbol:security");
    privacyButton.onClick.Connect(page, ManageConsent);
    theme::Caption(popup.footer).SetText(fmt::format("v{}", build::Version));

    page.languagePanel = LanguagePanel::Create(root);
    page.languageButton->onClick.Connect(*page.languagePanel, &LanguagePanel::Show);
}

void SettingsPage::OnFirstRun()
{
    const auto restore = [] { economy::StoreSystem::Instance().RestorePurchases(); };
    platform::PelkStore::Instance().onPurchasesRestored.Connect(*this, restore);
    restore();
}

void SettingsPage::Show()
{
    settingsPanel->Show();
    languageButton->GetObject().SetActive(core::Tuning::Instance().localizationEnabled);
    View().Show();
    theme::PopIn(*content, 0);
}

void SettingsPage::Hide()
{
    View().Hide();
    settingsPanel->Hide();
    languagePanel->Hide();
}

}  // namespace varnock::menus
