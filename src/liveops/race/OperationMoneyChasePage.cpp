/*
 * Runs the race screen. Show opens it, and Init rebuilds it from the race system's state, both
 * then and after a retry or a change of league. BuildLanes makes one lane per racer in PlayerList
 * order, so a lane's index is also its racer's. Routines do the rest: Introduce brings in a fresh
 * race, ShowProgress moves the cars or hands a completed league to Finish, and Finish ends in Win
 * or Lose. CountDown runs beside them and calls EndRace when the time is up.
 */
#include "liveops/race/OperationMoneyChasePage.h"

#include "core/sound/SoundManager.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/ads/AdsSystem.h"
#include "engine/text/Translations.h"
#include "engine/ui/Motion.h"
#include "liveops/clock/EventClock.h"
#include "liveops/profile/Profile.h"
#include "liveops/profile/ProfileScreens.h"
#include "liveops/race/OperationMoneyChaseLineItem.h"
#include "liveops/race/OperationMoneyChaseSystem.h"
#include "liveops/race/RacePanels.h"
#include "liveops/race/RaceScenery.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using core::PanelManager;
using core::SoundManager;
using ui::Anchor;

namespace {

// From the top of the screen, in canvas units.
constexpr float TruckTop = 600;
// The finish strip ends at this height and the lanes begin at it, so a car at fraction 1 touches
// the line.
constexpr float FinishLine = 1230;
constexpr Vec2 AboveTheScreen{0, 2000};
constexpr float CarProgressDuration = 1;

OperationMoneyChaseSystem& Race()
{
    return OperationMoneyChaseSystem::Instance();
}

// The cast comes before the division, which would otherwise drop the fraction: 5 levels of 20 give
// 0.25. The goal is that of the system's current league and must not be zero.
float ShareOfGoal(int levels)
{
    return static_cast<float>(levels) / static_cast<float>(Race().CurrentLeague().levelGoal);
}

}  // namespace

void OperationMoneyChasePage::Build(Object& root)
{
    auto& page = root.Add<OperationMoneyChasePage>();
    page.roadParent = ui::AddRect(root, "roadParent").Fill().Blocking();
    page.road = RaceRoad::Create(page.roadParent);
    ui::AddImage(page.roadParent, "finishLine", "race/finish_line")
        .Fitted(ui::Image::Fit::Stretch)
        .Top(80, {RaceRoad::SideWidth, FinishLine - 80});
    page.loseDarkBackground = theme::Dim(root).Blocking(false);
    page.lineParent = ui::AddRow(root, "lineParent").Fill({RaceRoad::SideWidth, FinishLine, RaceRoad::SideWidth, 230});

    page.truck = ui::AddRect(root, "truck").Top(540, {0, TruckTop});
    auto& bed = ui::AddImage(page.truck, "truckBedImage", "race/truck").Place(Anchor::Bottom, {0, 0}, {1000, 1100});
    bed.GetObject().Add<Jitter>();
    // The winner's chest stands in the middle.
    constexpr std::array<Vec2, RacePlaces> Places{{{0, 280}, {-285, 220}, {285, 220}}};
    // Index 0 is first place, here and in the league's own list of rewards. Finish and Win count
    // on the same order.
    for (int place = 0; place < RacePlaces; ++place) {
        page.rewards[place] =
            ui::AddImage(bed, "rewards", "").CenterOn(Anchor::Bottom, Places[place]).Size(Vec2(place == 0 ? 340 : 270));
        page.rewards[place]->GetObject().Add<Jitter>();
    }

    page.BuildTop(root);
    page.profileView = ProfileView::Create(ui::AddRow(root, "foot").Bottom(230));
    page.winView = RaceWinView::Create(root);
}

void OperationMoneyChasePage::BuildTop(ui::Parent parent)
{
    // The board is 60 units taller than the truck's top edge is low, so the two overlap.
    topObject = ui::AddRect(parent, "topObject").Top(TruckTop + 60);
    // The negative insets push the rounded corners past the sides and the top of the screen,
    // leaving a straight lower edge.
    auto& board = theme::Panel(topObject, "board").Fill({-theme::Corner, -theme::Corner, -theme::Corner, 0});
    board.Column({.spacing = 12, .padding = {240, theme::CurrencyBarHeight, 240, theme::Gap}, .align = Anchor::Center});
    leagueNameText = theme::Title(board);
    infoText = theme::Caption(board);
    remainingTimeText = theme::Timer(board).text;

    // Outside the board, which leaves the screen when a league is lost.
    auto& header = ui::AddRect(parent, "header").Top(190, {theme::Gap, theme::CurrencyBarHeight});
    preparingPanelButton = theme::InfoButton(header, "preparingPanelButton");
    closeButton = theme::CloseButton(header, "closeButton");
}

