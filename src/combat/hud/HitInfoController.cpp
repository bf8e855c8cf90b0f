/*
 * Lets texts float up from the object it sits on. Losses of health arrive through the signal
 * connected in OnFirstRun, while the words of a hit and rewards come in through the two public
 * methods. All of them end in ShowInfoItem, which spawns a canvas that moves, fades and destroys
 * itself. HitInfoItem corrects the size of that canvas in every late update.
 */
#include "combat/hud/HitInfoController.h"

#include "combat/hud/HudStyle.h"
#include "core/remote/DVR.h"
#include "engine/runtime/Scenes.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Projection.h"

namespace varnock::combat {
namespace {

constexpr float riseHeight = 0.25f;
constexpr float riseSeconds = 2;
constexpr float fadeSeconds = 0.3f;
// Outlasts the rise and the fade, which both end at 2 seconds, so the object is destroyed only
// once its text is invisible.
constexpr float lifeSeconds = 2.5f;
// The numbers of quick shots take these in turn.
constexpr std::array numberPlaces{Vec2(230, -40), Vec2(-230, -40), Vec2(260, -170), Vec2(-260, -170)};

// Keeps a canvas in the world at the scale of those on the screen, or a little smaller when it is far away.
class HitInfoItem : public Component {
    void OnLateUpdate() override
    {
        constexpr float naturalScale = 0.005f, smallestShare = 0.6f;
        const auto seen = ui::Project(GetObject().Position());
        // Without a projection there is no scale to compute, and the test also keeps zero out of
        // the division below.
        if (!seen || seen->pixelsPerMetre <= 0)
            return;
        // The scale at which one canvas unit matches one on the screen. With one pixel per unit
        // and 100 pixels per metre it is 0.01, so the natural 0.005 is raised to 0.006. At 250
        // pixels per metre it is 0.004, which caps the natural scale.
        const float screenScale = ui::Canvases::PixelsPerUnit() / seen->pixelsPerMetre;
        GetObject().Get<ui::Canvas>()->metresPerUnit =
            std::clamp(naturalScale, screenScale * smallestShare, screenScale);
    }
};

}  // namespace

// Each kind of text has its own place around the target, so that those of one hit never overlap.
struct HitInfoController::Look {
    ui::TextStyle style;
    Color color;
    Vec2 offset;
};

void HitInfoController::OnFirstRun()
{
    health->onChanged.Connect(*this, [this](int now, int before) {
        // Healing shows nothing. A fall from 10 to 7 shows "3", and the loss that brings health to
        // zero or below gets its own colour.
        if (now >= before)
            return;
        const Vec2 place = numberPlaces[numbersShown++ % numberPlaces.size()];
        ShowInfoItem({hud::Banner, now <= 0 ? theme::color::Action : White, place}, std::to_string(before - now));
    });
}

void HitInfoController::ShowHitInfo(const std::string& hitText, bool isKill)
{
    // The skull depends on the wording: the text must contain "headshot", in upper or lower case.
    const bool withSkull =
        isKill && core::DVR::ImprovedVisualGameplayFeedback && ToLower(hitText).find("headshot") != std::string::npos;
    ShowInfoItem({hud::Banner, isKill ? theme::color::Danger : White, {0, 230}}, hitText, withSkull);
}

void HitInfoController::ShowRewardInfo(const std::string& rewardText)
{
    ShowInfoItem({hud::Notice, theme::color::Confirm, {0, -230}}, rewardText);
}

Object& HitInfoController::ShowInfoItem(const Look& look, const std::string& text, bool withSkull)
{
    // The item belongs to the scene and not to this object, so it does not follow a target that
    // moves on.
    Object& item = Scenes::Active().Spawn("HitInfo", [&](Object& root) {
        root.SetPosition(GetObject().Position()).Add<HitInfoItem>();
        ui::MakeWorldCanvas(root, {1300, 400}, 0.003f).sortOrder = hud::floatingTextOrder;
        auto& group = ui::AddGroup(root, "content").Offset(look.offset).Row({.spacing = 16});
        if (withSkull)
            theme::Picture(group, "icons/skull", 120);
        ui::AddText(group, "infoText", look.style, text).Colored(look.color);

        tween::Scale(group.GetObject().SetLocalScale(infoScaleFactor * 1.7f), infoScaleFactor, 0.2f)
            .With(Ease::OutBack);
        tween::Slide(group.GetRect(), look.offset + Vec2(0, 60), riseSeconds).With(Ease::OutCubic);
        tween::Fade(group, 0, fadeSeconds).Delay(riseSeconds - fadeSeconds);
    });
    tween::Move(item, item.Position() + Up * riseHeight, riseSeconds);
    item.Destroy(lifeSeconds);
    return item;
}

}  // namespace varnock::combat
