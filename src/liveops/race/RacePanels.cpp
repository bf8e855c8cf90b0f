/*
 * Shows the race outside its own page: a shortcut with a countdown, and the popups that introduce
 * the race, end it or offer a way on after a loss. The shortcut leads to the introduction until
 * the player joins, and to the race page afterwards. The race system holds the shared state; the
 * code here reads it and changes it only by starting the operation from the introduction and
 * stopping it from the end popup. The choices after a loss go back to the page as callbacks.
 * Countdowns and animations run as routines, which a panel stops before it is shown again.
 */
#include "liveops/race/RacePanels.h"

#include "core/analytics/AnalyticsController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "engine/text/Translations.h"
#include "liveops/clock/EventClock.h"
#include "liveops/race/OperationMoneyChasePage.h"
#include "liveops/race/OperationMoneyChaseSystem.h"
#include "liveops/race/RaceScenery.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using core::PanelManager;
using core::SoundManager;
using ui::Anchor;

namespace {

constexpr auto FreePassPlacementID = "raridived_freepass";
// One picture for each line of the introduction. The order matters: DropLine pairs index 0 with
// the text mc_start_panel_info_1, and so on.
constexpr std::array InfoSprites{"race/car_player", "race/flag", "model:chests/rookie_first"};

OperationMoneyChaseSystem& Race()
{
    return OperationMoneyChaseSystem::Instance();
}

bool HasJoined()
{
    return Race().State() == OperationState::Started;
}

// The growth is started but not awaited, so a caller that needs the object at full size has to
// wait the 0.2 seconds itself.
void PopUp(Object& object, const std::string& sound)
{
    object.SetActive(true);
    SoundManager::PlaySoundEffect(sound);
    tween::Scale(object.SetLocalScale(0.3f), 1, 0.2f).With(Ease::InCubic);
}

// The first `share` of a text, without cutting a letter in two.
std::string_view Beginning(std::string_view text, float share)
{
    // Counts bytes, then moves on to the next start of a letter. In the three bytes of "né", a
    // share of 0.7 gives 2, which lies inside the é, so the length becomes 3; a share of 0.5 gives
    // 1 and just the n.
    auto length = static_cast<std::size_t>(share * static_cast<float>(text.size()));
    while (length < text.size() && render::IsContinuationByte(text[length]))
        ++length;
    return text.substr(0, length);
}

}  // namespace

void TrackRaceEvent(const std::string& text)
{
    core::AnalyticsController::OperationMoneyChaseDesignEvent(text);
}

void OperationMoneyChaseButton::Create(ui::Parent column)
{
    const auto shortcut = theme::ShortcutButton(column, "OperationMoneyChaseButton", "race/flag");
    shortcut.picture.GetObject().Add<RotationOscillator>(6.f, 3.f);
    auto& self = shortcut.button.GetObject().Add<OperationMoneyChaseButton>();
    self.remainingTimeText = shortcut.caption;
    const auto rank = theme::Tag(shortcut.button, {}, theme::Tone::Action);
    self.rankBadge = rank.root.Place(Anchor::TopRight, {18, 18}).GetObject();
    self.rankText = rank.text;
    shortcut.button.onClick.Connect(self, &OperationMoneyChaseButton::OnClick);
}

void OperationMoneyChaseButton::Hide()
{
    if (const auto button = Instance())
        button->GetObject().SetActive(false);
}

void OperationMoneyChaseButton::OnFirstRun()
{
    // Has to come before the check, because Hide finds the button through Instance.
    BecomeInstance();
    if (!Race().Enabled())
        return Hide();
    Race().playerScoreChangeEvent.Connect(*this, &OperationMoneyChaseButton::ShowRank);
    Start(CountDown());
}

void OperationMoneyChaseButton::ShowRank()
{
    rankBadge->SetActive(HasJoined());
    if (HasJoined())
        rankText->SetText(Format("# {0}", Race().GetRealPlayerOrder()));
}

void OperationMoneyChaseButton::OnClick()
{
    if (!HasJoined())
        return PanelManager::Get<OperationMoneyChasePreparingInfoPanel>()->Show(false, {});
    PanelManager::Get<OperationMoneyChasePage>()->Show({});
    TrackRaceEvent("EventOpened");
}

