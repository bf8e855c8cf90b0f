/*
 * Builds and runs a row of multiplier cells with a needle that swings over them. Each update moves
 * the needle and looks up the cell under it, and a change of cell rewrites the amounts on the
 * claim button. A claim stops the needle, so that its cell stays chosen, and after a pause asks
 * for a video. If that comes back as paid, the multiplied totals go to the callback that Show was
 * given.
 */
#include "economy/result/RewardMultipleView.h"

#include "core/sound/SoundManager.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "engine/runtime/Time.h"
#include "theme/Theme.h"

namespace varnock::economy {

namespace {

using ui::Anchor;

constexpr float scaleWidth = 1180;
constexpr float cellHeight = 130;
constexpr float mostLean = 20;  // degrees from one end to the other
constexpr float claimSeconds = 0.25f;
constexpr float pauseBeforeVideo = 1;

// The coins, and whatever else the level has paid, each after its icon.
std::string Describe(const RewardTotals& amounts, std::string_view pattern, std::string_view separator)
{
    // Coins are written even at 0, the others only above 0: 50 coins, 0 gems and 3 build points
    // give two entries.
    std::string text = Format(pattern, "icons/coin", amounts.coins);
    for (const auto& [icon, amount] :
         {std::pair{"icons/gem", amounts.gems}, {"meta/build_points", amounts.buildPoints}})
        if (amount > 0)
            text.append(separator).append(Format(pattern, icon, amount));
    return text;
}

}  // namespace

RewardTotals RewardTotals::Times(int factor) const
{
    // The product is made in double, so that a large amount cannot overflow int before it is cut
    // to a whole number.
    const auto times = [factor](double amount) { return Truncate(amount * factor); };
    return {times(coins), times(gems), times(buildPoints)};
}

RewardMultipleView& RewardMultipleView::Create(ui::Parent parent, std::string_view name, MultiplierScale scale)
{
    auto& panel =
        theme::Panel(parent, name).Column({.spacing = 20, .padding = {theme::Gap, theme::Gap, theme::Gap, 48}});
    core::PanelView::Of(panel.GetObject());
    auto& view = panel.GetObject().Add<RewardMultipleView>(std::move(scale));
    theme::Label(panel, "result_multiply").Colored(theme::color::Muted);
    view.BuildScale(panel);

    auto& slot = ui::AddRect(panel, "claim").Height(theme::ButtonHeight);
    view.claimButton = core::RewardedButton::Create(slot, "multiplyButton").Margin({170, 0});
    view.claimButton->Init([&view] { view.Start(view.Claim()); }, AdsSystem::DoubleCash);
    ui::AddShine(view.claimButton);
    view.spinResultText = theme::Title(slot).Colored(theme::color::Confirm);
    view.spinResultText->GetObject().SetActive(false);
    view.SetEnabled(false);
    return view;
}

void RewardMultipleView::BuildScale(ui::Parent parent)
{
    auto& area = ui::AddRect(parent, "scale").Size(scaleWidth, cellHeight + 80);
    const int count = Count(scale.multipleValues);
    const bool isEven = scale.targetRange.empty();
    const float share = 1.f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Five even cells have a share of 0.2, so cell 2 runs from 0.4 to 0.6.
        const float start = isEven ? share * static_cast<float>(i) : scale.targetRange[i].start;
        const float end = isEven ? start + share : scale.targetRange[i].end;
        // The distance from the middle picks the tone. Of five cells, 2 is Action, 0 and 4 are
        // Plain, and 1 and 3 are Premium with given ranges, else Gems.
        const int fromMiddle = std::abs(i - count / 2);
        const theme::Tone tone = fromMiddle == 0              ? theme::Tone::Action
                                 : fromMiddle == count / 2    ? theme::Tone::Plain
                                 : fromMiddle == 1 && !isEven ? theme::Tone::Premium
                                                              : theme::Tone::Gems;
        auto& plate = theme::Card(area, "cell", tone).Anchors({start, 1}, {end, 1}, Anchor::Top);
        plate.Height(cellHeight).Margin({5, 0});
        auto& label = ui::AddText(plate, "label", theme::style::Outlined(theme::style::Heading));
        cells.push_back({label, theme::Lighter(theme::ColorOf(tone), 0.6f)});
    }
    // With even cells, 0 and 1 are the middles of the outer ones.
    auto& track = ui::AddRect(area, "track").Fill({isEven ? scaleWidth * share / 2 : 0, 0});
    // The needle's value is a fraction of the track. Five even cells inset the track by 1180 * 0.2
    // / 2 = 118, while given ranges use the full width, so that the value matches their start and
    // end.
    pointer = ui::AddRect(track, "pointer").Size(0, 0);
    aimImage = theme::Symbol(pointer, "navigation", 104).Place(Anchor::Center, {0, 48});
}

