/*
 * Shows the team of three and the progress in the stage, and lets the player change agents and
 * weapons before starting. Build makes the widgets once, and UpdateViews fills them from the
 * shared state of BaseDefenseSystem and Loadout when the page opens and after each change. A
 * change runs as a routine: it opens another page as a popup, waits until that is hidden, settles
 * the exchange, saves, and ends in UpdateViews. The agent views store no agent or weapons; they
 * get callbacks bound to the place that they show.
 */
#include "modes/defense/BaseDefensePage.h"

#include "combat/flow/ChapterManager.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "engine/ui/Motion.h"
#include "menus/loadout/AgentPage.h"
#include "menus/loadout/WeaponStorePage.h"
#include "menus/previews/RenderTextureView.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/tournament/BaseDefenseTournamentManager.h"
#include "modes/tournament/TournamentViews.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using core::PanelManager;
using ui::Anchor;

constexpr Vec2 previewSize{560, 840};  // wider than its place: the figure fills only the middle
// Seconds before the hint appears at an empty place.
constexpr float hintDelay = 3;
constexpr float hintRise = 100;

}  // namespace

// A card holds two layers, vacant and taken, and Init shows one of them. Only a support place gets
// a kick button, so kickAgentButton is null on the player's own card and is tested before use.
BaseDefenseAgentView& BaseDefenseAgentView::Create(ui::Parent row, std::string_view name, bool isSupport)
{
    auto& card = isSupport ? theme::Well(row, name) : theme::Card(row, name);
    auto& view = card.Flex().GetObject().Add<BaseDefenseAgentView>();
    theme::Caption(card, isSupport ? "defense_support" : "defense_leader").Wrap(false).Top(90, {16, 8});

    auto& vacant = ui::AddRect(card, "vacant");
    view.vacant = vacant.GetObject();
    ui::AddImage(vacant, "agentSilhouette", "defense/silhouette", theme::color::Raised).Fill({40, 190, 40, 260});
    view.inviteButton = theme::SmallButton(vacant, "inviteButton", "defense_invite", theme::Tone::Gems);
    view.inviteButton->Bottom(theme::SmallButtonHeight, 24);

    auto& taken = ui::AddRect(card, "taken");
    view.taken = taken.GetObject();
    theme::Glow(taken, 520, isSupport ? theme::color::Gems : theme::color::Action);
    view.renderTextureView = menus::RenderTextureView::Create(taken, "renderTextureView");
    view.renderTextureView->Place(Anchor::Center, {0, 50}, previewSize);
    view.nameText = theme::Label(taken).Bottom(80, {16, 170});
    auto& buttons = ui::AddRow(taken, "buttons", {.spacing = 24}).Bottom(theme::TouchSize, 24);
    view.changeAgentButton = theme::SymbolButton(buttons, "changeAgentButton", "person", theme::Tone::Gems);
    view.changeWeaponButton = theme::SymbolButton(buttons, "changeWeaponButton", "gps_fixed", theme::Tone::Gems);
    if (isSupport)
        view.kickAgentButton = theme::SymbolButton(taken, "kickAgentButton", "close", theme::Tone::Danger, 130)
                                   .Place(Anchor::TopRight, {24, 44});

    // The buttons are connected once and look up the callback at the click, so that Init can
    // replace the callbacks without connecting again. The invitation and the change button lead to
    // the same one.
    BaseDefenseAgentView* self = &view;
    view.inviteButton->onClick.Connect(view, [self] { Call(self->onShowAgentPage); });
    view.changeAgentButton->onClick.Connect(view, [self] { Call(self->onShowAgentPage); });
    view.changeWeaponButton->onClick.Connect(view, [self] { Call(self->onShowWeaponPage); });
    if (view.kickAgentButton)
        view.kickAgentButton->onClick.Connect(view, [self] { Call(self->onKickAgent); });
    return view;
}

// An empty function is skipped, as calling it would throw.
void BaseDefenseAgentView::Call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

// A taken place needs two weapons and a valid agent index, or at() throws. For a vacant place the
// method returns early and leaves the preview as it was, so the caller hides the previews first.
void BaseDefenseAgentView::Init(int agentIndex, const std::vector<int>& weapons, std::function<void()> showAgentPage,
                                std::function<void()> showWeaponPage, std::function<void()> kickAgent)
{
    // Stored before the early return, since the invite button of a vacant place needs
    // onShowAgentPage too.
    onShowAgentPage = std::move(showAgentPage);
    onShowWeaponPage = std::move(showWeaponPage);
    onKickAgent = std::move(kickAgent);
    const bool isTaken = agentIndex != BaseDefenseSaveData::NoAgent;
    taken->SetActive(isTaken);
    vacant->SetActive(!isTaken);
    if (!isTaken)
        return;
    changeAgentButton->GetObject().SetActive(static_cast<bool>(onShowAgentPage));
    changeWeaponButton->GetObject().SetActive(static_cast<bool>(onShowWeaponPage));
    if (kickAgentButton)
        kickAgentButton->GetObject().SetActive(static_cast<bool>(onKickAgent));

    using enum menus::PresentationEquipment;
    const combat::AgentModel& agent = combat::AgentSystem::Instance().agentModels.at(agentIndex);
    // The pistol goes in the hand and the other weapon on the back, unless the agent's equipment
    // is Sniper; then the two change places.
    menus::PresentedWeapon hand{weapons.at(0), Pistol}, back{weapons.at(1), Sniper};
    if (agent.equipment == Sniper)
        std::swap(hand, back);
    nameText->SetText(agent.name);
    renderTextureView->ShowAgent(agentIndex, combat::SkinSystem::Instance().GetSkinName(agent.name), hand, back);
}

