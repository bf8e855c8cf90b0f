/*
 * Builds a pop-up once, hidden, and runs it again for each Show: it fills in the rewards, plays
 * the entry tweeners and starts Open, which steps through the suitcase frames and then brings out
 * the buttons. A claim goes through Hide before it pays, and isOpen, which Hide clears, is what
 * turns away later claims. The closing animation and the callback follow on real time, so a Show
 * may come while an earlier closing is still pending.
 */
#include "core/ui/UI_SuitcaseOpening_Panel.h"

#include "core/save/Stored.h"
#include "core/sound/SoundManager.h"
#include "economy/ads/AdsSystem.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr int frameCount = 9;
constexpr float frameRate = 20;
constexpr float pauseBeforeOpening = 1;
constexpr float closingSeconds = 0.3f;

std::string FrameSprite(int index)
{
    return fmt::format("suitcase/frame_{}", index);
}

// Small rewards fly one icon for each unit and larger ones a tenth: 99 gives 99, but 100 gives 10.
// 250 gives 25, unless mostProjectiles is lower.
int IconsFor(int reward)
{
    constexpr int oneToOneBelow = 100;
    return reward < oneToOneBelow ? reward : std::min(reward / 10, ObjectFlow::mostProjectiles);
}

int VideoMultiplier()
{
    return economy::AdsSystem::Instance().MultiplierCategory().lootPageRVMultiplier;
}

}  // namespace

UI_SuitcaseOpening_Panel& UI_SuitcaseOpening_Panel::Create(ui::Parent parent)
{
    auto& root = ui::AddRect(parent, "suitcase").Fill();
    auto& container = ui::AddRect(root, "UI_SuitcaseOpening_Panel");
    container.GetObject().tag = theme::ScreenTag;
    auto& panel = container.GetObject().Add<UI_SuitcaseOpening_Panel>();
    auto& background = theme::Dim(container, 1.0f);
    auto& content = ui::AddRect(container, "content").Size(ui::referenceSize);
    panel.BuildContent(content);

    Color shade = background.color;
    panel.entryAnimations = {AddTweener<ColorTweener>(background, shade.WithAlpha(0), shade, 0.25f),
                             AddTweener<ScaleTweener>(content, Vec3(0), Vec3(1), 0.45f, Ease::OutBack)};
    panel.exitAnimations = {AddTweener<ColorTweener>(background, shade, shade.WithAlpha(0), closingSeconds),
                            AddTweener<ScaleTweener>(content, Vec3(1), Vec3(0), closingSeconds, Ease::InBack)};
    // Real time lets the pop-up move even while game time stands still. The search reaches just
    // the tweeners that exist by now, so one added further down would be missed.
    for (const auto& tweener : container.GetObject().GetAllInChildren<BaseTweener>(Search::IncludeInactive))
        tweener->unscaled = true;

    // Beside the pop-up, because they fly on after it has closed.
    panel.rewards[0].flow = ObjectFlow::Create(root, "coinsFlow", Counter::Gold);
    panel.rewards[1].flow = ObjectFlow::Create(root, "gemsFlow", Counter::Diamond);
    panel.claimButton->onClick.Connect(panel, [&panel] { panel.Claim(false); });
    container.GetObject().SetActive(false);
    return panel;
}

void UI_SuitcaseOpening_Panel::BuildContent(ui::Rect& content)
{
    using ui::Anchor;
    theme::Hero(content, "suitcase_title").Top(260, {theme::Margin, 420});
    auto& stage = ui::AddRect(content, "stage").Place(Anchor::Center, {0, 300}, {1100, 990});
    theme::Rays(stage, 1500);
    animatedSuitcase = ui::AddImage(stage, "animatedSuitcase", FrameSprite(0)).Offset({0, 60});
    confetti = ui::AddParticles(stage, "confetti", ui::ParticleStyle::Confetti()).Size(500, 60);

    auto& lines = ui::AddRow(content, "rewardsGroup", {.spacing = theme::Margin}).Place(Anchor::Center, {0, -400});
    rewardsGroup = lines.GetObject();
    theme::PopInWhenShown(*rewardsGroup);
    for (Reward& reward : rewards) {
        theme::Captioned tile = theme::RewardTile(lines, IconOf(reward.type), 340);
        reward.line = tile.root.GetObject();
        reward.text = tile.text;
    }

    auto& buttons = ui::AddColumn(content, "buttons", {.spacing = theme::Gap}).Bottom(460, {280, 320});
    rvClaimButton = RewardedButton::Create(buttons, "rvClaimButton");
    claimButton = theme::Button(buttons, "claimButton", "claim");
}

