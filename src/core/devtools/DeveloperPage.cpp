/*
 * Builds the developer's page with its two hidden corner buttons, one of which opens the page
 * after repeated taps while the other belongs to the debug canvas. The page is mostly lists of
 * actions, each a button name, a label and a function, which are laid out as grids of buttons. The
 * functions change the shared game state directly, and the chapter, level and wave texts follow
 * through the change signals that OnCreated connects, so an action need not touch them. Currency
 * and the weapon store are refreshed by hand, and only where their screens are loaded. The footer
 * button starts and stops the automatic test.
 */
#include "core/devtools/DeveloperPage.h"

#include "combat/enemies/EnemyController.h"
#include "combat/level/LevelController.h"
#include "combat/loadout/SkinSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AccuracyCalculator.h"
#include "core/devtools/AutoTestSystem.h"
#include "core/devtools/DebugCanvas.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "core/ui/CurrencyView.h"
#include "core/ui/Layers.h"
#include "core/ui/LineInfo.h"
#include "core/ui/PanelManager.h"
#include "engine/runtime/Scenes.h"
#include "menus/loadout/WeaponStorePage.h"
#include "menus/unlock/WeaponUnlockPage.h"
#include "meta/diorama/DioramaManager.h"
#include "modes/bounty/BountySystem.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/metro/MetroSystem.h"
#include "modes/tournament/BaseDefenseTournamentManager.h"
#include "sdk/PelkPlinth.h"
#include "theme/Theme.h"