void BaseDefenseAgentView::Hide()
{
    renderTextureView->Hide();
}

void BaseDefensePage::Build(Object& root)
{
    auto& self = root.Add<BaseDefensePage>();
    const theme::Screen page = theme::Page(root, "base_defense");
    self.backButton = theme::SymbolButton(page.header, "backButton", "arrow_back").Place(Anchor::Left);
    self.BuildBanner(page.body);
    self.leaderboardButton = UI_BaseDefenseTournament_Button::Create(page.body);

    // The row is filled from left to right, so the player's agent stands between the two supports.
    auto& team = ui::AddRow(page.body, "team", {.spacing = 24, .padding = {0, theme::Gap, 0, 0}}).Flex();
    self.leftAgentView = BaseDefenseAgentView::Create(team, "leftAgentView", true);
    self.mainAgentView = BaseDefenseAgentView::Create(team, "mainAgentView", false);
    self.rightAgentView = BaseDefenseAgentView::Create(team, "rightAgentView", true);

    // The hint starts at the root, and RestartHint moves it to the invite button of an empty
    // place. It does not block, so that it does not keep touches from that button.
    self.suggestPopup = ui::AddGroup(root, "suggestPopup").Place(Anchor::Top, {0, 0}, {380, 72});
    self.suggestPopup->blocking = false;
    theme::Tag(self.suggestPopup, "defense_suggest", theme::Tone::Confirm);

    self.playButton = theme::Button(page.footer, "playButton", "play").Margin({240, theme::Gap});
    theme::SetIcon(*self.playButton, "symbol:play_arrow");
    ui::AddShine(self.playButton);
}

void BaseDefensePage::BuildBanner(ui::Parent parent)
{
    auto& card = ui::AddMask(parent, "banner", theme::Corner).Height(620);
    ui::AddImage(card, "picture", "defense/outpost").Fitted(ui::Image::Fit::Cover).Fill();
    auto& strip = theme::Pill(card, "strip").Bottom(150).Row({.padding = {48, 0}});
    strip.radius = 0;
    mapNumber = theme::Heading(strip).Align(Anchor::Left).Flex();
    waveNumber = theme::Heading(strip).Colored(theme::color::Action);
}

void BaseDefensePage::OnCreated()
{
    backButton->onClick.Connect(*this, [this] {
        PanelManager::Get<core::NavigationBarView>()->Show(core::NavigationBarView::Tab::Mission);
        Hide();
    });
    playButton->onClick.Connect(*this, &BaseDefensePage::Play);
}

// Does nothing while the page is open, so that the tournament is not set up twice for one opening.
// The tournament gets its button before Init and the calls that follow.
void BaseDefensePage::Show()
{
    if (View().Visible())
        return;
    View().Show();
    UpdateViews();
    BaseDefenseTournamentManager& tournament = *BaseDefenseTournamentManager::Instance();
    tournament.leaderboardButton = leaderboardButton;
    tournament.Init();
    tournament.OnMainMenuLoaded();
    tournament.OnBaseDefenseOpened();
}

void BaseDefensePage::Hide()
{
    if (!View().Visible())
        return;
    View().Hide();
    View().SetInteractable(false);
    HidePreviews();
}

void BaseDefensePage::HidePreviews()
{
    for (const auto& view : {mainAgentView, leftAgentView, rightAgentView})
        view->Hide();
}

// Settles and saves the team before reading it, so that the views show what was stored. A kick or
// a change ends here, and so needs no save of its own for the support places.
void BaseDefensePage::UpdateViews()
{
    auto& system = BaseDefenseSystem::Instance();
    auto& loadout = core::Loadout::Instance();
    system.SettleTeam();
    system.Save(true);
    RestartHint();
    HidePreviews();
    // The player's own place lives in Loadout and not in the system. It bans nobody and has no
    // callback for a kick.
    mainAgentView->Init(
        loadout.currentAgentIndex, loadout.carriedWeaponIndexList.Items(),
        [this, &loadout] { StartChange(ChangeAgent(&loadout.currentAgentIndex, {})); },
        [this, &loadout] { StartChange(ChangeWeapons(&loadout.carriedWeaponIndexList)); }, nullptr);
    // The callbacks outlive this loop, so each takes a copy of the pointer slot, which points into
    // the system's single instance.
    for (const auto& [view, slot] : {std::pair{rightAgentView, &system.right}, {leftAgentView, &system.left}})
        view->Init(
            slot->agentIndex, slot->weaponList.Items(),
            [this, slot, &loadout] {
                // An empty place may not be given the player's own agent; a taken one swaps with the player.
                std::vector<int> banned;
                if (slot->IsEmpty())
                    banned.push_back(loadout.currentAgentIndex);
                StartChange(ChangeAgent(&slot->agentIndex, std::move(banned)));
            },
            [this, slot] { StartChange(ChangeWeapons(&slot->weaponList)); },
            [this, slot] {
                // Only the agent is reset here, not the weapon list. UpdateViews then saves the
                // team and fills the place anew.
                slot->agentIndex.Reset();
                UpdateViews();
            });

    const int waves = system.CurrentChapterWaveCount();
    mapNumber->SetText(fmt::format("{} {}", Translate("stage"), system.baseDefenseCompletedChapter + 1));
    // The index equals the number of waves once the last is closed, so it is capped. Of 10 waves,
    // index 0 reads 1-10, and both 9 and 10 read 10-10.
    waveNumber->SetText(
        fmt::format("{} {}-{}", Translate("wave"), std::min<int>(system.currentWaveIndex, waves - 1) + 1, waves));
}