void OperationMoneyChasePage::OnCreated()
{
    closeButton->onClick.Connect(*this, &OperationMoneyChasePage::Close);
    preparingPanelButton->onClick.Connect(
        *this, [] { PanelManager::Get<OperationMoneyChasePreparingInfoPanel>()->Show(true, {}); });
    // realLane is looked up when the change arrives, so these two handlers also work for lanes
    // that were built later.
    Profile::Instance().playerName.onChanged.Connect(*this,
                                                     [this](const std::string& name) { realLane->SetName(name); });
    Profile::Instance().playerAvatarID.onChanged.Connect(*this, [this](int id) { realLane->SetAvatar(id); });
}

void OperationMoneyChasePage::Show(UpsellLock lock)
{
    // The lock is taken before the check below, so a call that finds the page open still hands its
    // lock over.
    upsellLock.Take(lock);
    // The menu's own call must not restart a page that the player has just opened.
    if (View().Visible())
        return;
    View().Show();
    Init();
}

void OperationMoneyChasePage::Hide()
{
    // The routines go first, so that none of them carries on with a page that is hidden.
    StopAllRoutines();
    View().Hide();
    if (PanelManager::IsLoaded<OperationMoneyChaseFailPanel>())
        PanelManager::Get<OperationMoneyChaseFailPanel>()->Hide();
    if (PanelManager::IsLoaded<OperationMoneyChaseRewardInfoView>())
        PanelManager::Get<OperationMoneyChaseRewardInfoView>()->View().Hide();
}

void OperationMoneyChasePage::Init()
{
    StopAllRoutines();
    // This stays the league on show until the next Init, even when the system has already moved on
    // to another.
    leagueConfig = Race().CurrentLeague();
    leagueNameText->SetKey(leagueConfig.leagueKey).Colored(leagueConfig.color);
    infoText->SetText(Replace(Translate("mc_event_description"), "X", std::to_string(leagueConfig.levelGoal)));
    for (int place = 0; place < RacePlaces; ++place)
        rewards[place]->SetSprite("model:" + leagueConfig.rewards[place]).color = White;
    road->ShowLeague(leagueConfig);
    loseDarkBackground->alpha = 0;
    profileView->Show(false);

    // The presentation is asked about only while nobody has completed a level. A fresh race starts
    // with the board and truck above the screen and without buttons; Introduce brings them in.
    const bool fresh = Race().LeadersLevels() == 0 && !Race().SeeLeaguePresentation();
    topObject->position = fresh ? AboveTheScreen : Vec2(0);
    truck->position = fresh ? Vec2(0, -2 * ui::referenceSize.y) : Vec2(0);
    ShowControls(!fresh);
    BuildLanes(fresh);
    if (fresh)
        Start(Introduce());
    // This also runs beside Introduce. The two do not disturb each other, since progress moves a
    // car's anchors and the entrance moves its position.
    Start(ShowProgress(false));
    countdown = Start(CountDown());
}

void OperationMoneyChasePage::BuildLanes(bool animated)
{
    lineParent->GetObject().DestroyChildren();
    lineItems.clear();
    // The system keeps the shares that were last shown, so they outlive the page's lanes. With a
    // goal of 20, a racer last shown at 4 levels and now at 6 gets a car at 0.2, which
    // ShowProgress then drives to 0.3. A racer with no earlier share starts at the present one.
    const auto shownLast = std::exchange(Race().tempProgressionData, {});
    for (const auto& racer : Race().PlayerList()) {
        const float share = Race().tempProgressionData.emplace_back(ShareOfGoal(racer.completedLevelAmount));
        const float first = HasIndex(shownLast, Count(lineItems)) ? shownLast[lineItems.size()] : share;
        lineItems.emplace_back(Lane::Create(lineParent, racer, leagueConfig, first, animated));
    }
    realLane = lineItems.at(Race().RealLane());
    ShowRanks();

    const int levels = Race().PlayerList()[Race().RealLane()].completedLevelAmount;
    // Only a player behind the leader in an unfinished league gets the offer. The half is a whole
    // number: with a goal of 15 it is 7, so 6 levels count as far behind and 7 do not.
    if (!Race().IsLeagueCompleted() && levels < Race().LeadersLevels())
        realLane->OfferCatchUp(ShareOfGoal(Race().LeadersLevels()), levels < leagueConfig.levelGoal / 2,
                               [this] { CatchUp(); });
}