void RewardMultipleView::Show(RewardTotals totals, Callback onPaid)
{
    base = totals;
    callback = std::move(onPaid);
    for (int i = 0; i < Count(cells); ++i)
        cells[i].label->SetText(Format("X{0}", scale.MultiplierAt(i))).Colored(cells[i].color);
    claimButton->StartCheck();
    // Needs base to be set already, because the claim label is worked out from it.
    FollowNeedle();
    SetEnabled(true);
    View().Show();
    theme::PopIn(GetObject());
}

void RewardMultipleView::Hide()
{
    claimButton->StopCheck();
    SetEnabled(false);
    View().Hide();
}

void RewardMultipleView::OnUpdate()
{
    needle.Advance(Time::Delta());
    FollowNeedle();
}

void RewardMultipleView::FollowNeedle()
{
    const float value = needle.Value();
    // The lean is 10 degrees at value 0, none at 0.5 and -10 at 1.
    pointer->CenterOn({value, 0}).GetObject().SetLocalRotation(Euler(0, 0, (0.5f - value) * mostLean));
    const int index = scale.GetTargetIndex(value);
    // The sound, the tweens and the new label belong to a change of cell, not to each frame spent
    // within one.
    if (std::exchange(targetIndex, index) == index)
        return;
    core::SoundManager::PlaySoundEffect("spin_click");
    Emphasise(1.5f, 1, 0.1f);
    claimButton->label->SetText(Translate("claim") + "  " + Describe(Result(), "<sprite={0}> {1:n0}", "  "));
}

void RewardMultipleView::Emphasise(float chosenScale, float otherScale, float seconds)
{
    for (int i = 0; i < Count(cells); ++i) {
        ui::Text& label = *cells[i].label;
        // Tweens left from the previous cell would go on writing the same scale and tint. The tint
        // runs on the label and the scale on its object, so both are cleared.
        tween::KillAll(label);
        tween::KillAll(label.GetObject());
        tween::Scale(label.GetObject(), i == targetIndex ? chosenScale : otherScale, seconds);
        tween::Tint(label, i == targetIndex ? White : cells[i].color, seconds);
    }
}

Routine RewardMultipleView::Claim()
{
    // The needle stops first, so that targetIndex holds still for Result here and for OnPaid after
    // the video.
    SetEnabled(false);
    waitingForAds = true;
    const RewardTotals result = Result();
    Emphasise(1.8f, 0.9f, claimSeconds);
    tween::Fade(*aimImage, 0, claimSeconds);
    // Blocks a second press while the button shrinks, as it is deactivated only when that tween
    // completes.
    claimButton->button->interactable = false;
    tween::Scale(claimButton->GetObject(), 0, claimSeconds).With(Ease::InBack).OnComplete(*this, [this] {
        claimButton->GetObject().SetActive(false);
    });

    co_await Seconds(pauseBeforeVideo);
    // The result is captured by value because this routine ends once the video is requested. The
    // waiting flag drops whether or not the video paid, but only a paid one reaches OnPaid.
    AdsSystem::Instance().ShowCustomReward(AdsSystem::DoubleCash, *this, [this, result](bool paid) {
        waitingForAds = false;
        if (paid)
            OnPaid(result);
    });
}

void RewardMultipleView::OnPaid(RewardTotals result)
{
    MultiplierNeedle::RVUsedAmount.Add(1);
    callback(result);

    // The callback gets the full totals, the text only the gain: 100 coins at X3 send 300 to the
    // callback and show +200.
    const RewardTotals extra = base.Times(scale.MultiplierAt(targetIndex) - 1);
    Object& text = spinResultText->SetText(Describe(extra, "<sprite={0}> +{1}", "\n")).GetObject();
    // Set to 0 before activation, so that the text does not flash at full size before it grows to
    // 2 and settles at 1.
    text.SetLocalScale(0).SetActive(true);
    tween::Sequence(*this).Append(tween::Scale(text, 2, 0.2f)).Append(tween::Scale(text, 1, 0.1f));
}

}  // namespace varnock::economy
