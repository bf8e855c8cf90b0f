#include "menus/skins/SkinDownloadInfoPage.h"

#include "combat/loadout/SkinSystem.h"
#include "core/ui/LineInfo.h"
#include "engine/text/Translations.h"
#include "theme/Theme.h"

namespace varnock::menus {

using combat::SkinSystem;

void SkinDownloadInfoPage::Build(Object& root)
{
    auto popup = theme::Popup(root, "skins_download");
    popup.frame.Place(ui::Anchor::Center, {0, -theme::ToastedPopupDrop});
    auto& page = root.Add<SkinDownloadInfoPage>();
    page.infoText = theme::Sentence(popup.body, "skins_download_info").Wrap();
    auto bar = theme::ProgressBar(popup.body);
    page.progressBar = bar.root.GetObject();
    page.downloadPercentScroll = bar.fill;
    page.percentText = bar.text;
    page.retryButton = theme::Button(popup.footer, "retryButton", "retry");
    page.cancelButton = theme::QuietButton(popup.footer, "cancelButton", "cancel");
}

void SkinDownloadInfoPage::OnCreated()
{
    retryButton->onClick.Connect(*this, &SkinDownloadInfoPage::Retry);
    cancelButton->onClick.Connect(*this, &SkinDownloadInfoPage::Cancel);
}

void SkinDownloadInfoPage::Show(std::function<void(bool)> onReady)
{
    callback = std::move(onReady);
    cancelButton->GetObject().SetActive(false);
    retryButton->GetObject().SetActive(false);
    if (SkinSystem::Instance().IsArtLoaded()) {
        callback(true);
        return;
    }
    ShowFailed(false);
    progress.Stop();
    progress = Start(Progress());
    showCancel.Stop();
    showCancel = AfterReal(CancelDelay, [this] { cancelButton->GetObject().SetActive(true); });
    View().Show();
}

Routine SkinDownloadInfoPage::Progress()
{
    const auto& skins = SkinSystem::Instance();
    const auto going = [&] { return !skins.IsArtLoaded() && skins.DownloadTask() && !skins.DownloadTask()->Failed(); };
    while (going()) {
        const float fraction = skins.DownloadTask()->Progress();
        downloadPercentScroll->fillAmount = fraction;
        percentText->SetText(Format("{0}%", RoundToInt(fraction * 100)));
        co_await NextFrame();
    }
    if (skins.IsArtLoaded()) {
        View().Hide();
        if (callback)
            callback(true);
        co_return;
    }
    core::LineInfo::Show(Translate("no_internet_connection"), 1);
    ShowFailed(true);
    retryButton->GetObject().SetActive(true);
}

void SkinDownloadInfoPage::Retry()
{
    // The new download first: the progress must watch it, not the one that failed.
    SkinSystem::Instance().StartDownloadProgress();
    retryButton->GetObject().SetActive(false);
    ShowFailed(false);
    progress.Stop();
    progress = Start(Progress());
}

void SkinDownloadInfoPage::ShowFailed(bool failed)
{
    infoText->SetKey(failed ? "skins_download_failed" : "skins_download_info");
    progressBar->SetActive(!failed);
}

void SkinDownloadInfoPage::Cancel()
{
    progress.Stop();
    showCancel.Stop();
    View().Hide();
    if (callback)
        callback(false);
}

}  // namespace varnock::menus
