/*
 * Plays the win of a league over the race page, from the chest's flight to the payment and the way
 * back. Create builds one hidden view that is used again for each win. Present fills it from the
 * race and the profile, then awaits Announce, a click, Claim and a second click in turn. Claim
 * moves the race on to the next league, so everything that describes the league just won has to be
 * read before that.
 */
#include "core/save/Stored.h"
#include "core/sound/SoundManager.h"
#include "core/ui/CurrencyView.h"
#include "engine/runtime/Async.h"
#include "engine/ui/Motion.h"
#include "liveops/chests/ChestRewardViews.h"
#include "liveops/profile/Profile.h"
#include "liveops/profile/ProfileScreens.h"
#include "liveops/race/OperationMoneyChasePage.h"
#include "liveops/race/OperationMoneyChaseSystem.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using ui::Anchor;

namespace {

constexpr float FadeSeconds = 0.2f;

// The handler is connected at the moment of the call, so an earlier click does not count. It
// shares the promise with the caller and goes after one click.
Promise<> NextClick(ui::Button& button)
{
    const Promise<> clicked;
    button.onClick.ConnectOnce(button, [clicked] { clicked.Set(); });
    return clicked;
}

}  // namespace

RaceWinView& RaceWinView::Create(ui::Parent page)
{
    auto& overlay = ui::AddGroup(page, "winView").Fill();
    overlay.GetObject().SetActive(false);
    // The component sits on the overlay's own object, so switching that object on or off shows or
    // hides the whole view.
    auto& view = overlay.GetObject().Add<RaceWinView>();
    view.overlay = overlay;
    theme::Dim(overlay, 0.92f);
    theme::Rays(overlay, 1300);

    view.winLabelGroup =
        ui::AddGroup(overlay, "winLabelGroup").CenterOn(Anchor::Center, {0, 880}).Column({.spacing = theme::Gap});
    view.rankText = theme::Hero(view.winLabelGroup);
    auto& winner = theme::Card(view.winLabelGroup, "winner", theme::Tone::Confirm)
                       .Size(640, 150)
                       .Row({.spacing = 20, .padding = {16, 0}});
    ui::AddShine(winner);
    view.winnerIcon = theme::Picture(winner, "", 120);
    view.winnerName = NameText(ui::AddMask(winner, "room").Flex(), 52);
    view.finishText = theme::Title(overlay, "mc_finish").CenterOn(Anchor::Center, {0, 520});

    view.chest = ui::AddImage(overlay, "chest", "").Place(Anchor::Center, {0, 0}, Vec2(760));
    view.chestRewardsRenderArea =
        ui::AddRow(overlay, "chestRewardsRenderArea", {.spacing = theme::Margin}).CenterOn(Anchor::Center, {0, -80});
    view.leagueFinishPromotionText = theme::Sentence(overlay).CenterOn(Anchor::Center, {0, -560}).Width(1100);
    view.claimRewardButtonArea =
        ui::AddGroup(overlay, "claimRewardButtonArea").CenterOn(Anchor::Center, {0, -860}).Width(800);
    view.claimRewardButton = theme::Button(view.claimRewardButtonArea, "claimRewardButton", "claim");
    // It lies in the same spot as the claim button. Present and Claim see to it that only one of
    // the two is on at a time.
    view.continueButton =
        theme::Button(overlay, "continueButton", "continue").CenterOn(Anchor::Center, {0, -860}).Width(800);
    // The flash is added last and covers everything, so it must let touches through to the buttons
    // below.
    view.flash = ui::AddBox(overlay, "flash", {.color = Transparent}).Fill().Blocking(false);
    return view;
}

