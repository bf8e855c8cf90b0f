/*
 * Builds the main menu's page and keeps it in step with the mission that comes next. Build creates
 * the widgets and stores those that change later, and OnCreated connects the buttons. Show starts
 * the other features and the chain of pop-ups, fills the page through UpdateView and then lets
 * OfferPicks put up a choice of chapter or level. UpdateView is the one place that writes the
 * mission's details, so a finished pick and a change of language both come back to it. It also
 * hides the pick panels, which is why it has to run before OfferPicks.
 */
#include "menus/home/MainMenuPage.h"

#include "combat/flow/ChapterManager.h"
#include "core/remote/DVR.h"
#include "core/state/Progress.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "core/ui/UISafeArea.h"
#include "economy/ads/AdsSystem.h"
#include "menus/home/NextMission.h"
#include "menus/home/PickPopups.h"
#include "menus/map/ChapterProgressPanel.h"
#include "menus/map/UISagaMap.h"
#include "menus/path/PlayerLevelInfo.h"
#include "menus/settings/SettingsPage.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using core::PanelManager;
using ui::Anchor;

constexpr float missionCardHeight = 660;
constexpr float playHeight = 240;
constexpr float shortcutSpacing = 22;
// The middle column is inset by this much on both sides, which leaves the shortcut columns their
// room.
constexpr float sideWidth = theme::Shortcut::Size.x + theme::Gap;

// A column of shortcuts, which shrinks when more of them are on at once than its parent has room for.
class SideColumn : public Component {
public:
    static ui::Rect& Create(ui::Parent parent, std::string_view name, Vec2 corner)
    {
        auto& column = ui::AddColumn(parent, name, {.spacing = shortcutSpacing, .stretch = false});
        // The corner serves as anchor and as pivot, so a column that shrinks stays in its corner
        // of the lobby.
        column.Place(corner).Pivot(corner).Width(theme::Shortcut::Size.x).GetObject().Add<SideColumn>().column = column;
        return column;
    }

private:
    void OnLateUpdate() override
    {
        const float room = column->ParentRect()->Size().y;
        // Taking the larger of the two means that the column never grows beyond full size: with
        // room for 1000, a height of 1250 gives 0.8 and a height of 800 gives 1.
        GetObject().SetLocalScale(room / std::max(room, column->Size().y));
    }

    Ref<ui::Rect> column;
};

ui::Button& PlayButton(ui::Parent parent, std::string_view name, theme::Tone tone)
{
    auto& button = ui::AddButton(parent, name);
    button.sound = "ui_click";
    theme::ButtonFace(button, tone, "symbol:play_arrow", playHeight).SetKey("play");
    ui::AddShine(button);
    return button;
}

}  // namespace

void MainMenuPage::Build(Object& root)
{
    auto& menu = root.Add<MainMenuPage>();
    const theme::Screen page = theme::Page(root, {}, theme::PageKind::Tab);
    // The stage lies in the mission card but is filled by the saga map, so the card has to be
    // built first and its stage handed on below.
    ui::Rect& agentStage = menu.BuildMissionCard(page.body);
    menu.chapterProgressPanel = ChapterProgressPanel::Create(page.body);

    // CenterOn places the middle of the button, hence the half of TouchSize: its right edge ends
    // up one margin away from the side.
    theme::SymbolButton(core::UISafeArea::Create(root, core::UISafeArea::SafeAreaSide::Top), "settingsButton",
                        "settings")
        .CenterOn(Anchor::TopRight, {-theme::Margin - theme::TouchSize / 2, -theme::CurrencyBarHeight / 2})
        .onClick.Connect(menu, [] { PanelManager::Get<SettingsPage>()->Show(); });

    // The lobby takes the height that the mission card and the chapter's progress leave over.
    auto& lobby = ui::AddRect(page.body, "lobby").Flex();
    auto& middle = ui::AddColumn(lobby, "middle", {.spacing = theme::Gap}).Fill({sideWidth, 0, sideWidth, theme::Gap});
    menu.playerLevelInfo = PlayerLevelInfo::Create(middle, "playerLevelInfo");
    auto& map = theme::Well(middle, "map").Flex();
    // The emblem and the saga map share this well, and UpdateView shows the emblem only while the
    // map is off.
    menu.emblem = theme::Picture(map, "icons/emblem", 600).GetObject();
    menu.sagaMap = UISagaMap::Create(map, agentStage);
    menu.BuildPlayButtons(middle);

    ui::Rect& left = SideColumn::Create(lobby, "left", Anchor::TopLeft);
    menu.BuildShortcuts(left, SideColumn::Create(lobby, "right", Anchor::TopRight));

    // The pick panels hang on the root and are added after the page, so that they lie over it.
    menu.chapterSelection = UI_ChapterSelection::Create(root, "chapterSelection");
    menu.levelSelection = UI_LevelSelection::Create(root, "levelSelection");
}

