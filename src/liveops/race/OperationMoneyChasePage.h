#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"
#include "liveops/UpsellLock.h"
#include "liveops/race/RaceRecords.h"

namespace varnock::liveops {

class OperationMoneyChaseLineItem;
class ProfileView;
class RaceRoad;

// What covers the race page when a league is won: the chest, the place, and then what the chest held.
class RaceWinView : public Component {
public:
    static RaceWinView& Create(ui::Parent page);

    // Brings the chest from `from` to the middle, waits for the claim and pays it, and ends when the player goes on.
    // By then the race has passed to the next league, or has ended.
    Routine Present(Ref<ui::Image> from);

private:
    Routine Announce(Vec2 chestPosition);
    Routine Claim();

    Ref<ui::Group> overlay;
    Ref<ui::Image> chest;
    Ref<ui::Group> winLabelGroup;
    Ref<ui::Text> rankText;
    Ref<ui::Image> winnerIcon;
    Ref<ui::Text> winnerName;
    Ref<ui::Text> finishText;
    Ref<ui::Text> leagueFinishPromotionText;
    Ref<ui::Group> claimRewardButtonArea;
    Ref<ui::Button> claimRewardButton;
    Ref<ui::Rect> chestRewardsRenderArea;
    Ref<ui::Button> continueButton;
    Ref<ui::Box> flash;
};

// The race as a road with five cars, behind a lorry that carries the league's three chests.
class OperationMoneyChasePage : public core::Panel {
public:
    static void Build(Object& root);

    void Show(UpsellLock lock);
    void Hide();

private:
    using Lane = OperationMoneyChaseLineItem;

    void BuildTop(ui::Parent parent);
    void OnCreated() override;
    void Init();
    void BuildLanes(bool animated);
    void ShowRanks();
    void ShowControls(bool on);
    void Close();
    void EndRace(int rank);

    Routine CountDown();
    Routine Introduce();
    Routine ShowProgress(bool rvUsed);
    Routine Finish();
    Routine Win();
    Routine Lose();
    Routine TryAgain();
    Routine FreePass();
    Routine NextLeague();
    void CatchUp();
    void Zoom(float scale, float darkness, float seconds);

    UpsellLock upsellLock;
    OperationMoneyChaseLeagueConfig leagueConfig;  // the one that the page was built for
    RoutineHandle countdown;
    std::vector<Ref<Lane>> lineItems;
    Ref<Lane> realLane;

    Ref<ui::Rect> roadParent;
    Ref<RaceRoad> road;
    Ref<ui::Box> loseDarkBackground;
    Ref<ui::Rect> lineParent;
    Ref<ui::Rect> truck;
    std::array<Ref<ui::Image>, RacePlaces> rewards;
    Ref<ui::Rect> topObject;
    Ref<ui::Text> leagueNameText;
    Ref<ui::Text> infoText;
    Ref<ui::Text> remainingTimeText;
    Ref<ui::Button> preparingPanelButton;
    Ref<ui::Button> closeButton;
    Ref<ProfileView> profileView;
    Ref<RaceWinView> winView;
};

}  // namespace varnock::liveops
