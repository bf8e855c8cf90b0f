/*
 * Shows simulated ad loads as a stack of cards on a canvas of their own. Show creates the
 * container when there is none, adds a card and returns its promise, which the timer, the skip
 * button or the cancel button settles. A finished card turns invisible but stays in the stack
 * until the cards after it are finished too. The container then removes it, and itself once the
 * stack is empty.
 */
#include "ads/dummy/AdLoadPrompt.h"

#include "engine/runtime/Scenes.h"
#include "engine/runtime/Time.h"
#include "platform/ads/TestAds.h"
#include "sdk/privacy/BannerSafeAreaHelper.h"
#include "theme/Theme.h"

namespace varnock::ads {

Promise<bool> AdLoadPrompt::Run(const std::string& adUnitId, const std::string& adName, float seconds)
{
    loadTime = seconds;
    auto& card = theme::Panel(*this, "card").Column({.spacing = theme::Gap / 2, .padding = theme::Gap});
    ui::AddText(card, "ad-load-header", theme::style::Label, adName + " loading");
    ui::AddText(card, "ad-unit-id-label", theme::style::Caption, adUnitId);

    const auto bar = theme::ProgressBar(card, theme::Tone::Gems, 36);
    bar.root.GetObject().name = "progress-bar-container";
    bar.fill.GetObject().name = "progress-bar";
    progressBar = bar.fill;

    auto& buttons = ui::AddRow(card, "buttons", {.spacing = theme::Gap});
    theme::SmallButton(buttons, "cancel-button", "test_ad_cancel").Flex().onClick.Connect(*this, [this] {
        outcome.Set(false);
    });
    theme::SmallButton(buttons, "add-time-button", "test_ad_add_time").Flex().onClick.Connect(*this, [this] {
        // Moves the end, not the time already spent: at 1 of 2 seconds the bar is half full, and a
        // click drops it to a third.
        loadTime += 1;
    });
    theme::SmallButton(buttons, "skip-button", "test_ad_skip").Flex().onClick.Connect(*this, [this] {
        outcome.Set(true);
    });
    return outcome;
}

void AdLoadPrompt::OnUpdate()
{
    elapsedTime += Time::RealDelta();
    progressBar->fillAmount = InverseLerp(0, loadTime, elapsedTime);
    if (elapsedTime >= loadTime)
        outcome.Set(true);
    if (!IsCompleted())
        return;
    // It keeps its room, so that the prompts below do not jump away under the tester's finger.
    auto& group = GetObject().Add<ui::Group>();
    group.alpha = 0;
    group.blocking = false;
    SetEnabled(false);
}

Promise<bool> LoadAdPromptContainer::Show(const std::string& adUnitId, const std::string& adName, float seconds)
{
    // OnCreated has to set both the instance and its promptContainer during the spawn, since they
    // are used right below.
    if (!Instance())
        Scenes::Persistent().Spawn("LoadAdPromptContainer", [](Object& root) { root.Add<LoadAdPromptContainer>(); });
    return ui::AddColumn(Instance()->promptContainer, "prompts")
        .GetObject()
        .Add<AdLoadPrompt>()
        .Run(adUnitId, adName, seconds);
}

void LoadAdPromptContainer::OnCreated()
{
    BecomeInstance();
    platform::MakeAdCanvas(GetObject(), platform::AdLayer::Prompts);
    promptContainer = ui::AddColumn(*this, "promptContainer", {.spacing = theme::Gap, .padding = theme::Margin});
    Start(FollowSafeArea());
}

void LoadAdPromptContainer::OnLateUpdate()
{
    Object& stack = promptContainer->GetObject();
    // Only finished cards at the end of the stack go. If the first is done and the second still
    // runs, the first keeps its place; once the second finishes, both go in one pass.
    while (stack.ChildCount() > 0 && stack.Children().back()->Get<AdLoadPrompt>()->IsCompleted())
        stack.Children().back()->DestroyNow();
    if (stack.ChildCount() == 0)
        GetObject().DestroyNow();
}

Routine LoadAdPromptContainer::FollowSafeArea()
{
    for (;;) {
        // The margins are first set after one such wait, and then follow the safe area with up to
        // this much delay.
        co_await RealSeconds(0.3);
        promptContainer->Margin(platform::UnsafeMargins(sdk::BannerSafeAreaHelper::GetBannerAdjustedSafeArea()));
    }
}

}  // namespace varnock::ads
