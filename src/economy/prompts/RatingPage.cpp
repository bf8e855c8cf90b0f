/*
 * Asks the player for a rating and runs the platform's review flow. Show opens the page only once
 * enough missions have passed since the first due level. The later button pushes that point
 * further away, while the rate button starts Rate, which marks the question as used so that Show
 * stays closed from then on.
 */
#include "economy/prompts/RatingPage.h"

#include "core/state/Progress.h"
#include "core/state/Tuning.h"
#include "platform/Device.h"
#include "theme/Theme.h"

namespace varnock::economy {

void RatingPage::Build(Object& root)
{
    auto& page = root.Add<RatingPage>();
    const theme::Screen popup = theme::Popup(root, "rating_title");
    page.content = popup.frame;
    theme::Prize(popup.body, "icons/emblem", 440);
    auto& stars = ui::AddRow(popup.body, "stars");
    for (const float size : {150, 175, 200, 175, 150})
        theme::Symbol(stars, "star", size, theme::color::Action);
    ui::AddShine(stars);
    theme::Sentence(popup.body, "rating_hint");

    page.ratingButton = theme::Button(popup.footer, "ratingButton", "rating_rate");
    ui::AddShine(page.ratingButton);
    page.ratingLoading =
        theme::Spinner(page.ratingButton, 100, theme::color::Ink).Place(ui::Anchor::Center).GetObject();
    page.ratingLoading->SetActive(false);
    page.laterButton = theme::QuietButton(popup.footer, "laterButton", "rating_later");
    page.ratingButton->onClick.Connect(page, [&page] { page.Start(page.Rate()); });
    page.laterButton->onClick.Connect(page, &RatingPage::OnLater);
}

void RatingPage::Show()
{
    const auto& progress = core::Progress::Instance();
    const int sinceFirst = progress.currentMissionIndex - core::Tuning::Instance().firstRatingPopupLevel;
    // With a first level of 5 and no delay yet, the question is due from mission index 5. One tap
    // on later with a delay of 10 moves that to 15.
    if (progress.isRatingUsed || sinceFirst < progress.ratingLevelDelayAmount)
        return;
    View().Show();
    theme::PopIn(content->GetObject());
}

void RatingPage::OnLater()
{
    // A second tap while the page fades would add the delay twice.
    if (!View().Visible())
        return;
    core::Progress::Instance().ratingLevelDelayAmount.Add(core::Tuning::Instance().ratingNextLevelDelay);
    Hide();
}

Routine RatingPage::Rate()
{
    // Blocks both buttons while the review runs, so it can neither be started twice nor put off
    // halfway.
    View().CanvasGroup().interactable = false;
    co_await NextFrame();
    ratingLoading->SetActive(true);
    theme::LabelOf(*ratingButton).GetObject().SetActive(false);

    auto& review = platform::InAppReview::Instance();
    const auto info = co_await review.RequestReviewFlow();
    co_await review.LaunchReviewFlow(info);
    // Set once the flow has returned, without looking at a result.
    core::Progress::Instance().isRatingUsed.Set(true);
    Hide();
}

}  // namespace varnock::economy
