#include "combat/tutorials/LevelTutorials.h"

#include "combat/enemies/EnemyController.h"
#include "combat/hud/HudStyle.h"
#include "combat/hud/PlayerStatusViews.h"
#include "combat/level/CustomWeaponLevel.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "combat/weapons/WeaponController.h"
#include "core/remote/DVR.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "core/ui/PointerView.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Projection.h"

namespace varnock::combat {
namespace {

// The two may show together.
constexpr float aimHintHeight = 0.83f, switchHintHeight = 0.76f;
// While aiming, the sentence stands just over the dragging hand, clear of the eye and its warning at the top.
constexpr float dragHintHeight = 0.37f, dragHandHeight = 0.28f;

// The word over a marked target, and how far it keeps from the sides of the screen.
constexpr Vec2 signSize{260, 190};
constexpr float signMetresPerUnit = 0.008f, signScreenMargin = 40, signSlideShare = 0.7f;
// Below the exposure meter the sign shrinks towards its arrow to keep this far (in units, room for its pulse) from the
// meter's warning, down to the least share of its size, and is hidden when even that would come closer.
constexpr float signMeterGap = 60, signLeastScale = 0.5f;

// A hidden layer over the screen, with a sentence at that share of its height.
ui::Rect& AddHint(ui::Parent parent, std::string_view name, std::string_view key, float height)
{
    ui::Rect& hint = ui::AddRect(parent, name);
    auto& plate = ui::AddBox(hint, "plate", {.color = hud::Glass, .radius = theme::Corner});
    plate.CenterOn({0.5f, height}).Width(1160).Column({.padding = 36}).Blocking(false);
    ui::TextStyle style = theme::style::Heading;
    style.wrap = true;
    ui::AddText(plate, "text", style).SetKey(key);
    hint.GetObject().SetActive(false);
    return hint;
}

// In the place of a button of the HUD's safe frame.
void AddPressingHand(ui::Rect& hint, ui::Rect& button)
{
    ui::Rect& hand = core::AddHand(hud::SafeFrame(hint)).CenterOn(button.GetPlacement().anchors.min, button.position);
    theme::KeepPulsing(hand.GetObject(), -0.12f);
}

void AddDraggingHand(ui::Rect& hint)
{
    constexpr Vec2 halfStroke{220, 0};
    ui::Rect& hand = core::AddHand(hint).CenterOn({0.5f, dragHandHeight}, -halfStroke);
    tween::Slide(hand, halfStroke, 0.9f).With(Ease::InOutSine).Loops(Tween::Forever, Tween::Loop::Yoyo).RealTime();
}

bool IsPistolTooShort()
{
    constexpr float pistolReach = 15;
    if (core::GlobalBinder::Instance().currentLevelType == core::LevelType::BaseDefense ||
        PlayerValues::Instance().playerState != PlayerState::Cover || !IsPistolInHand())
        return false;
    const auto level = LevelController::Instance();
    if (!level || !level->stepController->CurrentStep || level->GetObject().Get<CustomWeaponLevel>())
        return false;
    const auto& targets = level->stepController->CurrentStep->Targets;
    return !targets.empty() && glm::distance(PlayerController::Instance()->GetObject().Position(),
                                             targets.front()->GetObject().Position()) > pistolReach;
}

}  // namespace

void AimTutorial::Build(ui::Parent canvas, ui::Rect& aimButton)
{
    if (!core::DVR::TutorialHand || !core::Progress::Instance().hasAimTutorial)
        return;
    Object& root = ui::AddRect(canvas, "AimTutorial").GetObject();
    ui::Rect& press = AddHint(root, "aimInfo", "tutorial_hold_to_aim", aimHintHeight);
    AddPressingHand(press, aimButton);
    ui::Rect& drag = AddHint(root, "dragInfo", "tutorial_drag_and_release", dragHintHeight);
    AddDraggingHand(drag);

    auto& tutorial = root.Add<AimTutorial>();
    tutorial.aimInfo = press.GetObject();
    tutorial.dragInfo = drag.GetObject();
}

void AimTutorial::OnCreated()
{
    core::GlobalBinder::Instance().levelCompletedEvent.Connect(*this, [this] {
        core::Progress::Instance().hasAimTutorial.Set(false);
        GetObject().DestroyNow();
    });
}

void AimTutorial::OnUpdate()
{
    const auto& player = PlayerValues::Instance();
    aimInfo->SetActive(player.playerState == PlayerState::Cover);
    dragInfo->SetActive(player.playerState == PlayerState::Aim && !player.aimOnTarget);
}

void WeaponSwitchTutorial::Build(ui::Parent canvas, ui::Rect& switchButton)
{
    if (!core::DVR::TutorialHand || !core::Progress::Instance().hasSwitchButton)
        return;
    Object& root = ui::AddRect(canvas, "WeaponSwitchTutorial").GetObject();
    ui::Rect& hint = AddHint(root, "switchInfo", "tutorial_switch_weapon", switchHintHeight);
    AddPressingHand(hint, switchButton);
    root.Add<WeaponSwitchTutorial>().switchTutorialObject = hint.GetObject();
}

void WeaponSwitchTutorial::OnCreated()
{
    PlayerValues::Instance().weaponSwitchEvent.Connect(*this, &WeaponSwitchTutorial::OnWeaponSwitch);
}

void WeaponSwitchTutorial::OnUpdate()
{
    switchTutorialObject->SetActive(core::GlobalBinder::Instance().isPlaying && IsPistolTooShort());
}

void WeaponSwitchTutorial::OnWeaponSwitch()
{
    if (!switchTutorialObject->IsActive())
        return;
    core::Progress::Instance().hasSwitchButton.Set(false);
    GetObject().DestroyNow();
}

void TargetTutorial::Build(Object& anchor, LevelStep& levelStep, DamageReceiver& connectedObject)
{
    constexpr float lift = 1.2f;
    Object& root = anchor.AddChild("TargetTutorial");
    Object& canvas = root.AddChild("canvas").SetLocalPosition(Up * lift);
    ui::MakeWorldCanvas(canvas, signSize, signMetresPerUnit);
    ui::Rect& holder = ui::AddRect(canvas, "holder").Pivot(ui::Anchor::Bottom);
    ui::Group& sign = ui::AddGroup(holder, "sign");
    auto& word = ui::AddText(sign, "text", hud::Notice).SetKey("tutorial_shoot").Colored(theme::color::Action).Top(100);
    theme::Symbol(sign, "arrow_downward", 100, theme::color::Action).Place(ui::Anchor::Bottom);
    theme::KeepPulsing(sign.GetObject(), 0.12f);
    canvas.SetActive(false);

    auto& tutorial = root.Add<TargetTutorial>();
    tutorial.canvas = canvas;
    tutorial.holder = holder.GetObject();
    tutorial.sign = sign;
    tutorial.word = word.GetObject();
    levelStep.OnBegin.Connect(tutorial, &TargetTutorial::OnStepStart);
    levelStep.OnEnd.Connect(tutorial, &TargetTutorial::DisableTutorial);
    // Not the health itself, which an enemy is still given after it is built.
    connectedObject.onHit.Connect(tutorial, &TargetTutorial::DisableTutorial);
}

// While the target stands near a side of the screen, the word slides inwards so that it can be read, as far as it still
// spans the target; the arrow stays over the target. The sign is hidden while its target is out of the picture, where
// the word alone would seem to mean somebody else.
void TargetTutorial::OnUpdate()
{
    if (!canvas->IsActive())
        return;
    const auto place = ui::Project(canvas->Position());
    const float canvasPixelsPerUnit =
        place && place->isInFront ? signMetresPerUnit * place->pixelsPerMetre * canvas->LocalScale().x : 0;
    const float width = Application::ScreenSize().x;
    const bool isInPicture = canvasPixelsPerUnit > 0 && place->point.x >= 0 && place->point.x <= width;

    float scale = 1;
    if (const auto meter = PlayerSpotView::Instance(); meter && isInPicture) {
        const float bottom = place->point.y - signSize.y / 2 * canvasPixelsPerUnit;
        const float ceiling = meter->Bottom() - signMeterGap * ui::Canvases::PixelsPerUnit();
        scale = std::min(1.f, (ceiling - bottom) / (signSize.y * canvasPixelsPerUnit));
    }
    holder->SetLocalScale(std::max(scale, signLeastScale));
    sign->alpha = isInPicture && scale >= signLeastScale ? 1.f : 0.f;
    if (sign->alpha == 0)
        return;
    const float pixelsPerUnit = canvasPixelsPerUnit * scale;
    const float halfWidth = signSize.x / 2 * pixelsPerUnit, margin = signScreenMargin * ui::Canvases::PixelsPerUnit();
    const float left = margin + halfWidth - place->point.x, right = width - margin - halfWidth - place->point.x;
    const float slide = left > right ? (left + right) / 2 : std::clamp(0.f, left, right);
    const float reach = halfWidth * signSlideShare;
    ui::Rect::Of(*word).position.x = std::clamp(slide, -reach, reach) / pixelsPerUnit;
}

void TargetTutorial::OnStepStart()
{
    After(enableDelay, [this] { canvas->SetActive(true); });
}

}  // namespace varnock::combat
