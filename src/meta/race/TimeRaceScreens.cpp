/*
 * Builds and drives the race's user interface: the full-screen panel, the popup for one rank's
 * prize, the menu's shortcut and the toast in a level. The panel is built once with its views
 * inside it. Refresh then reads the state from TimeRace, switches on the view that fits, and has
 * that view drawn anew. A stored flag puts the tutorial before the other views until it has been
 * dismissed. Control goes back out through callbacks: the claim button raises a signal, and the
 * shortcut opens the panel through TimeRaceManager.
 */
#include "meta/race/TimeRaceScreens.h"

#include "combat/loadout/AgentSystem.h"
#include "core/save/Stored.h"
#include "core/ui/PointerView.h"
#include "core/ui/RewardedButton.h"
#include "core/ui/Tweener.h"
#include "meta/race/TimeRaceManager.h"
#include "meta/runtime/MetaServices.h"
#include "meta/widgets/ProgressChest.h"
#include "sdk/utility/Utility.h"
#include "theme/Theme.h"

namespace varnock::meta {

namespace {

using theme::Tone;
using ui::Anchor;

constexpr core::Stored::Value<bool> HasSeenTutorial{"TimeRace_HasSeenTutorial"};

// Four rows of 17 make 68 coins at most in a racer's grid; the number beside it still gives the
// full count.
constexpr int coinColumns = 17, mostCoins = 4 * coinColumns;
// Counted from 0, so the player's row comes fourth.
constexpr int localPlayerRow = 3;
constexpr Vec2 portraitCell{360, 350};
// The rivals' strip shows four portraits at a time; after the names come the first four again, so that it loops
// without a gap.
constexpr int stripPortraits = 4;

struct RankLook {
    const char* chest;
    Color color;
    const char* place;  // a text key
};
// Indexed by rank, which counts from 0, so the gold entry is the winner's. The size is tied to
// winningRanks: raising that without adding a look here would leave an entry whose chest and place
// are null.
constexpr std::array<RankLook, TimeRace::winningRanks> rankLooks{{{"gold", theme::color::Action, "time_race_first"},
                                                                  {"silver", Color::Hex(0xC9D5E8), "time_race_second"},
                                                                  {"bronze", Color::Hex(0xE0925A), "time_race_third"}}};

// Ranks without a prize get the muted colour instead of an index past the table.
Color ColorOfRank(int rank)
{
    return HasIndex(rankLooks, rank) ? rankLooks[rank].color : theme::color::Muted;
}

// The agents come first, so that an agent's index is that of its portrait.
std::string PortraitOf(int spriteIndex)
{
    const auto& agents = combat::AgentSystem::Instance().agentModels;
    // The numbers after the agents' are avatars, counted from 0 again: with 5 agents, index 7
    // gives avatars/2. The clamp keeps a number from outside within the known portraits.
    const int index = std::clamp(spriteIndex, 0, TimeRace::portraitCount - 1);
    return HasIndex(agents, index) ? agents[index].iconPath : fmt::format("avatars/{}", index - Count(agents));
}

ui::Box& AddPortrait(ui::Parent parent, const TimeRacePlayer& racer, float size)
{
    auto& frame =
        ui::AddBox(parent, "portrait", {.color = theme::color::Edge, .radius = theme::Corner}).Size(size, size);
    // The player's portrait follows the agent that is selected now; the racer's own spriteIndex
    // counts for rivals alone.
    const int index = racer.IsLocalPlayer() ? core::Loadout::Instance().currentAgentIndex.Get() : racer.spriteIndex;
    // The picture is inset by 10, and its corner radius is smaller by the same 10, so that both
    // curves stay concentric.
    ui::AddImage(frame, "playerIcon", PortraitOf(index)).Fill(10).radius = theme::Corner - 10;
    return frame;
}

std::string NameOf(const TimeRacePlayer& racer)
{
    return racer.IsLocalPlayer() ? Translate("time_race_you") : racer.name;
}

void AddNamedPortrait(ui::Parent parent, const TimeRacePlayer& racer, float size)
{
    auto& column = ui::AddColumn(parent, "racer", {.spacing = 12, .align = Anchor::Center, .stretch = false});
    AddPortrait(column, racer, size);
    theme::Label(column).SetText(NameOf(racer));
}

ui::Box& AddMedal(ui::Parent parent, int rank, float size)
{
    const Color color = ColorOfRank(rank);
    auto& medal = ui::AddBox(parent, "medal",
                             {.color = theme::Lighter(color, 0.3f), .bottomColor = color, .radius = ui::fullyRound});
    // The small medals on portraits and prize buttons use label text, the large one of the result
    // uses the hero style.
    auto& number = size > theme::TouchSize ? theme::Hero(medal) : theme::Label(medal);
    // Rank 0 is shown as 1.
    number.SetText(std::to_string(rank + 1)).Colored(theme::color::Ink);
    return medal.Size(size, size).Blocking(false);
}

Object& AddView(ui::Parent parent, std::string_view name)
{
    return ui::AddColumn(parent, name, {.spacing = 48, .align = Anchor::Center}).Flex().GetObject();
}

// A coin for each headshot; those that have not been seen yet pop in one by one.
void AddRacerRow(ui::Parent parent, TimeRacePlayer& player)
{
    auto& card = player.IsLocalPlayer() ? theme::Card(parent, "racer", Tone::Gems) : theme::Card(parent, "racer");
    card.Height(272).Row({.spacing = 28, .padding = 24, .stretch = false});
    auto& portrait = AddPortrait(card, player, 224);
    // A racer who has not scored yet gets neither a coloured border nor a medal, as a place would
    // mean nothing then.
    if (player.totalHeadshots > 0) {
        portrait.border = 10;
        portrait.borderColor = ColorOfRank(player.rank);
        AddMedal(portrait, player.rank, 84).Place(Anchor::TopLeft, {-14, 14});
    }
    auto& middle = ui::AddColumn(card, "middle").Height(236).Flex();
    theme::Label(middle).Align(Anchor::Left).SetText(NameOf(player)).Height(64);
    auto& coins = theme::Well(middle, "coinsGrid").Flex();
    coins.Grid({.columns = coinColumns, .cell = {ui::Auto, 40}, .padding = {16, 6}, .align = Anchor::Left});
    theme::Title(card).SetText(std::to_string(player.Headshots())).Width(170);

    const int count = std::min(player.Headshots(), mostCoins);
    // Marks all coins as shown while fetching the earlier number, which is why the racer is passed
    // by a reference that can be changed. The next redraw then animates just what has been added
    // since. The uncapped count is stored, so past 68 nothing pops any more.
    const int seen = std::exchange(player.coinsAmountShown, player.Headshots());
    for (int coin = 0; coin < count; ++coin) {
        Object& object = ui::AddImage(coins, "coin", headshotCoinSprite).GetObject();
        // With 5 coins seen and 8 now, coins 5, 6 and 7 start at scale 0 with delays of 0, 1/8 and
        // 2/8 of a second. Dividing by the count keeps the last delay under one second, however
        // many coins are new.
        if (coin >= seen)
            tween::Scale(object.SetLocalScale(0), 1, 0.3f)
                .With(Ease::OutBack)
                .Delay(static_cast<float>(coin - seen) / static_cast<float>(count))
                .RealTime();
    }
}

}  // namespace

// Leaves the popup hidden and without any rank's content; Show fills in the title, chest and
// amounts.
UI_TimeRace_RewardPopup& UI_TimeRace_RewardPopup::Create(ui::Parent parent)
{
    Object& root = ui::AddRect(parent, "UI_TimeRace_RewardPopup").GetObject();
    auto& popup = root.Add<UI_TimeRace_RewardPopup>();
    const theme::Screen screen = theme::Popup(root, {});
    popup.headerRewardText = screen.title;
    popup.chest = theme::Prize(screen.body, "", 560);
    auto& amounts = ui::AddRow(screen.body, "amounts", {.spacing = theme::Margin});
    popup.coinsRewardText = theme::RewardTile(amounts, "icons/coins_3", 320).text;
    popup.diamondsRewardText = theme::RewardTile(amounts, "icons/gems_3", 320).text;
    theme::CloseButton(screen.header, "closeButton").onClick.Connect(popup, &UI_TimeRace_RewardPopup::Hide);
    popup.Hide();
    return popup;
}

void UI_TimeRace_RewardPopup::Show(TimeRacePrize prize, int rank)
{
    // A rank past the table takes the last look: rank 5 is shown as index 2. The rank must not be
    // negative.
    const RankLook& look = rankLooks[std::min(rank, Count(rankLooks) - 1)];
    headerRewardText->SetText(Translate("time_race_reward", Translate(look.place)));
    chest->SetSprite(ProgressChest::SpriteOf(look.chest, true));
    coinsRewardText->SetText(std::to_string(prize.coinReward));
    diamondsRewardText->SetText(std::to_string(prize.gemReward));
    // Switched on last, so that the popup appears with its new content already in place.
    GetObject().SetActive(true);
}

UI_TimeRacePanel& UI_TimeRacePanel::Create(ui::Parent parent)
{
    Object& root = ui::AddRect(parent, "UI_TimeRacePanel").GetObject();
    auto& panel = root.Add<UI_TimeRacePanel>();
    const theme::Screen page =
        theme::Page(root, "time_race_title", theme::PageKind::Full, theme::Darker(theme::color::Danger, 0.5f));
    theme::CloseButton(page.header, "closeButton").onClick.Connect(panel, [&panel] { panel.ShowPanel(false); });
    panel.BuildPrizes(page.body);
    panel.BuildTutorial(page.body);
    panel.BuildWaiting(page.body);
    panel.BuildLive(page.body);
    panel.BuildEnd(page.body);
    // The prize buttons were connected earlier, in BuildPrizes, but they read rewardPopup when
    // pressed, so it can be made here. It is a child of the root, after the page, and not part of
    // any view that Refresh switches.
    panel.rewardPopup = UI_TimeRace_RewardPopup::Create(root);
    root.SetActive(false);
    return panel;
}

void UI_TimeRacePanel::BuildPrizes(ui::Parent parent)
{
    auto& column = ui::AddColumn(parent, "overview", {.spacing = theme::Gap});
    overview = column.GetObject();
    auto& clock = ui::AddRow(column, "clock", {.spacing = theme::Gap});
    timerLabel = theme::Label(clock);
    timerText = theme::Timer(clock).text;

    auto& prizes = ui::AddRow(column, "prizes", {.spacing = theme::Gap}).Height(290);
    for (int rank = 0; rank < Count(rankLooks); ++rank) {
        auto& button = theme::CardButton(prizes, "rewardPopupButtons").Flex();
        ui::AddImage(button, "chest", ProgressChest::SpriteOf(rankLooks[rank].chest)).Fill(20);
        AddMedal(button, rank, 96).Place(Anchor::TopLeft, {16, -16});
        // The rank is captured by value, since the loop's variable is gone by the time of a press.
        button.onClick.Connect(*this, [this, rank] {
            const auto& rewards = TimeRace::Instance().config.rewards;
            // Looked up at the press, so that the popup follows the configuration of that moment.
            // A rank for which none is configured shows a default prize.
            rewardPopup->Show(HasIndex(rewards, rank) ? rewards[rank] : TimeRacePrize{}, rank);
        });
    }
}

void UI_TimeRacePanel::BuildTutorial(ui::Parent parent)
{
    tutorialPanel = AddView(parent, "tutorialPanel");
    theme::Prize(tutorialPanel, "meta/time_race", 700);
    // The first pair names its type, from which that of the two braced ones is deduced.
    for (const auto& [picture, key] : {std::pair{headshotCoinSprite, "time_race_rule_shoot"},
                                       {"avatars/3", "time_race_rule_rivals"},
                                       {"meta/chest_gold", "time_race_rule_prizes"}}) {
        auto& rule = theme::Card(tutorialPanel, "rule").Row({.spacing = 48, .padding = 40, .stretch = false});
        theme::Picture(rule, picture, 190).radius = theme::Corner;
        theme::Sentence(rule, key).Align(Anchor::Left).Flex();
    }
    theme::Button(tutorialPanel, "continueButton", "continue").Margin({220, 48}).onClick.Connect(*this, [this] {
        // Stored before Refresh, which reads the flag to choose the view; the other way round the
        // tutorial would stay.
        HasSeenTutorial.Set(true);
        Refresh();
    });
}

void UI_TimeRacePanel::BuildWaiting(ui::Parent parent)
{
    waitingPanel = AddView(parent, "waitingPanel");
    auto& stage = ui::AddRect(waitingPanel, "stage").Height(700);
    theme::Rays(stage, 900);
    waitingLocalPlayer = ui::AddRect(stage, "waitingLocalPlayer");
    theme::Section(waitingPanel, "time_race_rivals");
    // The window is 1440 wide, four cells of 360. The grid inside is wider, and the mask cuts off
    // what lies beyond.
    auto& strip = ui::AddMask(waitingPanel, "strip").Size(portraitCell.x * stripPortraits, portraitCell.y);
    waitingPlayersGrid = ui::AddRect(strip, "waitingPlayersGrid");
    // These values are provisional: distance and duration depend on the number of rivals, and
    // SetWaitingPlayers sets them before it plays the tween. The linear ease keeps the pace even
    // across the loop.
    waitingPlayersTweener = core::AddTweener<core::GridPaddingTweener>(waitingPlayersGrid, 0, 0, 1, Ease::Linear);
    waitingPlayersTweener->loopType = core::TweenLoopTypes::Looping;
    theme::Sentence(waitingPanel, "time_race_waiting_hint");
}

void UI_TimeRacePanel::BuildLive(ui::Parent parent)
{
    livePanel = ui::AddColumn(parent, "livePanel", {.spacing = theme::Gap}).Flex().GetObject();
    rows =
        ui::AddScrollView(livePanel, "rows", ui::Axis::Vertical, {.spacing = 24, .padding = {0, 16}}).Flex().Content();
    rvMoreCoins = core::RewardedButton::Create(livePanel, "rvMoreCoins").Margin({220, 0, 220, theme::Margin});
    // Stays hidden until ShowMoreCoinsRV brings an amount above 0.
    rvMoreCoins->GetObject().SetActive(false);
}

void UI_TimeRacePanel::BuildEnd(ui::Parent parent)
{
    endPanel = AddView(parent, "endPanel");
    result = ui::AddColumn(endPanel, "result", {.spacing = 48});
    claimButton = theme::Button(endPanel, "claimButton").Margin({220, 48});
    claimButton->onClick.Connect(*this, [this] {
        // Closed before the signal is raised, so that a listener that shows the panel again is not
        // undone.
        ShowPanel(false);
        OnRewardClaimClick.Raise();
    });
}

// Refresh has the last word: when hiding, it returns early, and when showing, it closes the panel
// again if there is no race.
void UI_TimeRacePanel::ShowPanel(bool show)
{
    GetObject().SetActive(show);
    Refresh();
}

void UI_TimeRacePanel::Refresh()
{
    const TimeRace& race = TimeRace::Instance();
    if (race.State() == TimeRaceState::None)
        GetObject().SetActive(false);
    // A hidden panel is not drawn. This matters for more than speed: drawing the rows marks their
    // coins as shown, and they would then not pop in when the player opens the panel.
    if (!GetObject().IsActiveSelf())
        return;
    const bool explains = !HasSeenTutorial.Get(), isLive = race.State() == TimeRaceState::Live;
    tutorialPanel->SetActive(explains);
    // The countdown and prizes accompany both the waiting and the live view, and go once there is
    // a result.
    overview->SetActive(!explains && !race.HasResult());
    waitingPanel->SetActive(!explains && race.State() == TimeRaceState::Waiting);
    livePanel->SetActive(!explains && isLive);
    endPanel->SetActive(!explains && race.HasResult());
    timerLabel->SetKey(isLive ? "time_race_ends_in" : "time_race_starts_in");
    // Asks the views and not the state, so that nothing is drawn behind the tutorial and new coins
    // keep their animation until the rows are really visible.
    if (waitingPanel->IsActiveSelf())
        SetWaitingPlayers();
    else if (livePanel->IsActiveSelf())
        UpdatePlayerProgress();
    else if (endPanel->IsActiveSelf())
        ShowResult();
}

void UI_TimeRacePanel::SetWaitingPlayers()
{
    TimeRace& race = TimeRace::Instance();
    waitingLocalPlayer->GetObject().DestroyChildren();
    AddNamedPortrait(waitingLocalPlayer, *race.Player(), 480);

    std::vector<TimeRacePlayer> rivals;
    // These racers exist for this drawing alone. They are made from the configured names, with a
    // new random portrait and a new order each time, and are not the entries of race.players.
    for (const std::string& name : race.config.opponentsNames)
        rivals.push_back({.name = name, .spriteIndex = Random::Range(0, TimeRace::portraitCount)});
    // At least one name must be configured, as the count is the divisor below.
    const int count = Count(sdk::Shuffle(rivals));
    waitingPlayersGrid->GetObject().DestroyChildren();
    // With 9 rivals there are 13 cells, and cells 9 to 12 show rivals 0 to 3 again.
    const int shown = count + stripPortraits;
    waitingPlayersGrid->Grid({.columns = shown, .cell = portraitCell, .align = Anchor::Left});
    for (int i = 0; i < shown; ++i)
        AddNamedPortrait(waitingPlayersGrid, rivals[i % count], 250);
    // With 9 rivals the left padding runs from 0 to -3240, nine cells of 360. At that point the
    // repeated four fill the window just as the first four did at 0, so the jump back cannot be
    // seen.
    waitingPlayersTweener->SetValues(0, -Truncate(portraitCell.x) * count);
    // The duration grows with the distance, so that the strip moves at the same pace for few
    // rivals and for many.
    waitingPlayersTweener->SetDuration(static_cast<float>(count));
    waitingPlayersTweener->Play();
}

void UI_TimeRacePanel::UpdatePlayerProgress()
{
    TimeRace& race = TimeRace::Instance();
    rows->GetObject().DestroyChildren();
    for (TimeRacePlayer& racer : race.players)
        AddRacerRow(rows, racer);
    // Player() points into race.players, so the difference is the player's index there. It is also
    // the index of the row, because the rows have just been added in that order. Moving a row from
    // 0 to 3 leaves three rivals above it.
    rows->GetObject().Child(static_cast<int>(race.Player() - race.players.data())).SetSiblingIndex(localPlayerRow);
    rvMoreCoins->StartCheck();
}

void UI_TimeRacePanel::ShowResult()
{
    const TimeRacePlayer& player = *TimeRace::Instance().Player();
    // Having a look in the table means having a prize: ranks 0 to 2 win.
    const bool hasWon = HasIndex(rankLooks, player.rank);
    result->GetObject().DestroyChildren();
    theme::Hero(result, hasWon ? "time_race_won" : "time_race_lost");
    auto& standing = ui::AddRow(result, "standing", {.spacing = theme::Margin, .stretch = false});
    AddPortrait(standing, player, 360);
    AddMedal(standing, player.rank, 300);
    theme::Amount(result, headshotCoinSprite, theme::style::Title).text.SetText(std::to_string(player.Headshots()));
    if (hasWon)
        theme::Prize(result, ProgressChest::SpriteOf(rankLooks[player.rank].chest), 800);
    else
        theme::Sentence(result, "time_race_lost_hint");
    // Winner and loser press the same button, which raises the same signal; the text alone
    // differs.
    theme::LabelOf(*claimButton).SetKey(hasWon ? "claim" : "continue");
}

std::string UI_TimeRacePanel::UpdateTimer(int seconds)
{
    // For example, 93784 seconds give 26:03:04. The text is returned so that a caller can show the
    // same one elsewhere.
    return timerText->SetText(fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60))
        .GetText();
}