void UI_SuitcaseOpening_Panel::Show(int coinReward, int gemsReward, std::string rvPlacement, bool canMultiply,
                                    std::function<void()> callback)
{
    isOpen = true;
    onClosed = std::move(callback);
    GetObject().SetActive(true);
    rewards[0].amount = coinReward;
    rewards[1].amount = gemsReward;
    for (const Reward& reward : rewards) {
        reward.line->SetActive(reward.amount > 0);
        reward.text->SetText(std::to_string(reward.amount));
    }

    rewardsGroup->SetActive(false);
    claimButton->GetObject().SetActive(false);
    rvClaimButton->GetObject().SetActive(false);
    rvClaimButton->Init([this] { ClaimWithVideo(); }, std::move(rvPlacement));
    PlayAll(true);
    animatedSuitcase->SetSprite(FrameSprite(0));
    // A Show over an open pop-up would otherwise leave two routines setting frames on one image.
    opening.Stop();
    opening = Start(Open(canMultiply));
}

Routine UI_SuitcaseOpening_Panel::Open(bool canMultiply)
{
    co_await RealSeconds(pauseBeforeOpening);
    SoundManager::PlaySoundEffect("chest_open");
    // Show has already set frame 0, so frames 1 to 8 follow at 0.05 seconds each, 0.4 seconds in
    // all.
    for (int frame = 1; frame < frameCount; ++frame) {
        co_await Seconds(1 / frameRate);
        animatedSuitcase->SetSprite(FrameSprite(frame));
    }
    confetti->Play();
    claimButton->GetObject().SetActive(true);
    rewardsGroup->SetActive(true);
    if (canMultiply) {
        rvClaimButton->label->SetText(Translate("claim_multiplied", VideoMultiplier()));
        rvClaimButton->GetObject().SetActive(true);
        rvClaimButton->StartCheck();
    }
}

void UI_SuitcaseOpening_Panel::ClaimWithVideo()
{
    if (!isOpen)
        return;
    // The answer comes later. Unpaid, the pop-up stays open for the plain claim; paid, Claim
    // checks isOpen again, since the pop-up may have closed meanwhile.
    economy::AdsSystem::Instance().ShowCustomReward(rvClaimButton->PlacementID(), *this, [this](bool paid) {
        if (paid)
            Claim(true);
    });
}

void UI_SuitcaseOpening_Panel::Claim(bool multiplied)
{
    if (!isOpen)
        return;
    // Closing first clears isOpen, so a listener of onPaying that calls Claim again pays nothing
    // more.
    Hide();
    const Stored::Claim pay;
    onPaying.Raise();
    int multiplier = multiplied ? VideoMultiplier() : 1;
    // Worked out in double, so the product cannot overflow an int before it is truncated: 250 at a
    // multiplier of 3 adds 750.
    for (const Reward& reward : rewards)
        Wallet::Instance().Of(reward.type).Add(Truncate(double(reward.amount) * multiplier));
    for (const Reward& reward : rewards)
        reward.flow->FlowToBar(IconsFor(reward.amount));
}

void UI_SuitcaseOpening_Panel::Hide()
{
    if (!std::exchange(isOpen, false))
        return;
    opening.Stop();
    rvClaimButton->StopCheck();
    PlayAll(false);
    // The wait is as long as the exit tweeners. The callback is moved out now, because a Show
    // during the wait puts its own into onClosed; the earlier one still runs.
    AfterReal(closingSeconds, [this, callback = std::exchange(onClosed, {})] {
        // A Show during the wait has set isOpen again, and its pop-up must not be switched off.
        if (!isOpen)
            GetObject().SetActive(false);
        if (callback)
            callback();
    });
}

void UI_SuitcaseOpening_Panel::PlayAll(bool entering)
{
    // Both lists drive the same colour and scale, so the one that is not wanted must halt, or the
    // two would overwrite each other.
    for (const auto& tweener : entering ? exitAnimations : entryAnimations)
        tweener->Pause();
    for (const auto& tweener : entering ? entryAnimations : exitAnimations)
        tweener->Play();
}

}  // namespace varnock::core
