/*
 * Draws the loading screen and drives its text, spinner and percentage. Each new text goes through
 * ShowMessage, which ends the polling of the previous load before anything else is shown; a load
 * with a known fraction then starts FollowProgress, which polls it and redraws the gauge. Hiding
 * runs as a routine too, because it may have to wait for the lock and then for the delay.
 */
#include "core/ui/LoadingPanel.h"

#include "core/ui/Layers.h"
#include "core/ui/UISafeArea.h"
#include "engine/runtime/Time.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr float pollSeconds = 0.1f;
constexpr float longestLock = 15;

}  // namespace

void LoadingPanel::Build(Object& root)
{
    ui::MakeCanvas(root, layer::Loading);
    PanelView::Of(root).initialState = true;
    ui::AddImage(root, "backdrop", "backdrops/dusk_city").Fitted(ui::Image::Fit::Cover).Blocking();

    auto& logo = ui::AddColumn(root, "logo").Top(ui::Auto, {theme::Margin, 380});
    theme::Picture(logo, "icons/emblem", 460);
    ui::TextStyle lettering = theme::style::Hero;
    lettering.size = 340;
    ui::AddText(logo, "name", lettering, "Varnock").Colored(theme::color::Text);

    auto& panel = root.Add<LoadingPanel>();
    // A banner that comes up while the last part of a mission loads would hide the gauge, which stays above it.
    auto& room = UISafeArea::Create(root, UISafeArea::SafeAreaSide::Bot, UISafeArea::BannerSide::Bot);
    auto& status = ui::AddColumn(room, "status", {.spacing = theme::Gap}).Bottom(ui::Auto, {180, 150});
    panel.infoText = theme::Heading(status).Wrap();
    auto& gauge = ui::AddRect(status, "gauge").Height(120);
    theme::Bar bar = theme::ProgressBar(gauge, theme::Tone::Action, 84);
    bar.root.color = theme::color::Raised;
    panel.progressBar = bar.root.GetObject();
    panel.progressFill = bar.fill;
    panel.infoValue = bar.text;
    panel.loadingIcon = theme::Spinner(gauge, 120, theme::color::Action).GetObject();
    panel.ShowMessage("", false);
}

void LoadingPanel::Show()
{
    if (View().Visible())
        return;
    View().Show();
    SetInfo(Translate("loading"));
}

void LoadingPanel::Hide(float delay)
{
    if (View().Visible())
        Start(HideLater(delay));
}

void LoadingPanel::SetInfo(const std::string& text)
{
    ShowMessage(text, true);
}

void LoadingPanel::SetLoadingInfo(const std::string& info, const Operation& levelTask)
{
    // Copied into the function, because polling goes on after this call has returned.
    SetLoadingInfo(info, [levelTask] { return levelTask.Progress(); });
}

void LoadingPanel::SetLoadingInfo(const std::string& info, std::function<float()> fraction)
{
    ShowMessage(info, false);
    progress = Start(FollowProgress(std::move(fraction)));
}

Routine LoadingPanel::FollowProgress(std::function<float()> fraction)
{
    // Draws before the first wait and tests the fill just drawn, so a finished load shows 100% at
    // once and does not wait.
    for (ShowFraction(fraction()); progressFill->fillAmount < 1; ShowFraction(fraction()))
        co_await Seconds(pollSeconds);
}

Routine LoadingPanel::HideLater(float delay)
{
    if (locked) {
        // Also stops FollowProgress, which would otherwise write to the same gauge as the loop
        // below.
        ShowMessage(Translate("unpacking"), false);
        // The gauge shows the share of the 15 s that has passed, not real progress: 6 s gives 40%.
        // Real time keeps the limit valid in a paused game.
        for (double start = Time::RealNow(); locked && Time::RealNow() - start < longestLock; co_await NextFrame())
            ShowFraction(float(Time::RealNow() - start) / longestLock);
        // Cleared after a timeout too, so that the next Hide does not wait again.
        locked = false;
        ShowFraction(1);
    }
    co_await Seconds(delay);
    loadingIcon->SetActive(false);
    View().Hide();
}

// A new message also ends the percentage of the last one, which a load that has failed would never complete.
void LoadingPanel::ShowMessage(const std::string& text, bool withSpinner)
{
    progress.Stop();
    infoText->SetText(text);
    progressBar->SetActive(false);
    loadingIcon->SetActive(withSpinner);
}

void LoadingPanel::ShowFraction(float fraction)
{
    progressBar->SetActive(true);
    progressFill->fillAmount = fraction;
    // Cut, not rounded: 0.996 reads 99%, so 100% stands only for a complete load.
    infoValue->SetText(Format("{0}%", Truncate(fraction * 100)));
}

}  // namespace varnock::core