void UI_TimeRacePanel::ShowMoreCoinsRV(int amount, std::string placement, std::function<void()> onPressed)
{
    rvMoreCoins->GetObject().SetActive(amount > 0);
    rvMoreCoins->label->SetText(fmt::format("{} <sprite={}>", Translate("time_race_free", amount), headshotCoinSprite));
    rvMoreCoins->Init(
        [this, onPressed = std::move(onPressed)] {
            // Hidden before the callback runs, so that the callback may call ShowMoreCoinsRV and
            // have its new offer stay visible.
            rvMoreCoins->GetObject().SetActive(false);
            onPressed();
        },
        std::move(placement));
    rvMoreCoins->StartCheck();
}

void UI_TimeRaceButton::Create(ui::Parent parent)
{
    const theme::Shortcut shortcut = theme::ShortcutButton(parent, "timeRaceButton", "meta/time_race");
    auto& entry = shortcut.button.GetObject().Add<UI_TimeRaceButton>();
    // Both markers are placed at the same spot, which works because Init shows at most one of
    // them.
    const auto marker = [&](std::string_view key, Tone tone) -> Object& {
        auto& tag = theme::Tag(shortcut.button, key, tone).root.CenterOn(Anchor::Bottom, {0, 84});
        return tag.GetObject().SetLocalScale(0.7f);
    };
    entry.timerText = shortcut.caption;
    entry.waitingMarker = marker("time_race_soon", Tone::Gems);
    entry.liveMarker = marker("time_race_live", Tone::Danger);
    entry.notification = theme::Badge(shortcut.button, "notification").root.GetObject();
    entry.notification->SetActive(false);
    entry.pointer = core::AddShortcutHand(shortcut.button).GetObject();
    // The manager is looked up at each press, so it need not exist yet when the button is built,
    // but it must by then.
    shortcut.button.onClick.Connect(entry, [] { TimeRaceManager::Instance()->Open(); });
    entry.GetObject().Add<UIMetaPackageAnalyticsInteractedButtonListener>(Package::TimeRace.Id);
    // Comes last, so that whoever finds the instance finds its references set.
    entry.BecomeInstance();
}

