/*
 * Builds the small tag that repeated taps on a hidden button bring up, and the console that the
 * tag opens. Build wires them once: the hidden button activates the tag, whose jump button counts
 * taps of its own before it asks DataManager for the next chapter, and whose other button shows
 * the console. In the console each line ties a text field to a shared integer and a button to an
 * action, so a number is typed first and the action then reads it from that integer.
 */
#include "core/devtools/DebugCanvas.h"

#include "combat/flow/ChapterManager.h"
#include "combat/flow/GameManager.h"
#include "core/save/DataManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "core/ui/PanelManager.h"
#include "menus/home/MainMenuPage.h"
#include "meta/race/TimeRace.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/tournament/BaseDefenseTournament.h"
#include "theme/Theme.h"

namespace varnock::core {
namespace {

// From a level, or from what follows it, to the menu, which then offers the mission of the new index. A level that is
// still being played is left as its pause screen leaves it, so that nothing of it stays on in the menu; a menu that is
// shown already offers the new mission at once.
void LoadLevel()
{
    if (GlobalBinder::Instance().isPlaying)
        combat::GameManager::Instance()->BackToMenu(false);
    else if (PanelManager::IsLoaded<menus::MainMenuPage>())
        PanelManager::Get<menus::MainMenuPage>()->UpdateView();
    else
        combat::ChapterManager::Instance().BackToMenu();
}

void Raise(const Stored::Value<int>& counter, int amount)
{
    // The sum is formed in double, so two large ints cannot overflow before the result is made an
    // int again: 2,000,000,000 + 2,000,000,000 is exact here.
    counter.Set(Truncate(static_cast<double>(counter.Get()) + amount));
}

}  // namespace

void InGameDebugSwitch::Build(ui::Button& button, ui::Parent canvasParent)
{
    auto& tag = theme::Pill(canvasParent, "DebugCanvas", theme::TouchSize).Place(ui::Anchor::Left, {theme::Gap, -400});
    auto& group = ui::AddButton(tag, "jumpButton").Width(240);
    group.GetObject().Add<JumpToNextChapter>();
    theme::Label(group).GetObject().Add<ABGroupInfo>();
    auto& console = PanelManager::Place<PelkConsoleManager>(canvasParent);
    theme::SymbolButton(tag, "consoleButton", "code").onClick.Connect(console, [&console] { console.View().Show(); });
    tag.GetObject().SetActive(false);

    // The counter sits on the button and not on the tag, which stays inactive until the taps are
    // complete.
    auto& debugSwitch = button.GetObject().Add<InGameDebugSwitch>();
    debugSwitch.canvas = tag.GetObject();
    button.onClick.Connect(debugSwitch, &InGameDebugSwitch::ButtonClick);
}

void InGameDebugSwitch::ButtonClick()
{
    constexpr int tapsToShow = 12;
    if (++counter >= tapsToShow)
        canvas->SetActive(true);
}

void JumpToNextChapter::OnCreated()
{
    GetObject().Get<ui::Button>()->onClick.Connect(*this, &JumpToNextChapter::OnButtonClick);
}

void JumpToNextChapter::OnButtonClick()
{
    constexpr int tapsToJump = 5;
    if (++counter < tapsToJump)
        return;
    counter = 0;
    DataManager::Instance().JumpToNextChapter();
}

void ABGroupInfo::OnCreated()
{
    abGroup.onChanged.Connect(*this, &ABGroupInfo::OnABGroupChanged);
    // The connection covers later changes, so the handler is called once by hand to show the group
    // that is already set.
    OnABGroupChanged(abGroup);
}

void ABGroupInfo::OnABGroupChanged(int group)
{
    GetObject().Get<ui::Text>()->SetText(group == 0 ? "CONTROL" : group == 1 ? "A" : "B");
}

void PelkConsoleManager::Build(Object& root)
{
    auto& console = root.Add<PelkConsoleManager>();
    const theme::Screen popup = theme::Popup(root, "", theme::Tone::Premium);
    popup.title.SetText("Console");
    theme::CloseButton(popup.header, "exitButton").onClick.Connect(console, [&console] { console.View().Hide(); });

    // This line edits the mission index itself, so a typed number counts before the button is
    // pressed, which only leads to the menu. The lines below edit amounts of the console's own,
    // which reach the game on a press.
    console.AddLine(popup.body, "LevelIndex", Progress::Instance().currentMissionIndex, "LoadLevel", LoadLevel);
    console.AddLine(popup.body, "HeadshotChallenge", console.cachedHeadshots, "TriggerHeadshots", [&console] {
        int& cached = meta::TimeRace::Instance().cachedPlayerHeadshots;
        cached = Truncate(double(cached) + console.cachedHeadshots);
    });
    console.AddLine(popup.body, "BaseDefenseTournamentPoints", console.cachedPoints, "TriggerBaseDefensePoints",
                    [&console] { Raise(modes::BaseDefenseTournament::CachedPoints, console.cachedPoints); });
    // The wave is set, not added to: 3 makes the index 3, which the developer page shows as wave
    // 4.
    console.AddLine(popup.body, "BaseDefenseWave", console.baseDefenseWave, "TriggerBaseDefenseWaveChange",
                    [&console] { modes::BaseDefenseSystem::Instance().currentWaveIndex.Set(console.baseDefenseWave); });
}

void PelkConsoleManager::AddLine(ui::Parent body, std::string_view name, SharedVariable<int>& value,
                                 std::string_view actionName, std::function<void()> action)
{
    theme::Caption(body).SetText(std::string(name));
    ui::Rect& line = ui::AddRow(body, "line", {.spacing = theme::Gap});
    ui::TextInput& field = theme::TextField(line, name).Width(260);
    const auto show = [&field, &value] { field.SetText(std::to_string(value.Get())); };
    // Fills the field at each opening, as the value may have changed elsewhere since.
    View().onShow.Connect(field, show);
    field.onEndEdit.Connect(field, [&value, show](const std::string& text) {
        // No counter or index here has a meaning below 0.
        value.Set(std::max(0, ParseInt(text).value_or(value)));
        // Puts the stored number back over the typed text: "-5" turns into 0, and text that does
        // not parse gives way to the old value.
        show();
    });

    ui::Button& button = theme::SmallButton(line, actionName).Flex();
    theme::LabelOf(button).SetText(std::string(actionName));
    button.onClick.Connect(button, std::move(action));
}

}  // namespace varnock::core