// Tweens run on both the group and its object, so both are cleared, or an endless pulse would go
// on at the new place. Alpha and scale are put back because a tween that is cut short leaves them
// somewhere in between.
void BaseDefensePage::RestartHint()
{
    Object& hint = suggestPopup->GetObject();
    tween::KillAll(*suggestPopup);
    tween::KillAll(hint);
    suggestPopup->alpha = 0;
    hint.SetLocalScale(1);

    const auto& system = BaseDefenseSystem::Instance();
    // With both places taken, the hint stays at alpha 0.
    if (!system.right.IsEmpty() && !system.left.IsEmpty())
        return;
    // The right place goes first when both are empty.
    hint.SetParent((system.right.IsEmpty() ? rightAgentView : leftAgentView)->inviteButton->GetObject());
    // After 3 seconds the hint fades in and rises by 100 at the same time, in 0.2 seconds, and
    // then swells between 1 and 1.1 without end. The rise starts from offset 0, wherever the last
    // one had got to.
    tween::Sequence(*suggestPopup)
        .AppendDelay(hintDelay)
        .Append(tween::Fade(*suggestPopup, 1, 0.2f))
        .Join(tween::Slide(suggestPopup->Offset({0, 0}).GetRect(), {0, hintRise}, 0.2f))
        .AppendCall([&hint] { tween::Scale(hint, 1.1f, 0.5f).Loops(Tween::Forever, Tween::Loop::Yoyo); });
}

// Only one change may be under way: two routines waiting at once would each settle an exchange
// with old values of their own.
void BaseDefensePage::StartChange(Routine routine)
{
    change.Stop();
    change = Start(std::move(routine));
}

// The routine waits for the player, so slot must outlive it. The slots passed in belong to the
// system and the loadout, not to this page.
Routine BaseDefensePage::ChangeAgent(SharedVariable<int>* slot, std::vector<int> bannedAgents)
{
    HidePreviews();
    // Read before the page opens, as the choice is written to the slot. With 3 here and 5 in
    // another place, choosing 5 would leave 5 in both; SwapAgent needs the old 3 to give to the
    // other place.
    const int previous = slot->Get();
    const Ref<menus::AgentPage> page = PanelManager::Get<menus::AgentPage>();
    // The page is only borrowed as a popup, and gets its old place among its siblings back
    // afterwards.
    const int place = page->GetObject().SiblingIndex();
    page->ShowAsPopup(*slot, std::move(bannedAgents));
    co_await core::UntilHidden(page->View());
    BaseDefenseSystem::Instance().SwapAgent(*slot, previous);
    core::DataManager::Instance().SaveAgentData(true);  // the swap may have changed the player's own agent
    // The page may have been destroyed during the wait.
    if (page)
        page->GetObject().SetSiblingIndex(place);
    UpdateViews();
}

// Takes the same course as ChangeAgent, but exchanges a whole list and bans nothing.
Routine BaseDefensePage::ChangeWeapons(SharedList<int>* weapons)
{
    HidePreviews();
    // A copy and not a reference, since the list may change while the page is open.
    const std::vector<int> previous = weapons->Items();
    const Ref<menus::WeaponStorePage> page = PanelManager::Get<menus::WeaponStorePage>();
    const int place = page->GetObject().SiblingIndex();
    page->ShowAsPopup(*weapons);
    co_await core::UntilHidden(page->View());
    BaseDefenseSystem::Instance().SwapWeapons(*weapons, previous);
    core::DataManager::Instance().SaveWeaponData(true);  // likewise the player's own weapons
    if (page)
        page->GetObject().SetSiblingIndex(place);
    UpdateViews();
}

// The loading panel goes up first, so that it is there before the bar and the page go away.
void BaseDefensePage::Play()
{
    core::SoundManager::PlaySoundEffect("ui_click");
    PanelManager::Get<core::LoadingPanel>()->Show();
    PanelManager::Get<core::NavigationBarView>()->Hide();
    combat::ChapterManager::Instance().PlayBaseDefenseLevel();
    Hide();
}

}  // namespace varnock::modes