Routine RaceWinView::Present(Ref<ui::Image> from)
{
    const auto& race = OperationMoneyChaseSystem::Instance();
    rankText->SetText(Format("# {0}", race.GetRealPlayerOrder()));
    winnerIcon->SetSprite(Profile::AvatarSprite(Profile::Instance().playerAvatarID));
    winnerName->SetText(Profile::Instance().playerName.Get());
    // The text's key comes from the league's own, with mc_league_ turned into mc_win_. It is set
    // now because CurrentLeague() may be another one after Claim.
    leagueFinishPromotionText->SetKey(Replace(race.CurrentLeague().leagueKey, "mc_league_", "mc_win_"));
    chest->SetSprite(from->SpriteName()).GetObject().SetActive(true);
    // The view is reused, so the rewards of an earlier win are cleared first.
    chestRewardsRenderArea->GetObject().DestroyChildren();
    overlay->alpha = winLabelGroup->alpha = claimRewardButtonArea->alpha = 0;
    // The page's own chest turns invisible, since the copy in this view starts from its place and
    // would otherwise be seen twice.
    finishText->color.a = leagueFinishPromotionText->color.a = from->color.a = 0;
    overlay->blocking = true;
    // The claim button is active but takes no touches until Announce has faded it in.
    claimRewardButtonArea->blocking = false;
    claimRewardButtonArea->GetObject().SetActive(true);
    continueButton->GetObject().SetActive(false);
    GetObject().SetActive(true);

    co_await Announce(from->GetRect().ScreenPosition());
    co_await NextClick(*claimRewardButton);
    co_await Claim();
    continueButton->GetObject().SetActive(true);
    co_await NextClick(*continueButton);
    overlay->blocking = false;  // the page beneath takes the touches while this fades
    co_await tween::Fade(*overlay, 0, FadeSeconds);
    GetObject().SetActive(false);
}

Routine RaceWinView::Announce(Vec2 chestPosition)
{
    core::SoundManager::PlaySoundEffect("mc_win");
    // The chest starts where the page showed it, at about a third of its size, and grows while it
    // slides to the centre. The texts follow one after another, with the claim button last.
    chest->GetRect().SetScreenPosition(chestPosition);
    co_await tween::Sequence(*this)
        .Append(tween::Fade(*overlay, 1, FadeSeconds))
        .Join(tween::Slide(chest->GetRect(), {0, 0}, 1))
        .Join(tween::Scale(chest->GetObject().SetLocalScale(0.35f), 1, 1))
        .Append(tween::Fade(*winLabelGroup, 1, FadeSeconds).Delay(FadeSeconds))
        .Append(tween::Fade(*finishText, 1, FadeSeconds).Delay(FadeSeconds))
        .Append(tween::Fade(*leagueFinishPromotionText, 1, FadeSeconds).Delay(FadeSeconds))
        .Append(tween::Fade(*claimRewardButtonArea, 1, 0.67f).Delay(FadeSeconds));
    claimRewardButtonArea->blocking = true;
}

Routine RaceWinView::Claim()
{
    finishText->color.a = 0;
    flash->color.a = 0.75f;
    // These fades are not awaited: the flash is meant to cover the moment when the chest and the
    // button vanish below.
    tween::Fade(*flash, 0, 0.5f);
    tween::Fade(*leagueFinishPromotionText, 0, FadeSeconds);
    claimRewardButtonArea->GetObject().SetActive(false);
    chest->GetObject().SetActive(false);

    // The league is passed and saved in the write of the payment, or the same chest could be claimed after a restart.
    auto& race = OperationMoneyChaseSystem::Instance();
    // The lambda bounds the life of the claim, so it has ended before the first wait of the
    // reveal. The place counts from 1 and the rewards from 0, so second place takes rewards[1],
    // and at() throws for a place below third. The reward is fetched before the league is passed,
    // because the league decides which chest it is.
    const ChestReward reward = [&race] {
        const core::Stored::Claim pay;
        ChestReward paid =
            ChestSystem::Instance().GetChestReward(race.CurrentLeague().rewards.at(race.GetRealPlayerOrder() - 1));
        race.PassToNextLeague();
        return paid;
    }();

    std::vector<Ref<ChestRewardView>> views;
    // All views are created at once but at scale zero, and stay unseen until their turn. The first
    // is revealed after 1 second, the second after 1.4.
    for (const IChestRewardData& entry : reward.entries)
        views.emplace_back(ChestRewardView::Create(chestRewardsRenderArea, entry, false))->GetObject().SetLocalScale(0);
    for (const auto counter : {core::Counter::Gold, core::Counter::Diamond})
        core::CurrencyView::Of(counter).Fill(false, 1, 0.5f, false);
    co_await Seconds(0.6);
    for (const auto& view : views) {
        co_await Seconds(0.4);
        view->Reveal();
    }
}

}  // namespace varnock::liveops