// Gives badges to the first three in the standings and hides the rest. While nobody has completed
// a level there is no order worth showing, so all of them are hidden.
void OperationMoneyChasePage::ShowRanks()
{
    int place = 0;
    for (const int lane : Race().Standings()) {
        if (++place <= RacePlaces && Race().LeadersLevels() > 0)
            lineItems[lane]->SetRank(place, Race().IsLeagueCompleted());
        else
            lineItems[lane]->HideRankBadge();
    }
}

void OperationMoneyChasePage::ShowControls(bool on)
{
    preparingPanelButton->GetObject().SetActive(on);
    closeButton->GetObject().SetActive(on);
}

void OperationMoneyChasePage::Close()
{
    PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
    // The player leaves by choice, so the lock ends here; EndRace passes it on instead.
    upsellLock.Release();
    Hide();
}

void OperationMoneyChasePage::EndRace(int rank)
{
    // With no league left or no time left, the page gives way to the end panel. The exchange moves
    // the lock there and leaves the page's own empty. Otherwise the page stays open, and Win goes
    // on to the next league.
    if (Race().CurrentLeagueIndex() == -1 || SystemTimer::Now() >= Race().OperationEndTime()) {
        Hide();
        PanelManager::Get<OperationMoneyChaseEndInfoPanel>()->Show(std::exchange(upsellLock, {}));
    }
    TrackRaceEvent("EventEnded");
    // leagueConfig still names the league that was raced, whatever the system's current league is
    // by now.
    TrackRaceEvent(Format("LeaguePosition:{0}:{1}", leagueConfig.leagueName, rank));
}

Routine OperationMoneyChasePage::CountDown()
{
    // If the time is already up, the loop is skipped and the race ends at once.
    for (; SystemTimer::Now() < Race().OperationEndTime(); co_await Seconds(1))
        remainingTimeText->SetText(
            Trim(TimeHelper::FormatShortTime(Race().OperationEndTime() - SystemTimer::Now(), 3)));
    EndRace(Race().GetRealPlayerOrder());
}

Routine OperationMoneyChasePage::Introduce()
{
    constexpr float TruckSeconds = 1.4f;
    SoundManager::PlaySoundEffect("mc_truck_passby");
    tween::Slide(*truck, {0, 0}, TruckSeconds).With(Ease::OutCubic);
    // The board starts down at 0.7 seconds, while the truck is still rolling in, and lands at 1.3.
    // The cars follow from about 1.45.
    co_await Seconds(TruckSeconds / 2);
    tween::Slide(*topObject, {0, 0}, 0.6f).With(Ease::OutCubic).OnComplete(*this, [this] { ShowControls(true); });
    co_await Seconds(0.75);

    SoundManager::PlaySoundEffect("mc_car_rev");
    // A copy is shuffled, because the order of lineItems has to go on matching PlayerList.
    auto lanes = lineItems;
    Random::Shuffle(lanes);
    for (const auto& lane : lanes) {
        co_await Seconds(0.1);
        lane->StartSetupAnim();
    }
}

Routine OperationMoneyChasePage::ShowProgress(bool rvUsed)
{
    co_await Seconds(0.5);
    if (Race().IsLeagueCompleted())
        co_return co_await Finish();
    for (int i = 0; i < Count(lineItems); ++i) {
        // Read again and not taken from BuildLanes, since a catch-up changes the levels without
        // rebuilding the lanes.
        Race().tempProgressionData.at(i) = ShareOfGoal(Race().PlayerList()[i].completedLevelAmount);
        lineItems[i]->SetProgression(Race().tempProgressionData[i], CarProgressDuration, rvUsed);
    }
}

Routine OperationMoneyChasePage::Finish()
{
    SoundManager::PlaySoundEffect("mc_car_rev");
    const std::vector<int> standings = Race().Standings();
    float total = 0;
    for (int place = 0; place < Count(standings); ++place) {
        const Ref<Lane> lane = lineItems[standings[place]];
        // The first car takes 0.2 seconds to the line, the second 0.6 and the third 1.0. The sum
        // is the time in which a loser drops away: 3.2 seconds for fourth place, 5.0 for fifth.
        const float seconds = 0.2f + 0.4f * static_cast<float>(place);
        total += seconds;
        // The player's chest is not faded, because Win presents it. A player below third place
        // matches no branch, so the car stays for Lose to close in on.
        if (place < RacePlaces && lane == realLane)
            lane->SetWinProgression(seconds, false);
        else if (place < RacePlaces)
            lane->SetWinProgression(seconds, false, [chest = rewards[place]] { tween::Fade(*chest, 0, 0.2f); });
        else if (lane != realLane)
            lane->Lose(total);
    }
    co_await Seconds(total * 0.3f);
    if (Race().GetRealPlayerOrder() <= RacePlaces)
        co_await Win();
    else
        co_await Lose();
}

