/*
 * Builds and runs the two pick pop-ups of the main menu and the option cards in them. Create lays
 * a pop-up out once and leaves it inactive; Init activates it and gives each card its level, its
 * pay and a callback. A tap, or a paid video on a rewarded card, goes through the card's OnClick
 * to the pop-up's Choose, which stores the pick, starts Close and disconnects both cards. Close
 * ends by calling the `closed` callback that was handed to Init.
 */
#include "menus/home/PickPopups.h"

#include "core/remote/DVR.h"
#include "core/state/Tuning.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "engine/text/Translations.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using combat::ChapterConfig;
using ui::Anchor;

constexpr float SelectedPause = 0.6f;  // real seconds before the pop-up leaves
constexpr float ExitSeconds = 0.3f;

// The pop-up's card, in the middle of the menu, over a dim that takes every touch.
ui::Rect& PickCard(ui::Parent root, std::string_view titleKey)
{
    const theme::Screen popup = theme::Popup(root, titleKey);
    return ui::AddRow(popup.body, "options", {.spacing = theme::Gap}).Height(760);
}

}  // namespace

// What both picks share.

template <class Self>
Routine PickPopup<Self>::Close()
{
    // Both waits and the tween run on real time, so a paused or slowed game does not hold the
    // pop-up up. From pick to callback it takes 0.6 + 0.3 = 0.9 seconds.
    co_await RealSeconds(SelectedPause);
    tween::Scale(this->GetObject(), 0.9f, ExitSeconds).RealTime();
    co_await RealSeconds(ExitSeconds);
    // Back to full size for the next showing, since the same object is used again. Close does not
    // deactivate it: it is still active when `closed` runs, and Hide is the call that takes it
    // away.
    this->GetObject().SetLocalScale(1);
    if (closed)
        closed();
}

// The body of Close is in this .cpp, so it is instantiated here for both picks. A further pick
// whose code lies in another file needs its own line.
template class PickPopup<UI_ChapterSelection>;
template class PickPopup<UI_LevelSelection>;

// An option.

PickOptionButton& PickOptionButton::Create(ui::Parent parent, std::string_view name, const std::string& payIcon,
                                           bool rewarded, std::string_view faceKey)
{
    auto& card = theme::CardButton(parent, name).Flex().Column({.spacing = 16, .padding = 24});
    auto& option = card.GetObject().Add<PickOptionButton>();
    option.button = card;
    auto& picture = ui::AddMask(card, "picture", theme::Corner - 8).Height(360);
    option.levelImage = ui::AddImage(picture, "levelImage", "").Fitted(ui::Image::Fit::Cover).Fill();
    option.targetIcon = theme::Picture(picture, "", 150);
    option.targetIcon->Place(Anchor::BottomRight, {10, 10}, {150, 150});
    option.environmentText = theme::Label(card).Wrap(false);
    option.rewardText = theme::Amount(card, payIcon).text;
    // multiplierText and rvButton are set only on a rewarded option. Init and RemoveAllListeners
    // test rvButton to tell the two kinds apart.
    if (rewarded) {
        option.multiplierText = theme::Tag(picture, {}, theme::Tone::Danger).text;
        option.multiplierText->GetObject().Parent()->Get<ui::Rect>()->Place(Anchor::TopLeft, {10, 10});
        option.rvButton = core::RewardedButton::Create(card, "rvButton", "play", core::RewardedButton::Look::Small);
    } else if (!faceKey.empty()) {
        // Only the look of a button: the whole card takes the tap.
        auto& face = ui::AddRect(card, "face").Height(theme::SmallButtonHeight);
        theme::ButtonFace(face, theme::Tone::Action, {}, theme::SmallButtonHeight).SetKey(faceKey);
    }
    // The highlight covers the whole card, so it must not block touches, or the button beneath
    // would get none.
    auto& feedback = theme::Highlight(card, "selectedFeedback", theme::Tone::Confirm).Fill().Blocking(false);
    option.selectedFeedback = feedback.GetObject();
    return option;
}

void PickOptionButton::Init(const combat::LevelConfig& level, const std::string& reward, std::function<void()> click)
{
    onClick = std::move(click);
    selectedFeedback->SetActive(false);
    levelImage->SetSprite(level.SceneSprite());
    targetIcon->SetSprite(level.bossSprite);
    // A level without a boss sprite hides the icon, as does a card set to levelOnly. That flag is
    // read here, so ShowLevelOnly has to be called before Init.
    targetIcon->GetObject().SetActive(!levelOnly && !level.bossSprite.empty());
    environmentText->GetObject().SetActive(!levelOnly);
    environmentText->SetKey("environment_" + ToLower(ToName(level.environment)));
    rewardText->SetText(reward);
    // Init runs again at each showing; dropping the old connection first keeps one tap from
    // calling OnClick twice.
    RemoveAllListeners();
    if (rvButton) {
        rvButton->Init(
            [this] {
                // Only a paid video counts as the choice. Otherwise OnClick is not called, nothing
                // is stored and the pop-up stays open. The card itself is not connected in this
                // branch, so tapping beside the video button chooses nothing.
                economy::AdsSystem::Instance().ShowCustomReward(UI_LevelSelection::Placement, *this, [this](bool paid) {
                    if (paid)
                        OnClick();
                });
            },
            UI_LevelSelection::Placement);
        rvButton->StartCheck();
    } else {
        button->onClick.Connect(*this, &PickOptionButton::OnClick);
    }
}