ui::Rect& MainMenuPage::BuildMissionCard(ui::Parent parent)
{
    auto& card = ui::AddMask(parent, "missionCard", theme::Corner).Height(missionCardHeight);
    chapterIcon = ui::AddImage(card, "chapterIcon", "").Fitted(ui::Image::Fit::Cover).Fill();
    // The stage is 900 high in a card of 660, and the card's mask cuts off what hangs below.
    auto& agentStage = ui::AddRect(card, "agentStage").Place(Anchor::TopLeft, {0, 10}, {600, 900});

    auto& targets = theme::Pill(card, "targets").Place(Anchor::TopRight, {-20, -20});
    targetImage = theme::Picture(targets, "", 72);
    targetCount = theme::Label(targets);
    auto& warning = theme::Tag(card, "hard_level").root.Place(Anchor::TopRight, {-20, -132});
    hardLevelWarning = warning.GetObject();

    auto& strip = theme::Pill(card, "strip").Bottom(190).Row({.spacing = theme::Gap, .padding = {48, 0}});
    strip.radius = 0;
    strip.bottomColor = theme::color::Ink;
    const ui::Line lines{.align = Anchor::Center};
    auto& names = ui::AddColumn(strip, "names", lines).Flex();
    levelText = theme::Heading(names).Align(Anchor::Left);
    locationInfo = theme::Sentence(names).Wrap(false).Align(Anchor::Left);
    auto& pay = ui::AddColumn(strip, "pay", lines);
    bountyText = theme::Sentence(pay).Wrap(false).Align(Anchor::Right);
    bountyAmountText = theme::Amount(pay, "icons/coin").text;
    return agentStage;
}

void MainMenuPage::BuildPlayButtons(ui::Parent parent)
{
    auto& slot = ui::AddRect(parent, "playButtonPointTarget").Height(playHeight).Margin({theme::Gap, 0});
    // The slot pulses and carries the pointer's spot, not the buttons, so both work the same for
    // whichever button is shown.
    theme::KeepPulsing(slot.GetObject(), 0.025f);
    playButtonPointTarget = core::AddPointSpot(slot, {0.86f, 0.75f}, 150);
    playButton = PlayButton(slot, "playButton", theme::Tone::Action);
    playHardButton = PlayButton(slot, "playHardButton", theme::Tone::Danger);
}

void MainMenuPage::OnCreated()
{
    playButton->onClick.Connect(*this, &MainMenuPage::ButtonPlay);
    playHardButton->onClick.Connect(*this, &MainMenuPage::ButtonPlay);
    // Several texts are set as finished translations, not as keys, so they have to be written anew
    // when the language changes.
    Translations::Instance().onLanguageChanged.Connect(*this, &MainMenuPage::UpdateView);
}

void MainMenuPage::Show()
{
    if (auto& ads = economy::AdsSystem::Instance(); ads.triggerBountyLevelIS)
        ads.ShowInterstitial();
    StartFeatures(core::Progress::Instance().currentMissionIndex);
    // Showing the page again stops the chain of pop-ups that may still be waiting, or two of them
    // would run side by side.
    upsell.Stop();
    upsell = Start(ShowUpsell());
    View().Show();
    UpdateView();
    OfferPicks(core::Progress::Instance().currentMissionIndex);
}