Routine OperationMoneyChasePage::Win()
{
    // A chest that has been won is not taken away by the window closing over it.
    countdown.Stop();
    ShowControls(false);
    profileView->Hide();
    tween::Slide(*topObject, AboveTheScreen, 0.6f).With(Ease::InCubic);
    // Read once before the presentation, so the chest and the tracked place agree.
    const int rank = Race().GetRealPlayerOrder();
    co_await winView->Present(rewards.at(rank - 1));
    // The countdown is stopped, so this call is what notices time that ran out during the
    // presentation. If it hid the page, there is no next league to show.
    EndRace(rank);
    if (View().Visible())
        co_await NextLeague();
}

Routine OperationMoneyChasePage::Lose()
{
    SoundManager::PlaySoundEffect("mc_lose");
    // The truck and the board leave together; waiting for the board covers both.
    tween::Slide(*truck, AboveTheScreen, 1);
    co_await tween::Slide(*topObject, AboveTheScreen, 1);
    co_await Seconds(0.2);
    Zoom(2.5f, 1, 1);
    ui::Rect& car = realLane->PlayerCar();
    tween::Slide(car, car.position + car.PositionOf(ui::Rect::Of(GetObject())), 1);
    co_await Seconds(0.8);
    // The panel opens 0.2 seconds before the zoom ends. This routine finishes here, and the
    // player's answer starts a new one.
    PanelManager::Get<OperationMoneyChaseFailPanel>()->Show(
        Race().GetRealPlayerOrder(), *this, [this] { Start(FreePass()); }, [this] { Start(TryAgain()); });
}

Routine OperationMoneyChasePage::TryAgain()
{
    Race().TryAgainLeague();
    SoundManager::PlaySoundEffect("mc_event_ready");
    loseDarkBackground->alpha = 0;
    realLane->Lose(1);
    co_await Seconds(1);
    Zoom(1, 0, 1);
    co_await Seconds(1);
    // Init stops the page's routines, this one among them, so it has to be the last step.
    Init();
}

Routine OperationMoneyChasePage::FreePass()
{
    // The answer can come after the page was closed or the operation ended, and then no league may
    // be passed.
    if (!View().Visible() || Race().State() != OperationState::Started)
        co_return;
    // The system moves on first, while the old lanes stay for the animation until NextLeague
    // rebuilds them.
    Race().PassToNextLeague();
    co_await Seconds(0.5);
    Zoom(1, 0, 1);
    co_await Seconds(1);
    realLane->FlashLights();
    co_await Seconds(0.2);
    realLane->SetWinProgression(0.5f, true);
    SoundManager::PlaySoundEffect("mc_car_rev");
    co_await Seconds(1);
    SoundManager::PlaySoundEffect("mc_win");
    co_await NextLeague();
}

Routine OperationMoneyChasePage::NextLeague()
{
    topObject->position = truck->position = AboveTheScreen;
    lineParent->GetObject().SetActive(false);
    // The lanes are hidden while the road changes, so the old cars do not stand on the new
    // league's road. Init then replaces them.
    co_await road->ChangeTo(Race().CurrentLeague());
    lineParent->GetObject().SetActive(true);
    Init();
}

void OperationMoneyChasePage::CatchUp()
{
    economy::AdsSystem::Instance().ShowCustomReward(Lane::CatchUpPlacement, *this, [this](bool paid) {
        // The video takes time, so the page and the operation are checked again when it ends.
        // Nothing changes if it was not paid.
        if (!paid || !View().Visible() || Race().State() != OperationState::Started)
            return;
        TrackRaceEvent("LeagueRVWatched:" + leagueConfig.leagueName);
        realLane->HideCatchUpButton();
        // The jump comes before ShowProgress and ShowRanks, which both read the new levels.
        Race().JumpPlayerToFirst();
        Start(ShowProgress(true));
        realLane->FlashLights();
        ShowRanks();
    });
}

void OperationMoneyChasePage::Zoom(float scale, float darkness, float seconds)
{
    tween::Scale(roadParent->GetObject(), scale, seconds);
    tween::Scale(realLane->PlayerCar().GetObject(), scale, seconds);
    tween::Fade(*loseDarkBackground, darkness, seconds);
}

}  // namespace varnock::liveops