namespace varnock::core {
namespace {

// Mission indices count from 0, so 83 is the twelfth level of the seventh chapter: 83 / 12 + 1 = 7
// and 83 % 12 + 1 = 12.
constexpr int levelsPerChapter = 12, lastMission = 83;
constexpr int gift = 10000;

struct Action {
    const char* button;
    const char* label;
    std::function<void()> run;
};

ui::Button& AddAction(ui::Parent parent, const Action& action)
{
    ui::Button& button = theme::SmallButton(parent, action.button);
    theme::LabelOf(button).SetText(action.label);
    button.onClick.Connect(button, action.run);
    return button;
}

void AddActions(ui::Parent body, const std::vector<Action>& actions)
{
    ui::Rect& grid = ui::AddGrid(body, "actions", {.columns = 2, .spacing = Vec2(theme::Gap / 2)});
    for (const Action& action : actions)
        AddAction(grid, action);
}

void RefreshCurrencyBar()
{
    // The balances may change while no bar is loaded, so there is then nothing to fill.
    if (PanelManager::IsLoaded<CurrencyView>())
        for (const Counter counter : {Counter::Gold, Counter::Diamond, Counter::ReviveKit})
            CurrencyView::Of(counter).Fill();
}

void Give(SharedVariable<int>& balance, int amount)
{
    balance.Add(amount);
    RefreshCurrencyBar();
}

void ClearAllCurrency()
{
    Wallet& wallet = Wallet::Instance();
    for (auto* balance : {&wallet.money, &wallet.diamond, &wallet.reviveKitAmount})
        balance->Set(0);
    RefreshCurrencyBar();
}

void IncreaseBuildPoints()
{
    constexpr std::string_view key = "Diorama_BuildPoints";
    constexpr double points = 9999999;
    // The double constant makes this a double sum. In int, the 215th press from zero would pass
    // the limit of 2,147,483,647.
    meta::DioramaStore::SetInt(key, Truncate(meta::DioramaStore::GetInt(key) + points));
}

void MoveMission(int steps)
{
    auto& mission = Progress::Instance().currentMissionIndex;
    // A move is made whole or not at all, which keeps the index within 0 and lastMission. A
    // chapter forward from 71 gives 83, but from 72 nothing happens; a chapter back from 11 is
    // refused too, as 11 < 12.
    if (steps > 0 ? mission <= lastMission - steps : mission >= -steps)
        mission.Add(steps);
}

void KillAll()
{
    // Health goes to 0 and the object is left in place, which is also what the automatic test
    // takes for a fallen target. Empty references are passed over.
    for (const auto& enemy : Scenes::All<combat::EnemyController>())
        if (enemy)
            enemy->health->Set(0);
}

void EndLevel()
{
    // Outside a level there may be no level controller to finish, so the action stops here with a
    // message.
    if (!GlobalBinder::Instance().isPlaying)
        return LineInfo::Show("You are not in play mode!");
    // The level ends with one shot, one hit and one headshot on record, whatever was really
    // played. The counters are written before Finish, so that whatever it reads from them sees
    // these numbers.
    GlobalBinder::Instance().currentHeadshotCount.Set(1);
    AccuracyCalculator::Instance().totalFireCount.Set(1);
    AccuracyCalculator::Instance().totalHitCount.Set(1);
    combat::LevelController::Instance()->Finish();
}

// Only in the menu, where the Weapon tab lives.
void RefreshWeaponStore()
{
    if (PanelManager::IsLoaded<menus::WeaponStorePage>())
        PanelManager::Get<menus::WeaponStorePage>()->UpdateState();
}

void UnlockAllWeapons()
{
    auto& unlocked = Loadout::Instance().unlockedWeapons;
    // Weapons are listed by index, and one that is already there is skipped so that it does not
    // appear twice.
    for (int index = 0; index < Count(combat::WeaponSystem::Instance().weaponModels); ++index)
        if (IndexOf(unlocked.Items(), index) < 0)
            unlocked.Add(index);
    combat::SkinSystem::Instance().UnlockAllSkins();
    RefreshWeaponStore();
}

void NextWeaponReward()
{
    auto& weapons = combat::WeaponSystem::Instance();
    const int stepIndex = weapons.GetUnlockingStepIndex();
    // -1 means that no weapon is left to unlock, so neither the page nor the stored step is
    // touched.
    if (stepIndex == -1)
        return;
    const auto page = PanelManager::Get<menus::WeaponUnlockPage>();
    // Both step values are in place before the progression runs and the page is shown.
    page->stepValue = 4;
    Loadout::Instance().weaponUnlockStep.Set(5);
    weapons.WeaponUnlockProgression(stepIndex);
    page->Show(stepIndex);
    RefreshWeaponStore();
}

void MoveWave(int steps)
{
    auto& wave = modes::BaseDefenseSystem::Instance().currentWaveIndex;
    // A step back is cut off at index 0: from 0, max(-1, 0) adds nothing, while from 3, max(-1,
    // -3) takes one off. There is no upper limit here.
    wave.Add(std::max(steps, -wave.Get()));
}

void EndBountyProgress()
{
    constexpr int wins = 8;
    auto& bounties = modes::BountySystem::Instance();
    // Searches anew at each call, because generating a bounty may change the list and a pointer
    // from before would then be stale.
    const auto firstOpen = [] {
        return FindIf(Bounties::Instance().availableBounties.Items(),
                      [](const BountyData& each) { return !each.completed; });
    };
    if (!firstOpen())
        bounties.GenerateNewBounty();
    // A board that is full of unclaimed bounties takes no new one.
    if (!firstOpen())
        return;
    // The bounty has to be the one in play before the wins are counted, since BountyLevelCompleted
    // is not told which bounty it is for.
    bounties.PlayBountyLevel(*firstOpen());
    for (int i = 0; i < wins; ++i)
        bounties.BountyLevelCompleted();
}

std::vector<Action> Moves()
{
    return {
        {"previousLevelButton", "- Level", [] { MoveMission(-1); }},
        {"nextLevelButton", "+ Level", [] { MoveMission(1); }},
        {"previousChapterButton", "- Chapter", [] { MoveMission(-levelsPerChapter); }},
        {"nextChapterButton", "+ Chapter", [] { MoveMission(levelsPerChapter); }},
        {"prevWaveButton", "- Wave", [] { MoveWave(-1); }},
        {"nextWaveButton", "+ Wave", [] { MoveWave(1); }},
    };
}

std::vector<Action> Cheats()
{
    // Each function looks up its singletons when it is pressed, not when the list is built.
    return {
        {"creditButton", "+ Coins", [] { Give(Wallet::Instance().money, gift); }},
        {"diamondButton", "+ Gems", [] { Give(Wallet::Instance().diamond, gift); }},
        {"reviveKitButton", "+ Revive kit", [] { Give(Wallet::Instance().reviveKitAmount, 1); }},
        {"buildPointsButton", "+ Build points", IncreaseBuildPoints},
        {"clearCurrencyButton", "Clear currency", ClearAllCurrency},
        {"unlockWeaponsButton", "Unlock weapons", UnlockAllWeapons},
        {"nextWeaponRewardButton", "Next reward", NextWeaponReward},
        {"newBountyLevelButton", "New bounty", [] { modes::BountySystem::Instance().GenerateNewBounty(); }},
        {"endBountyProgressButton", "Win 8 bounties", EndBountyProgress},
        {"killAllButton", "Kill all", KillAll},
        {"endButton", "End level", EndLevel},
        {"dieButton", "Die", [] { GlobalBinder::Instance().playerHealth.Set(0); }},
    };
}

// What a designer copies out, edits and pastes back.
std::vector<Action> Configurations()
{
    // Fetched once, while the page is built, and held by reference in the functions, so it must
    // outlive the buttons.
    auto& metro = modes::MetroSystem::Instance();
    return {
        {"metroFromClipboardButton", "Metro from clipboard", [&metro] { metro.FromClipboard(); }},
        {"metroToClipboardButton", "Metro to clipboard", [&metro] { metro.ConfigToClipboard(); }},
        {"metroLogButton", "Log metro", [&metro] { metro.LogConfigInConsole(); }},
        {"tournamentJsonButton", "Log tournament", modes::BaseDefenseTournamentManager::GenerateJson},
    };
}

ui::Button& AddHiddenButton(ui::Parent parent, std::string_view name, Vec2 corner)
{
    return ui::AddButton(parent, name).Place(corner, {0, 0}, {240, theme::Margin});
}

}  // namespace

void BuildDeveloperTools(Object& scene)
{
    ui::Canvas& canvas = ui::MakeCanvas(scene.AddChild("DeveloperTools"), layer::Developer);
    ui::Button& openPanelButton = AddHiddenButton(canvas, "openPanelButton", ui::Anchor::TopLeft);
    InGameDebugSwitch::Build(AddHiddenButton(canvas, "debugSwitchButton", ui::Anchor::TopRight), canvas);
    // Goes to the page's own Show, which counts taps, and not straight to the view.
    openPanelButton.onClick.Connect(PanelManager::Place<DeveloperPage>(canvas), &DeveloperPage::Show);
}

void DeveloperPage::Build(Object& root)
{
    auto& page = root.Add<DeveloperPage>();
    const theme::Screen popup = theme::Popup(root, "", theme::Tone::Premium);
    popup.title.SetText("Developer");
    theme::CloseButton(popup.header, "exitButton").onClick.Connect(page, [&page] { page.View().Hide(); });

    page.BuildProgress(popup.body);
    AddActions(popup.body, Cheats());
    AddActions(popup.body, Configurations());
    // Kept, unlike the other buttons, because its label changes with the state of the test.
    page.autoPlayButton =
        AddAction(popup.footer, {"autoPlayButton", "Start Test", [&page] { page.OnAutoPlayButtonClick(); }});
    theme::SetTone(*page.autoPlayButton, theme::Tone::Action);
}

void DeveloperPage::BuildProgress(ui::Parent body)
{
    ui::Rect& info = ui::AddRow(body, "info");
    infoChapterText = theme::Heading(info);
    infoLevelText = theme::Heading(info);
    ui::AddSpace(info, 2 * theme::Margin);
    // The word stands in a text of its own, so a change of wave rewrites the number alone.
    theme::Heading(info).SetText("Wave ");
    infoWaveText = theme::Heading(info);
    AddActions(body, Moves());
}

// Writes to the texts that BuildProgress creates, so it must run after Build has assigned them.
// Each handler is connected and then called once, which shows the current values before anything
// changes.
void DeveloperPage::OnCreated()
{
    Progress::Instance().currentMissionIndex.onChanged.Connect(*this, &DeveloperPage::CurrentLevelInfo);
    CurrentLevelInfo(Progress::Instance().currentMissionIndex);
    auto& wave = modes::BaseDefenseSystem::Instance().currentWaveIndex;
    wave.onChanged.Connect(*this, &DeveloperPage::CurrentWaveInfo);
    CurrentWaveInfo(wave);
}

void DeveloperPage::Show()
{
    constexpr int tapsToOpen = 10;
    if (++openClickCount < tapsToOpen)
        return;
    // Starting over means that the next opening takes ten taps again.
    openClickCount = 0;
    View().Show();
    sdk::PelkPlinth::Bridge().ValidateIntegration();
}

void DeveloperPage::CurrentLevelInfo(int mission)
{
    // Index 25 shows as C3 L2: 25 / 12 + 1 = 3 and 25 % 12 + 1 = 2.
    infoChapterText->SetText(fmt::format("C{}", mission / levelsPerChapter + 1));
    infoLevelText->SetText(fmt::format(" L{}", mission % levelsPerChapter + 1));
}

void DeveloperPage::CurrentWaveInfo(int waveIndex)
{
    // The long long keeps the addition from overflowing when the index is the largest int, which
    // has no guard on the way up.
    infoWaveText->SetText(std::to_string(waveIndex + 1LL));
}

void DeveloperPage::OnAutoPlayButtonClick()
{
    AutoTestSystem& test = AutoTestSystem::Instance();
    // Asked first, so that a running test can be stopped in the middle of a level; being in a
    // level only prevents a start.
    if (test.IsRunning())
        test.StopTest();
    else if (GlobalBinder::Instance().isPlaying)
        LineInfo::Show("AutoPlay only starts on main menu page!");
    else
        test.StartTest();
    // Reads the state again instead of assuming success: StartTest refuses before the game is
    // ready, and the label then stays "Start Test".
    theme::LabelOf(*autoPlayButton).SetText(test.IsRunning() ? "Stop Test" : "Start Test");
}

}  // namespace varnock::core