void PickOptionButton::RemoveAllListeners()
{
    button->onClick.Disconnect(*this);
    if (rvButton)
        rvButton->StopCheck();
}

void PickOptionButton::OnClick()
{
    if (onClick)
        onClick();
    // The callback has already started Close by now, but its first pause leaves the highlight time
    // to be seen. The next Init clears it.
    selectedFeedback->SetActive(true);
}

// The chapter pick.

UI_ChapterSelection& UI_ChapterSelection::Create(ui::Parent parent, std::string_view name)
{
    auto& root = ui::AddGroup(parent, name).Fill();
    auto& pick = root.GetObject().Add<UI_ChapterSelection>();
    ui::Rect& options = PickCard(root, "pick_chapter");
    pick.normalChapterButton = PickOptionButton::Create(options, "normalChapterButton", "icons/gem", false, "choose");
    pick.alternateChapterButton =
        PickOptionButton::Create(options, "alternateChapterButton", "icons/gem", false, "choose");
    root.GetObject().SetActive(false);
    return pick;
}

void UI_ChapterSelection::Init(const combat::LevelConfig& defaultLevel, const combat::LevelConfig& alternateLevel,
                               int defaultGems, int alternateGems, std::function<void()> onClosed)
{
    closed = std::move(onClosed);
    // Counted before the event is sent, so the number includes this showing: a stored 2 is
    // reported as Available_3.
    Occurrence.Add(1);
    sdk::Analytics::DesignEvent(Format("PickChapter:Available:Available_{0}", Occurrence.Get()));
    GetObject().SetActive(true);
    // The levels are captured by value: the tap comes long after Init has returned, when the
    // caller's references may be gone.
    normalChapterButton->Init(defaultLevel, std::to_string(defaultGems),
                              [this, defaultLevel] { Choose(false, defaultLevel); });
    alternateChapterButton->Init(alternateLevel, std::to_string(alternateGems),
                                 [this, alternateLevel] { Choose(true, alternateLevel); });
}

void UI_ChapterSelection::Choose(bool alternate, const combat::LevelConfig& level)
{
    // Stored before Close starts, so that the `closed` callback already reads the new choice.
    ChapterConfig::AlternateChapterActive.Set(alternate);
    Start(Close());
    // The pop-up stays on screen while it closes; without this a second tap could change the pick
    // and start Close again.
    normalChapterButton->RemoveAllListeners();
    alternateChapterButton->RemoveAllListeners();
    sdk::Analytics::DesignEvent(Format("PickChapter:Selected:Selected_{0}", ToName(level.environment)));
}

// The harder-level pick.

UI_LevelSelection& UI_LevelSelection::Create(ui::Parent parent, std::string_view name)
{
    auto& root = ui::AddGroup(parent, name).Fill();
    auto& pick = root.GetObject().Add<UI_LevelSelection>();
    ui::Rect& options = PickCard(root, "pick_hard_level");
    pick.normalLevelButton = PickOptionButton::Create(options, "normalLevelButton", "icons/coin", false, "free");
    pick.harderLevelButton = PickOptionButton::Create(options, "harderLevelButton", "icons/coin", true);
    pick.normalLevelButton->ShowLevelOnly();
    pick.harderLevelButton->ShowLevelOnly();
    root.GetObject().SetActive(false);
    return pick;
}

void UI_LevelSelection::Init(const combat::LevelConfig& normalLevel, const combat::LevelConfig& harderLevel,
                             int missionIndex, std::function<void()> onClosed)
{
    mission = missionIndex;
    closed = std::move(onClosed);
    Occurrence.Add(1);
    sdk::Analytics::DesignEvent(Format("PickHardLevel:Available:Available_{0}", Occurrence.Get()));
    GetObject().SetActive(true);
    const int reward = core::Tuning::Instance().levelCompleteReward;
    const int multiplier = core::DVR::PickHarderLevelRewardMultiplier;
    normalLevelButton->Init(normalLevel, std::to_string(reward), [this] { Choose(false); });
    // The product is capped instead of overflowing. With a reward of 200 and a multiplier of 5 the
    // card shows 1000 and the tag x5.
    harderLevelButton->Init(harderLevel, std::to_string(SaturatingProduct(reward, multiplier)),
                            [this] { Choose(true); });
    harderLevelButton->multiplierText->SetText(Format("x{0}", multiplier));
}

void UI_LevelSelection::Choose(bool harder)
{
    // The free pick writes both values too: false clears an earlier harder pick, so
    // HarderLevelRewardFactor goes back to 1, and the mission index records that this mission has
    // been decided.
    ChapterConfig::IsSpecialHarderLevelActive.Set(harder);
    ChapterConfig::LastLevelSelectedIndex.Set(mission);
    Start(Close());
    normalLevelButton->RemoveAllListeners();
    harderLevelButton->RemoveAllListeners();
    // Occurrence has not changed since Init, so this event carries the same number as the
    // Available event of this showing.
    sdk::Analytics::DesignEvent(
        Format(harder ? "PickHardLevel:RVSelected_{0}" : "PickHardLevel:FreeSelected_{0}", Occurrence.Get()));
}

}  // namespace varnock::menus