// Ticks once a second, towards the end for a racer and towards the start for others, until the
// race has ended. The wait sits in the loop header, so `continue` still waits a second before
// looking again. That is how an open race page holds the end popup back: the loop goes on until
// the page has stopped the race or is no longer loaded.
Routine OperationMoneyChaseButton::CountDown()
{
    for (bool readySent = false; Race().State() != OperationState::Ended; co_await Seconds(1)) {
        ShowRank();
        const TimeSpan remaining =
            (HasJoined() ? Race().OperationEndTime() : Race().OperationStartTime()) - SystemTimer::Now();
        if (remaining.ticks > 0) {
            remainingTimeText->SetText(Trim(TimeHelper::FormatShortTime(remaining, 2)));
        } else if (HasJoined()) {
            // An open race page ends the race itself, once it has paid the chest that it may be presenting.
            if (PanelManager::IsLoaded<OperationMoneyChasePage>())
                continue;
            PanelManager::Get<OperationMoneyChaseEndInfoPanel>()->Show();
            break;
        } else {
            remainingTimeText->SetKey("mc_live");
            // The exchange gives false just once, so the event is sent on the first live tick and
            // not every second.
            if (!std::exchange(readySent, true))
                TrackRaceEvent("EventReady");
        }
    }
    Hide();
}

void OperationMoneyChasePreparingInfoPanel::Build(Object& root)
{
    auto& panel = root.Add<OperationMoneyChasePreparingInfoPanel>();
    const auto popup = theme::Popup(root, "mc_event_name");
    panel.backgroundButton = theme::OutsideButton(popup, "backgroundButton");
    panel.closeButton = theme::CloseButton(popup.header, "closeButton");
    SlideSeamlessBackground::Create(popup.body).Height(380);

    for (const auto sprite : InfoSprites) {
        auto& group = ui::AddGroup(popup.body, "infoObjects").Height(200);
        auto& card = theme::Card(group, "card").Row({.spacing = theme::Gap, .padding = {theme::Gap, 0}});
        theme::Picture(card, sprite, 160);
        panel.infoLines.push_back({group, theme::Sentence(card).Align(Anchor::Left).Flex()});
    }

    panel.timeInfo = ui::AddGroup(popup.body, "timeInfo").Row({.spacing = theme::Gap});
    panel.timerTitleText = theme::Label(panel.timeInfo, "mc_event_starttime").Colored(theme::color::Muted);
    panel.remainingTimeText = theme::Timer(panel.timeInfo).text;

    panel.footer = popup.footer;
    panel.startButton = theme::Button(popup.footer, "startButton", "mc_start");
    panel.buttonUIShiny = ui::AddShine(panel.startButton, false);
    // BeckonToStart plays the shine once for each beat of the button, so it must not repeat by
    // itself.
    panel.buttonUIShiny->loop = false;
    panel.skipButton = theme::QuietButton(popup.footer, "skipButton", "mc_later").Bottom(theme::TouchSize);
}

void OperationMoneyChasePreparingInfoPanel::OnCreated()
{
    startButton->onClick.Connect(*this, &OperationMoneyChasePreparingInfoPanel::OnStartClick);
    // The three ways out share Close, which gives the lock back. The start button is left out
    // because it passes the lock on to the race page.
    for (const auto& button : {closeButton, skipButton, backgroundButton})
        button->onClick.Connect(*this, &OperationMoneyChasePreparingInfoPanel::Close);
}

void OperationMoneyChasePreparingInfoPanel::Show(bool infoState, UpsellLock lock)
{
    isInfo = infoState;
    upsellLock.Take(lock);
    View().Show();
    SoundManager::PlaySoundEffect("mc_event_ready");

    // An earlier showing may still be typing a line or counting down. It is stopped before the
    // texts are cleared, or it could write into the new introduction.
    StopAllRoutines();
    timeInfo->alpha = 0;
    for (const InfoLine& line : infoLines) {
        line.group->alpha = 0;
        line.text->SetText("");
    }
    closeButton->GetObject().SetActive(HasJoined());
    // The room for the start and skip buttons is kept from the start, so that the card does not jump when they
    // come. A racer never gets them.
    footer->Height(HasJoined() ? 0 : theme::ButtonHeight + theme::Gap + theme::TouchSize);
    skipButton->GetObject().SetActive(false);
    startButton->GetObject().SetActive(false);
    Start(Present());
}

Routine OperationMoneyChasePreparingInfoPanel::Present()
{
    const bool live = Race().Live();
    // Each line takes 0.75 seconds to drop and be typed. With the pauses before them, the three
    // lines need about 3.6 seconds before the timer appears.
    for (int i = 0; i < Count(infoLines); ++i) {
        co_await Seconds(i == 0 ? 0.5 : 0.4);
        co_await DropLine(i);
    }

    Start(CountDown());
    timeInfo->alpha = 1;
    PopUp(timeInfo->GetObject(), "mc_teamup_timer");
    co_await Seconds(0.2);
    // Before the window opens there is nothing to start, so the close button comes instead. A
    // racer gets neither step, since Show has already turned the close button on.
    if (!live) {
        co_await Seconds(0.5);
        PopUp(closeButton->GetObject(), "ui_click_close");
    } else if (!HasJoined()) {
        co_await Seconds(0.25);
        co_await BeckonToStart();
    }
}

