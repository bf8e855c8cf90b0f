/*
 * Shows the dioramas through a camera of their own, lets the player hold a button to build, and
 * plays what follows when a level or diorama is finished. Pressing and releasing only set
 * autoBuild; the loop in Show does the building, handing points to the manager through Fill and
 * waiting in CompleteLevel for the celebration and coins. The provider's signal refreshes the
 * button and ends the press when the points run out. Initialize has to connect that signal before
 * the screen is used. The menu's shortcut to the screen is here too.
 */
#include "meta/diorama/UIDioramaPanel.h"

#include "core/save/Stored.h"
#include "core/state/Settings.h"
#include "core/ui/PointerView.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "meta/runtime/MetaServices.h"
#include "meta/widgets/ProgressChest.h"
#include "sdk/utility/PelkPool.h"
#include "theme/Theme.h"

namespace varnock::meta {

namespace {

using ui::Anchor;

constexpr core::Stored::Value<bool> OpenedOnce{"Diorama_OpenedOnce"};

constexpr float buildPointsFillDuration = 5;   // seconds for a whole level, whatever it costs
constexpr float maxBuildPointsParticles = 50;  // each second
constexpr float sendBuildPointsDuration = 0.5f;
constexpr float sendBuildPointsSideOffset = 50;
constexpr Vec2 sendBuildPointsParticleSize{80, 80};
constexpr float delayBeforeAutoClose = 1;
constexpr float fadeSeconds = 0.25f;
constexpr int chestCount = 3;

// The studio lies out of every other camera's reach, on a layer of its own.
constexpr Vec3 studioPosition{0, -2000, 0};
constexpr int studioLayer = 20;
constexpr Vec2 stageSize{1440, 1600};
// The camera renders 1008 by 1120 pixels, about half of the stage's area, and the stage stretches
// them. OnStage has to convert between the two sizes.
constexpr Vec2 pictureSize = stageSize * 0.7f;

void BuildFlyingPoint(Object& root)
{
    root.Add<ui::Image>().SetSprite(IBuildPointsProvider::Icon).Place(Anchor::Center).Size(sendBuildPointsParticleSize);
}

}  // namespace

UIDioramaPanel& UIDioramaPanel::Create(ui::Parent parent, DioramaManager& manager)
{
    auto& root = ui::AddGroup(parent, "UIDioramaPanel");
    auto& panel = root.GetObject().Add<UIDioramaPanel>();
    panel.manager = manager;
    panel.screen = root;
    panel.fillingSFX = root.GetObject().Add<audio::AudioSource>();

    const theme::Screen page = theme::Page(root, "diorama_title");
    // Looked up before the bar, stage and buttons are added, so that no box of theirs can be found
    // instead.
    panel.background = root.GetObject().GetInChildren<ui::Box>();
    panel.title = page.title;
    panel.BuildProgressBar(page.body);
    panel.BuildStage(page.body);
    panel.BuildButtons(page.body, page.header);
    return panel;
}

void UIDioramaPanel::BuildProgressBar(ui::Parent body)
{
    auto& slot = ui::AddRect(body, "progress").Height(210).Margin({theme::Margin, 0, 2 * theme::Margin, 0});
    const theme::Bar bar = theme::ProgressBar(slot, theme::Tone::Action);
    buildProgressBar = bar.fill;
    constexpr std::array<const char*, chestCount> kinds{"wood", "silver", "gold"};
    for (const char* kind : kinds) {
        const auto& chest = chests.emplace_back(ProgressChest::Create(slot, kind, 200));
        // The list has already grown, so the chests stand at 1/3, 2/3 and the end of the bar, the
        // same shares at which RefreshChests opens them.
        chest->CenterOn({static_cast<float>(chests.size()) / chestCount, 0.55f});
    }
}

void UIDioramaPanel::BuildStage(ui::Parent body)
{
    Object& studio = GetObject().AddChild("studio").SetLocalPosition(studioPosition);
    studio.layer = studioLayer;
    table = studio.AddChild("table").SetLocalRotation(Euler(0, 180, 0));
    constexpr Vec3 eye{0, 15, -26}, focus{0, 2.3f, 0};
    Object& tripod = studio.AddChild("camera").SetLocalPosition(eye).SetLocalRotation(LookRotation(focus - eye));
    dioramaCamera = tripod.Add<camera::Camera>(pictureSize);
    dioramaCamera->lens = {.fieldOfView = 31, .nearPlane = 15, .farPlane = 50};
    // Limits this camera to the studio's layer, so it draws nothing of the other scenes.
    dioramaCamera->cullingMask = 1u << studioLayer;
    dioramaCamera->lighting->sun.shadowDistance = 42;

    auto& room = ui::AddRect(body, "room").Flex();
    theme::Glow(room, 2000, White.WithAlpha(0.5f));
    stage = ui::AddImage(room, "stage", "").SetPicture(*dioramaCamera->GetPicture()).GetRect();
    stage->Place(Anchor::Center, {0, 0}, stageSize);
    auto& label = theme::Pill(stage, "levelLabel", 110).Place(Anchor::Center);
    levelLabel = label.GetRect();
    theme::Picture(label, IBuildPointsProvider::Icon, 80);
    levelText = theme::Heading(label);

    auto& note = theme::Pill(stage, "lockNote", 150).Place(Anchor::Center);
    lockNote = note.GetObject();
    theme::Symbol(note, "lock", 90);
    theme::Label(note, "diorama_locked");
}

void UIDioramaPanel::BuildButtons(ui::Parent body, ui::Parent header)
{
    constexpr float buildButtonHeight = 260;
    closeButton = theme::CloseButton(header, "closeButton");
    auto& footer = ui::AddRect(body, "buttons").Height(420);
    nextButton = theme::Button(footer, "nextButton", "continue").Place(Anchor::Center).Width(860);
    for (const auto& button : {closeButton, nextButton})
        button->onClick.Connect(*this, [this] { isOpen = false; });

    previousDioramaButton =
        theme::SymbolButton(footer, "previousDioramaButton", "chevron_left", theme::Tone::Action, 190);
    previousDioramaButton->Place(Anchor::Left).onClick.Connect(*this, [this] { Browse(-1); });
    nextDioramaButton = theme::SymbolButton(footer, "nextDioramaButton", "chevron_right", theme::Tone::Action, 190);
    nextDioramaButton->Place(Anchor::Right).onClick.Connect(*this, [this] { Browse(1); });
    menuHint = theme::Sentence(footer, "diorama_hint").Fill({240, 0}).GetObject();

    buildButton = ui::AddGroup(footer, "buildButton").Place(Anchor::Center, {0, 0}, {960, buildButtonHeight});
    theme::ButtonFace(buildButton, theme::Tone::Action, {}, theme::ButtonHeight).SetKey("diorama_hold");
    auto& wallet = theme::Pill(buildButton, "wallet", 120).CenterOn(Anchor::Top, {0, 30});
    theme::Picture(wallet, IBuildPointsProvider::Icon, 90);
    buildButtonBuildPointsAmountText = theme::Heading(wallet);
    buildButtonPointer = core::AddHand(buildButton).CenterOn({0.92f, 0.25f}).GetObject();
    theme::KeepPulsing(*buildButtonPointer, 0.15f);

    auto& trigger = buildButton->GetObject().Add<ui::PointerTrigger>();
    trigger.onDown.Connect(*this, &UIDioramaPanel::OnPressingBuildButton);
    trigger.onUp.Connect(*this, &UIDioramaPanel::OnReleasingBuildButton);
    trigger.GetObject().Add<UIMetaPackageAnalyticsInteractedPointerDownListener>(Package::Diorama.Id);
}

void UIDioramaPanel::Initialize()
{
    manager->buildPoints->BuildPointsChanged.Connect(*this, [this](int points) {
        // Stops dust, sound and building even if the finger is still down, so new points need a
        // new press.
        if (points == 0)
            OnReleasingBuildButton();
        RefreshBuildButton();
    });
}

Routine UIDioramaPanel::Show(DioramaOpenTypes openType)
{
    currentOpenType = openType;
    // The open type and the index must be set before Refresh, which chooses the diorama and the
    // buttons by them.
    currentDioramaIndex = IndexOf(manager->Dioramas(), Ref<Diorama>(manager->CurrentDiorama()));
    Refresh();
    buildButtonPointer->SetActive(manager->HasNeverBuilt());
    screen->alpha = 0;
    screen->blocking = true;
    tween::Fade(*screen, 1, fadeSeconds).RealTime();
    screen->interactable = isOpen = true;
    // Pays coins still owed from an earlier run before any further level can be built.
    co_await manager->GiveDioramaLevelReward();

    const bool closesItself = manager->Mode() == DioramaMode::ProgressOnOpen;
    for (; isOpen; co_await NextFrame()) {
        if (CanAutoFill()) {
            // Kept from before Fill, because once this level is complete CurrentLevel returns the
            // next one.
            const Ref<DioramaLevel> level = Displayed().CurrentLevel();
            Fill(*level);
            if (level->IsCompleted())
                co_await CompleteLevel(level);
        }
        // The player can leave only when the icons in flight have landed.
        nextButton->interactable = buildPointsCurrentlySent == 0;
        // Where each opening grants one step, the screen closes once its points are spent and the
        // last icon has arrived.
        if (closesItself && manager->buildPoints->BuildPoints() == 0 && buildPointsCurrentlySent == 0)
            break;
    }
    screen->interactable = false;
    // Leaves the finished step in view for a moment, with input already off.
    if (closesItself)
        co_await Seconds(delayBeforeAutoClose);
}

Tween UIDioramaPanel::FadeOut()
{
    screen->blocking = false;  // what lies below takes the touches while this fades
    return tween::Fade(*screen, 0, fadeSeconds).RealTime();
}

void UIDioramaPanel::Browse(int step)
{
    // At either end the index stays put instead of wrapping round.
    currentDioramaIndex = std::clamp(currentDioramaIndex + step, 0, Count(manager->Dioramas()) - 1);
    Refresh();
}

void UIDioramaPanel::Refresh()
{
    for (const auto& diorama : manager->Dioramas())
        diorama->GetObject().SetActive(diorama.Get() == &Displayed());
    title->SetKey(Displayed().File().title);
    background->color = Displayed().File().background;
    RefreshBuildButton();
    RefreshChests();

    const bool browses = currentOpenType == DioramaOpenTypes::Menu;
    previousDioramaButton->GetObject().SetActive(browses && currentDioramaIndex > 0);
    nextDioramaButton->GetObject().SetActive(browses && currentDioramaIndex < Count(manager->Dioramas()) - 1);
    closeButton->GetObject().SetActive(browses);
    menuHint->SetActive(browses && !manager->IsComplete());
    lockNote->SetActive(browses && Displayed().IsLocked());
}

void UIDioramaPanel::RefreshBuildButton()
{
    const int points = manager->buildPoints->BuildPoints();
    const bool builds = currentOpenType == DioramaOpenTypes::EndLevel;
    // The continue button belongs to the free mode, as the other one closes by itself. At the end
    // of a level exactly one of the two footer buttons is shown.
    const bool isDone = manager->Mode() == DioramaMode::Free && (points == 0 || manager->IsComplete());
    // A build button that is visible but has nothing to build stays grey and ignores presses.
    buildButton->interactable = points > 0 && !Displayed().IsLocked() && !Displayed().IsCompleted();
    buildButton->grey = buildButton->interactable ? 0 : 1;
    buildButtonBuildPointsAmountText->SetText(fmt::format("x{}", points));
    nextButton->GetObject().SetActive(builds && isDone);
    buildButton->GetObject().SetActive(builds && !isDone);
    buildProgressBar->fillAmount = Displayed().Progress();
}

void UIDioramaPanel::RefreshChests()
{
    // Chest i opens at a share of (i + 1) / 3 of the whole diorama, so a progress of 0.7 opens the
    // first two.
    for (int i = 0; i < chestCount; ++i)
        chests[i]->SetOpen(Displayed().Progress() >= static_cast<float>(i + 1) / chestCount);
}

void UIDioramaPanel::OnLateUpdate()
{
    // The label follows the level being built, and is hidden when the diorama is locked or
    // complete.
    const Ref<DioramaLevel> level = Displayed().IsLocked() ? nullptr : Displayed().CurrentLevel();
    levelLabel->GetObject().SetActive(static_cast<bool>(level));
    if (!level)
        return;
    levelLabel->position = OnStage(level->BuildPointsPopupPosition()) + Vec2(0, 90);
    const float percent = static_cast<float>(level->BuildPoints()) * 100 / static_cast<float>(level->buildCost);
    levelText->SetText(fmt::format("{}%", RoundToInt(percent)));
}

Vec2 UIDioramaPanel::OnStage(Vec3 worldPoint) const
{
    // Turns a point of the picture into an offset from the stage's centre: (504, 560) becomes (0,
    // 0), and (1008, 1120) becomes (720, 800).
    return (Vec2(dioramaCamera->WorldToScreen(worldPoint)) / pictureSize - 0.5f) * stageSize;
}

bool UIDioramaPanel::CanAutoFill() const
{
    return autoBuild && manager->buildPoints->BuildPoints() > 0 && !manager->CurrentDiorama().IsCompleted();
}

void UIDioramaPanel::OnPressingBuildButton()
{
    // The pointer trigger is separate from the button's state, so that state is tested here.
    if (!buildButton->interactable)
        return;
    autoBuild = true;
    buildButton->GetObject().SetLocalScale(0.95f);
    buildButtonPointer->SetActive(false);
    // Building goes on in silence when sound is off or the clip is absent.
    if (const auto clips = audio::LoadClips("diorama_build"); core::Settings::Instance().isSoundOn && !clips.empty()) {
        fillingSFX->SetClip(clips.front());
        fillingSFX->Play();
    }
    if (CanAutoFill())
        Displayed().CurrentLevel()->SetFilling(true);
    MetaServices::PackageAnalyticsTriggered(Package::Diorama.Id);
    MetaServices::PackageAnalyticsSuggested(Package::Diorama.Id, false);
}

void UIDioramaPanel::OnReleasingBuildButton()
{
    autoBuild = false;
    buildButton->GetObject().SetLocalScale(1);
    fillingSFX->Stop();
    // Goes through all levels, because after a completion the current level is already the next
    // one and the finished one would keep its dust.
    for (const auto& level : Displayed().Levels())
        level->SetFilling(false);
}

void UIDioramaPanel::Fill(DioramaLevel& level)
{
    // Fractions are carried from frame to frame so that the speed does not depend on the frame
    // rate. A cost of 300 gives 60 points a second, or 1.2 in a frame of 0.02 seconds: 1 is spent
    // and 0.2 stays.
    pointsToAdd += static_cast<float>(level.buildCost) / buildPointsFillDuration * Time::Delta();
    pointsToSend += maxBuildPointsParticles * Time::Delta();
    if (pointsToAdd >= 1) {
        const int points = RoundToInt(pointsToAdd);
        // Takes off only what was used, since AddBuildPoints returns the rest. Rounding 1.6 up to
        // 2 leaves -0.4, which the next frames make up.
        pointsToAdd += static_cast<float>(manager->AddBuildPoints(points) - points);
    }
    // The icons are decoration and carry no points, so their number follows time alone and the
    // fraction is dropped. At 60 frames a second the counter reaches about 1.67 in the second
    // frame and sends 2.
    if (pointsToSend >= 1)
        for (int left = RoundToInt(std::exchange(pointsToSend, 0.f)); left > 0; --left)
            Start(SendBuildPointToDestination(level.BuildPointsDestination()));
}

// Nothing can be touched meanwhile, so the player can neither leave before the coins nor build past them.
Routine UIDioramaPanel::CompleteLevel(Ref<DioramaLevel> level)
{
    // Ends the press, so the next level starts only when the player presses again.
    OnReleasingBuildButton();
    screen->interactable = false;
    // Without this, the remainder gathered for this level would spill into the next.
    pointsToAdd = pointsToSend = 0;
    level->Celebrate();
    RefreshChests();
    // Chests are matched to levels by index here, so a level beyond the third has none to open.
    if (const int index = IndexOf(Displayed().Levels(), level); HasIndex(chests, index))
        chests[index]->Open();
    co_await Seconds(1);
    // Waits until the suitcase is closed, so this debt is settled before another level can replace
    // it.
    co_await manager->GiveDioramaLevelReward();
    if (Displayed().IsCompleted())
        co_await CompleteDiorama();
    screen->interactable = true;
}

Routine UIDioramaPanel::CompleteDiorama()
{
    manager->OnDioramaCompleted(Displayed());
    Refresh();
    co_await Displayed().PlayCompletedEffects(1);
    if (manager->HasMoreDioramas()) {
        // The next diorama is displayed while it is still locked, so that the unlocking can be
        // seen. The manager's current one is still the finished one until AdvanceToNextDiorama,
        // which removes the lock; the Refresh after it updates the buttons.
        Browse(1);
        co_await Displayed().PlayUnlockedAnimation();
        manager->AdvanceToNextDiorama();
        Refresh();
    }
    // In the free mode the screen stays until the player leaves; otherwise a finished diorama
    // closes it, even with points left over.
    isOpen = manager->Mode() == DioramaMode::Free;
}

Routine UIDioramaPanel::SendBuildPointToDestination(Vec3 destination)
{
    // Counted until the icon is released, as Show waits for zero before it lets the player go on
    // or closes itself.
    ++buildPointsCurrentlySent;
    const Ref<Object> particle = sdk::PelkPool::Spawn({"buildPoint", BuildFlyingPoint}, {}, {}, stage->GetObject());
    const Vec2 from = stage->PositionOf(buildButton->GetRect()), to = OnStage(destination);
    const Vec2 way = Normalized(to - from);
    // At right angles to the flight, with a random side and width, so that the icons fan out.
    const Vec2 side = Vec2(way.y, -way.x) * scatter.Range(-sendBuildPointsSideOffset, sendBuildPointsSideOffset);
    for (float t = 0; t <= 1; t += Time::Delta() / sendBuildPointsDuration) {
        const float arc = std::sin(t * Pi);
        // Fast at first and slower towards the goal: at half time the icon is 3/4 of the way and
        // at its widest, up to 4 * 50 = 200 units aside. The arc is zero at the start and about
        // zero at the end, so the paths meet there.
        ui::Rect::Of(*particle).position = Mix(from, to, t * (2 - t)) + side * (4 * arc);
        particle->SetLocalPosition({}).SetLocalScale(0.4f + 0.7f * arc);
        co_await NextFrame();
    }
    sdk::PelkPool::Release(particle);
    --buildPointsCurrentlySent;
}

void DioramaMenuButton::Create(ui::Parent parent)
{
    const theme::Shortcut shortcut = theme::ShortcutButton(parent, "dioramaButton", "meta/diorama");
    auto& entry = shortcut.button.GetObject().Add<DioramaMenuButton>();
    const theme::Bar bar = theme::ProgressBar(shortcut.caption, theme::Tone::Confirm, 52);
    entry.barFill = bar.fill;
    entry.barPercentageText = bar.text;
    entry.notification = theme::Badge(shortcut.button, "notification").root.GetObject();
    shortcut.button.onClick.Connect(entry, &DioramaMenuButton::Open);
    // Done last, when the widgets that Refresh uses have been assigned.
    entry.BecomeInstance();
}

void DioramaMenuButton::Refresh()
{
    const auto manager = DioramaManager::Instance();
    GetObject().SetActive(manager->IsAvailable());
    notification->SetActive(!OpenedOnce.Get());
    // Shows the current level's progress, not that of the whole diorama.
    barFill->fillAmount = manager->CurrentLevel().BuildProgress();
    // Cut off, not rounded, so 99.9 reads as 99% and 100% appears only for a complete level.
    barPercentageText->SetText(fmt::format("{}%", Truncate(barFill->fillAmount * 100)));
}

void DioramaMenuButton::Open()
{
    // Set before Refresh, which then hides the badge at once.
    OpenedOnce.Set(true);
    DioramaManager::Instance()->Show(DioramaOpenTypes::Menu);
    Refresh();
}

}  // namespace varnock::meta