// Each pick is offered once for a mission, and the chapter's wins when both could be.
void MainMenuPage::OfferPicks(int mission)
{
    using combat::ChapterConfig;
    auto& config = ChapterConfig::Instance();
    const core::LevelInfo info = core::DataManager::Instance().GetLevelInfo(mission);
    // What GetLevelConfig returns depends on the stored switches for the alternate chapter and the
    // harder level, so this is asked again after each change to them.
    const auto levelNow = [&] { return config.GetLevelConfig(info.chapterIndex, info.levelIndex, info.isUniq); };
    const combat::LevelConfig defaultLevel = levelNow();

    // Indices count from 0: the pick comes at a chapter's first level, and chapterIndex 2 is
    // compared as chapter 3.
    const bool chapterEligible = core::DVR::PickChapterEnabled && info.levelIndex == 0 &&
                                 info.chapterIndex + 1 >= core::DVR::PickChapterStartFromChapter;
    // An interval of 0 turns the harder levels off, and is tested before the remainder, which
    // would divide by it. With an interval of 5 and a start of 3, mission 6 qualifies, as 6 + 3 +
    // 1 is 10, and so does mission 11.
    const int interval = core::DVR::PickHarderLevelInterval;
    const int startAt = core::DVR::PickHarderLevelStartAtLevel;
    // The sum, not the difference, of the mission and the start.
    const bool harderEligible = core::DVR::PickHarderLevelsEnabled && mission + 1 >= startAt && interval != 0 &&
                                (mission + startAt + 1) % interval == 0 && !defaultLevel.isBossLevel;

    if (chapterEligible && mission > ChapterConfig::LastChapterSelectedIndex.Get()) {
        // Levels that are not unique share the looping table, so both sides of the choice then
        // show the same gems. A chapter beyond the end of its table counts as 0.
        const auto gemsOf = [&](bool alternate) {
            const auto& table = !info.isUniq ? config.dynamicLevelProgressionLoopingConfig
                                : alternate  ? config.dynamicLevelProgressionAlternateConfig
                                             : config.dynamicLevelProgressionConfig;
            return HasIndex(table.chapters, info.chapterIndex) ? table.chapters[info.chapterIndex].diamondReward : 0;
        };
        // The switch is turned both ways only to read the two versions, then put back as it was
        // before the panel opens.
        const bool was = ChapterConfig::AlternateChapterActive.Get();
        ChapterConfig::AlternateChapterActive.Set(false);
        const combat::LevelConfig normal = levelNow();
        ChapterConfig::AlternateChapterActive.Set(true);
        const combat::LevelConfig alternate = levelNow();
        ChapterConfig::AlternateChapterActive.Set(was);
        chapterSelection->Init(normal, alternate, gemsOf(false), gemsOf(true), [this, mission] {
            // The mission is noted only when the panel calls back, so a pick that was left open
            // can be offered again the next time the page is shown.
            ChapterConfig::LastChapterSelectedIndex.Set(mission);
            UpdateView();
        });
    } else if (harderEligible && mission > ChapterConfig::LastLevelSelectedIndex.Get()) {
        // The switch is on just long enough to read the harder level, and is off again by the time
        // the panel opens.
        ChapterConfig::IsSpecialHarderLevelActive.Set(true);
        const combat::LevelConfig harder = levelNow();
        ChapterConfig::IsSpecialHarderLevelActive.Set(false);
        levelSelection->Init(defaultLevel, harder, mission, [this] { UpdateView(); });
    }
}

void MainMenuPage::UpdateView()
{
    chapterSelection->Hide();
    levelSelection->Hide();
    const NextMission next = NextMission::Find();
    if (core::DVR::SagaMapEnabled)
        sagaMap->Show(next);
    // This has to follow the map's Show, which may change whether the map is on. It asks for the
    // map's own state, which does not depend on the page being visible.
    emblem->SetActive(!sagaMap->GetObject().IsActiveSelf());
    chapterProgressPanel->Init(next.info);
    playerLevelInfo->UpdateUI();
    chapterIcon->SetSprite(next.level.SceneSprite());
    locationInfo->SetText(Translate("location") + ": " + Translate(next.chapter.key));
    // The index counts from 0 and is padded to two digits, so index 4 reads 05.
    levelText->SetText(fmt::format("{}: {:02}", Translate("mission"), next.info.levelIndex + 1));
    targetImage->SetSprite(next.TargetSprite());
    targetCount->SetText(fmt::format("{}: {}", Translate("targets"), next.level.enemyCount));
    bountyText->SetText(Translate("bounty") + ":");
    bountyAmountText->SetText(std::to_string(next.reward));

    const bool isHarder = combat::ChapterConfig::IsSpecialHarderLevelActive.Get();
    hardLevelWarning->SetActive(isHarder);
    // Exactly one of the two play buttons is on, since they fill the same slot.
    playHardButton->GetObject().SetActive(isHarder);
    playButton->GetObject().SetActive(!isHarder);
}

void MainMenuPage::ButtonPlay()
{
    // The page takes touches until it has faded.
    if (!View().Visible())
        return;
    // Hiding comes first, so that a second touch during the fade fails the check above and the
    // level is started once.
    Hide();
    PanelManager::Get<core::LoadingPanel>()->Show();
    PanelManager::Get<core::NavigationBarView>()->Hide();
    combat::ChapterManager::Instance().PlayProgressionLevel();
}

}  // namespace varnock::menus