Routine OperationMoneyChasePreparingInfoPanel::DropLine(int index)
{
    const InfoLine line = infoLines[index];
    line.group->alpha = 1;
    SoundManager::PlaySoundEffect("mc_pre_event_info_drop");
    co_await tween::Scale(line.group->GetObject().SetLocalScale(1.5f), 1, 0.15f).With(Ease::InCubic);
    co_await Seconds(0.1);

    SoundManager::PlaySoundEffect("mc_pre_event_info_writing");
    const std::string text = Translate(Format("mc_start_panel_info_{0}", index + 1));
    // The callback keeps its own copies of the line and the text, so it does not depend on the
    // locals of this routine.
    co_await tween::Progress(*line.text, 0.5f, [line, text](float share) {
        line.text->SetText(Beginning(text, share));
    }).With(Ease::Linear);
}

// Counts to the start, then to the end, and closes the panel when the window is over. `wasAhead`
// records that this routine saw the time before the start. If the panel opens ten seconds early,
// the start button appears here once those have passed. If it opens during the window, `wasAhead`
// stays false and the button is left to BeckonToStart, which brings it in with its animation.
Routine OperationMoneyChasePreparingInfoPanel::CountDown()
{
    for (bool wasAhead = false; SystemTimer::Now() < Race().OperationEndTime(); co_await Seconds(1)) {
        const DateTime now = SystemTimer::Now();
        const bool ahead = now < Race().OperationStartTime();
        remainingTimeText->SetText(Trim(
            TimeHelper::FormatShortTime((ahead ? Race().OperationStartTime() : Race().OperationEndTime()) - now, 3)));
        wasAhead |= ahead;
        if (ahead)
            continue;
        timerTitleText->SetKey("mc_event_endtime");
        (isInfo ? closeButton : skipButton)->GetObject().SetActive(true);
        if (wasAhead && !HasJoined())
            startButton->GetObject().SetActive(true);
    }
    Close();
}

Routine OperationMoneyChasePreparingInfoPanel::BeckonToStart()
{
    Object& button = startButton->GetObject();
    skipButton->GetObject().SetActive(true);
    PopUp(button, "mc_teamup_button");
    // Has no end of its own: a beat of 0.4 seconds, then a pause of two, until the routine is
    // stopped. Nothing placed after a wait for it would run.
    for (co_await Seconds(0.2);; co_await Seconds(2)) {
        buttonUIShiny->Play();
        co_await tween::Scale(button, 1.1f, 0.2f).With(Ease::InCubic);
        co_await tween::Scale(button, 1, 0.2f).With(Ease::OutCubic);
    }
}

void OperationMoneyChasePreparingInfoPanel::OnStartClick()
{
    // The button can still be hit while the panel fades.
    if (!View().Visible())
        return;
    // The race has to be started before its page is shown, as there is no current league until
    // then. The exchange hands the lock to the page and leaves an empty one here, so the lock
    // stays held across the change of panels.
    Race().StartOperation();
    TrackRaceEvent("EventStarted");
    PanelManager::Get<OperationMoneyChasePage>()->Show(std::exchange(upsellLock, {}));
    View().Hide();
}

void OperationMoneyChasePreparingInfoPanel::Close()
{
    upsellLock.Release();
    View().Hide();
}

void OperationMoneyChaseEndInfoPanel::Build(Object& root)
{
    auto& panel = root.Add<OperationMoneyChaseEndInfoPanel>();
    const auto popup = theme::Popup(root, "mc_event_name");
    theme::Prize(popup.body, "race/flag", 460);
    theme::Heading(popup.body, "mc_ended");
    theme::Sentence(popup.body, "mc_ended_info");
    theme::Button(popup.footer, "closeButton", "continue")
        .onClick.Connect(panel, &OperationMoneyChaseEndInfoPanel::Close);
}

void OperationMoneyChaseEndInfoPanel::Show(UpsellLock lock)
{
    upsellLock.Take(lock);
    View().Show();
    // The shortcut goes at once, but the race stays Started until the player closes this popup,
    // because Close is what stops the operation.
    OperationMoneyChaseButton::Hide();
}

