#pragma once

#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"
#include "modes/tournament/BaseDefenseTournament.h"

namespace varnock::core {
class RewardedButton;
}

// The tournament's screens show what they are given and keep nothing.
namespace varnock::modes {

class Overlay;

// On the base-defense page: the player's division, the time to the next promotion, and the way to the leaderboard.
class UI_BaseDefenseTournament_Button : public ui::Widget<UI_BaseDefenseTournament_Button> {
public:
    static UI_BaseDefenseTournament_Button& Create(ui::Parent parent);

    void Init(const BaseDefenseDivision& division);

    Ref<ui::Button> button;
    Ref<ui::Image> divisionImage;
    Ref<ui::Text> timerText;
    Ref<Object> notification;

private:
    Ref<ui::Text> divisionName;
};

// The tutorial, the leaderboard, the notice of a promotion and the final prize.
class UI_BaseDefenseTournament_Panel : public Component {
public:
    using Prize = BaseDefenseTournamentRewards;

    static UI_BaseDefenseTournament_Panel& Create(ui::Parent parent);

    void SetTimer(const std::string& daily, const std::string& weekly);
    void ShowTutorial();
    void ShowRankUp(const BaseDefenseDivision& division);
    void ShowLeaderboard(const std::vector<BaseDefenseTournamentPlayer>& players, const BaseDefenseDivision& division,
                         const BaseDefenseTournamentDivisionsStats& stats, int daysClaimed);
    // The callback gets the prize, doubled if a video has paid for that.
    void ShowTournamentEndPanel(const BaseDefenseDivision& division, int rank, Prize prize,
                                std::function<void(Prize)> onRewardClaimed);

private:
    // A division's picture and name.
    struct Emblem {
        Ref<ui::Image> image;
        Ref<ui::Text> name;

        void Show(const BaseDefenseDivision& division) const;
    };

    void BuildLeaderboard();
    void BuildTutorial();
    void BuildRankUp();
    void BuildEndPanel();
    void AddRows(std::vector<BaseDefenseTournamentPlayer> players, const BaseDefenseTournamentDivisionsStats& stats);

    std::array<Ref<Overlay>, 2> tutorialSteps;
    Ref<ui::Text> weeklyTimer;

    Ref<Overlay> leaderboardPanel;
    Emblem leaderboardEmblem;
    Ref<ui::Text> dailyTimer;
    Ref<ui::Text> currentDayText;
    std::vector<Ref<Object>> dayMarks;
    Ref<ui::Rect> rows;
    RoutineHandle rowsDelay;

    Ref<Overlay> rankUpPanel;
    Emblem rankUpEmblem;

    Ref<Overlay> endPanel;
    Emblem endEmblem;
    Ref<ui::Text> rankText;
    Ref<ui::Rect> endPrize;
    Ref<ui::Button> claimButton;
    Ref<core::RewardedButton> doubleButton;
};

}  // namespace varnock::modes