// Must follow each change of state, as the button does not watch the race itself. Once the race is
// neither waiting nor live, both markers are off.
void UI_TimeRaceButton::Init(TimeRaceState state)
{
    GetObject().SetActive(state != TimeRaceState::None);
    waitingMarker->SetActive(state == TimeRaceState::Waiting);
    liveMarker->SetActive(state == TimeRaceState::Live);
}

void UI_TimeRaceToastNotification::Create(ui::Parent canvas)
{
    // The -600 matches hiddenX in Show, so the first slide starts from the same place as later
    // ones.
    auto& pill = theme::Pill(canvas, "timeRaceToast", 150).Place(Anchor::TopLeft, {-600, -800});
    auto& toast = pill.GetObject().Add<UI_TimeRaceToastNotification>();
    theme::Picture(pill, headshotCoinSprite, 110);
    toast.text = theme::Heading(pill);
    toast.BecomeInstance();
}

void UI_TimeRaceToastNotification::Show(int count)
{
    constexpr float slideSeconds = 0.3f, shownSeconds = 1.5f, hiddenX = -600;
    ui::Rect& pill = ui::Rect::Of(GetObject());
    text->SetText(std::to_string(count));
    // A second headshot may come while the toast is still out. Without this, two sequences would
    // move the same position; now the new one takes over from where the pill stands.
    slide.Kill();
    // One showing takes 2.1 seconds: 0.3 in, 1.5 at rest and 0.3 out.
    slide = tween::Sequence(pill)
                .Append(tween::Field(pill, pill.position.x, theme::Gap, slideSeconds).With(Ease::OutBack))
                .AppendDelay(shownSeconds)
                .Append(tween::Field(pill, pill.position.x, hiddenX, slideSeconds).With(Ease::InQuad))
                .RealTime();
}

}  // namespace varnock::meta