void OperationMoneyChaseEndInfoPanel::Close()
{
    Race().StopOperation();
    upsellLock.Release();
    View().Hide();
}

void OperationMoneyChaseFailPanel::Build(Object& root)
{
    auto& panel = root.Add<OperationMoneyChaseFailPanel>();
    const auto popup = theme::Popup(root, "mc_lost", theme::Tone::Danger);
    panel.playerOrderText = theme::Hero(popup.body);
    theme::Sentence(popup.body, "mc_lost_info");
    panel.freePassButton = core::RewardedButton::Create(popup.footer, "freePassButton", "mc_free_pass");
    panel.tryAgainButton = theme::Button(popup.footer, "tryAgainButton", "mc_try_again");
}

void OperationMoneyChaseFailPanel::Show(int playerOrder, Owner& page, std::function<void()> freePassCallback,
                                        std::function<void()> tryAgainCallback)
{
    View().Show();
    playerOrderText->SetText(Format("# {0}", playerOrder));

    // The video is tied to the page, since Choose has already hidden this panel when it starts.
    // The free pass is given only if the ad reports that it paid.
    const auto showVideo = [page = Ref(page), freePassCallback] {
        economy::AdsSystem::Instance().ShowCustomReward(FreePassPlacementID, *page, [freePassCallback](bool paid) {
            if (paid)
                freePassCallback();
        });
    };
    tryAgainButton->onClick.Connect(*this, [this, tryAgainCallback] { Choose(tryAgainCallback); });
    freePassButton->Init([this, showVideo] { Choose(showVideo); }, FreePassPlacementID);
    // The last league has no next one to pass to: with three leagues, the button shows at index 0
    // and 1 but not at 2.
    freePassButton->GetObject().SetActive(Race().CurrentLeagueIndex() < RaceLeagues - 1);
    freePassButton->StartCheck();
}

// Only the first choice counts, however many taps land while the panel fades.
void OperationMoneyChaseFailPanel::Choose(const std::function<void()>& choice)
{
    if (!View().Visible())
        return;
    // Hiding comes before the choice, so that the check above already turns away a second tap
    // while the choice runs.
    Hide();
    choice();
}

void OperationMoneyChaseRankInfoPanel::Create(ui::Parent parent)
{
    ui::AddRow(parent, "rankInfoPanel", {.spacing = theme::Gap / 2})
        .GetObject()
        .Add<OperationMoneyChaseRankInfoPanel>();
}

// Reads the rank once, on the first run, and does not follow later changes of the score.
void OperationMoneyChaseRankInfoPanel::OnFirstRun()
{
    if (!Race().Enabled() || !HasJoined())
        return GetObject().SetActive(false);
    const int rank = Race().GetRealPlayerOrder();
    theme::Heading(*this, Race().CurrentLeague().leagueKey);
    // First place lights three stars, second two and third one. At fourth place the limit is -1,
    // so none is lit.
    for (int star = 0; star < RacePlaces; ++star)
        theme::Symbol(*this, "star", 84, star <= RacePlaces - rank ? theme::color::Action : theme::color::Edge);
    theme::Heading(*this, Format("mc_place_{0}", rank));
}

void OperationMoneyChaseRewardInfoView::Build(Object& root)
{
    auto& view = root.Add<OperationMoneyChaseRewardInfoView>();
    view.bubble = theme::Panel(root, "bubble").Place(Anchor::Center).Blocking(false).Pivot({0.5f, -0.3f});
    view.bubble->Column({.spacing = 8, .padding = theme::Gap});
    view.moneyAmountText = theme::Amount(view.bubble, "icons/coin", theme::style::Label).text;
    view.gemAmountText = theme::Amount(view.bubble, "icons/gem", theme::style::Label).text;
}

void OperationMoneyChaseRewardInfoView::Show(Vec2 screenPosition, int rank)
{
    // `rank` counts from 1, and `at` throws for a place without a prize. These are the same
    // settings that the race system writes into the chest models, so the bubble and the chest name
    // the same amounts.
    const auto prize = Race().Config().leagues.at(Race().CurrentLeagueIndex()).prizes.at(rank - 1);
    moneyAmountText->SetText(Grouped(prize.cash));
    gemAmountText->SetText(Grouped(prize.gem));
    bubble->GetRect().SetScreenPosition(screenPosition);
    View().Show();
    // Drops the timer of an earlier showing, which would otherwise hide this one early: a bubble
    // shown again after 3 seconds would be gone 2 seconds later instead of 5.
    StopAllRoutines();
    After(5, [this] { View().Hide(); });
}

}  // namespace varnock::liveops
