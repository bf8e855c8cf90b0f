/*
 * Builds one lane of the race and animates its car. The car's height on the road is held in its
 * anchors, which PlaceCar sets from a fraction of the goal, while its position is an offset from
 * there, used for driving in from below and off the screen. The two can therefore be animated
 * separately. Create builds the lane and sets the starting fraction; the page then calls the other
 * methods to move the car, show its rank or offer the catch-up video. The rank badge is hidden and
 * shown by its scale.
 */
#include "liveops/race/OperationMoneyChaseLineItem.h"

#include "core/sound/SoundManager.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "engine/ui/Motion.h"
#include "liveops/profile/Profile.h"
#include "liveops/profile/ProfileScreens.h"
#include "liveops/race/RacePanels.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using ui::Anchor;

namespace {

constexpr Vec2 CarSize{150, 280};
constexpr float FootHeight = 250;
constexpr float BelowTheRoad = -1000;
constexpr float OffTheScreen = 3000;
// In order of place, first to third. SetRank looks a colour up here, so it accepts only places 1
// to 3.
constexpr std::array MedalColors{theme::color::Action, Color::Hex(0xD5DEEC), Color::Hex(0xD98A4E)};

}  // namespace

OperationMoneyChaseLineItem& OperationMoneyChaseLineItem::Create(ui::Parent lanes,
                                                                 const OperationMoneyChasePlayerData& racer,
                                                                 const OperationMoneyChaseLeagueConfig& league,
                                                                 float progression, bool animated)
{
    auto& lane = ui::AddRect(lanes, "lanes").Flex().GetObject().Add<OperationMoneyChaseLineItem>();
    // Both flags come before the rest: Build picks colours and the car picture by isReal, and
    // SetRank later checks isAnimated.
    lane.isReal = racer.isReal;
    lane.isAnimated = animated;
    lane.Build(racer, league);
    lane.PlaceCar(progression);
    if (animated) {
        lane.playerIconArea->GetObject().SetActive(false);
        lane.background->GetObject().SetActive(false);
        // This moves the offset and leaves the anchors alone, so the car still knows its place on
        // the road while it waits below.
        lane.playerCar->position.y = BelowTheRoad;
    }
    return lane;
}

void OperationMoneyChaseLineItem::Build(const OperationMoneyChasePlayerData& racer,
                                        const OperationMoneyChaseLeagueConfig& league)
{
    const Color tint = isReal ? theme::color::Action : league.color;
    background =
        ui::AddBox(
            *this, "background",
            {.color = tint.WithAlpha(0), .bottomColor = tint.WithAlpha(isReal ? 0.4f : 0.14f), .radius = theme::Corner})
            .Fill({12, 0})
            .Blocking(false);

    // At the top of this, the car's nose touches the finish line.
    auto& slideArea = ui::AddRect(*this, "handleSlideArea").Fill({0, CarSize.y / 2, 0, FootHeight + CarSize.y / 2});
    // The outline and the car share one parent and one size, so the same fraction puts them at the
    // same height. With insets of 140 above and 390 below, a car 280 tall has its nose at the
    // lane's top at fraction 1, and its tail 250 above the lane's bottom at fraction 0.
    carOutline = ui::AddImage(slideArea, "carOutline", "race/car_player", Transparent).Size(CarSize);
    playerCar = ui::AddRect(slideArea, "playerCar").Size(CarSize);
    auto& body = ui::AddImage(playerCar, "playerCarImage", isReal ? "race/car_player" : "race/car_rival");
    lights = ui::AddImage(body, "lights", "race/lights", Transparent).CenterOn(Anchor::Top, {0, 110}).Size(220, 260);
    // The sway moves the picture inside playerCar and not playerCar itself, whose position belongs
    // to the slides. The lights are a child of the picture and sway with it; the rank badge is a
    // child of playerCar and does not.
    StartIdleMotion(body.GetObject());
    winEffect = ui::AddParticles(slideArea, "winEffectPoint", ui::ParticleStyle::Confetti())
                    .CenterOn(Anchor::Top)
                    .Size(CarSize);

    playerRankPanel = ui::AddButton(playerCar, "rankInfoButton")
                          .CenterOn(Anchor::Center, {0, -20})
                          .Size(theme::TouchSize, theme::TouchSize);
    rankDisc =
        ui::AddBox(playerRankPanel, "disc", {.radius = ui::fullyRound, .border = 6, .borderColor = theme::color::Ink})
            .Fill(22);
    playerRankText = theme::Label(rankDisc).Colored(theme::color::Ink);
    // The rank is read at the tap, so the reward view gets the place that SetRank stored last.
    playerRankPanel->onClick.Connect(*this, [this] {
        core::PanelManager::Get<OperationMoneyChaseRewardInfoView>()->Show(playerRankPanel->GetRect().ScreenPosition(),
                                                                           rank);
    });
    HideRankBadge();

    playerIconArea = ui::AddColumn(*this, "playerIconArea", {.spacing = 8}).Bottom(FootHeight - 24, {8, 8});
    auto& border =
        ui::AddBox(playerIconArea, "playerIconBorder", {.color = tint, .radius = ui::fullyRound}).Size(150, 150);
    playerIcon = ui::AddImage(border, "playerIcon", "").Fill(8);
    playerNameText =
        NameText(ui::AddMask(theme::Well(playerIconArea, "playerNamePanel").Height(64), "room").Fill({10, 0}), 40);
    SetName(racer.name);
    SetAvatar(racer.iconID);
}

void OperationMoneyChaseLineItem::StartIdleMotion(Object& body)
{
    constexpr float Sway = 6, Period = 2;  // units, seconds
    // By lane, so that no two cars move together.
    const float phase = static_cast<float>(GetObject().SiblingIndex()) * 2.4f;
    // The angle runs through one full turn, so each loop ends where the next begins, without a
    // jump. The doubled angle in the height draws a figure of eight, 6 units to each side and 3 up
    // and down.
    tween::Value(
        body, phase, phase + 2 * Pi, Period,
        [&body](float angle) { body.SetLocalPosition({Sway * std::sin(angle), Sway / 2 * std::sin(2 * angle), 0}); })
        .With(Ease::Linear)
        .Loops(Tween::Forever);
}

void OperationMoneyChaseLineItem::SetAvatar(int id)
{
    playerIcon->SetSprite(Profile::AvatarSprite(id));
}

void OperationMoneyChaseLineItem::SetRank(int place, bool isLeagueOver)
{
    // A lane that waits for its entrance keeps its badge hidden, and its rank stays 0.
    if (isAnimated)
        return;
    rank = place;
    playerRankText->SetText(std::to_string(rank));
    rankDisc->color = MedalColors.at(rank - 1);
    // The badges appear one after another: first place after 0.3 seconds, third after 0.9. When
    // the league is over, the text and colour are set here but SetWinProgression does the scaling.
    if (!isLeagueOver)
        tween::Scale(playerRankPanel->GetObject(), 1, 0.2f).Delay(static_cast<float>(rank) * 0.3f);
}

void OperationMoneyChaseLineItem::OfferCatchUp(float leadersProgress, bool farBehind, std::function<void()> onCatchUp)
{
    // The arguments are copied because the caller has returned by the time this runs. Until then
    // catchUpButton is empty, so HideCatchUpButton must not be called earlier.
    After(1, [=, this] {
        carOutline->CenterOn({0.5f, leadersProgress});
        tween::Fade(*carOutline, 0.35f, 0.3f);
        // A player far behind gets the button on the outline up the road; otherwise it rides on
        // the car.
        catchUpButton = core::RewardedButton::Create(farBehind ? carOutline->GetObject() : playerCar->GetObject(),
                                                     "catchUpButton", "mc_catch_up", core::RewardedButton::Look::Small);
        catchUpButton->CenterOn(Anchor::Top, {0, 90}).Width(440).Init(onCatchUp, CatchUpPlacement);
        catchUpButton->StartCheck();
        tween::Scale(catchUpButton->GetObject().SetLocalScale(0), 1, 0.3f).With(Ease::OutBack);
    });
}

void OperationMoneyChaseLineItem::HideCatchUpButton()
{
    // Switched off first, so that a tap while the button shrinks cannot start another video.
    catchUpButton->button->interactable = false;
    tween::Scale(catchUpButton->GetObject(), 0, 0.3f).With(Ease::InBack);
}

void OperationMoneyChaseLineItem::StartSetupAnim()
{
    // Zero is the place on the road that the anchors already give. The name and background that
    // Create switched off appear only once the car has arrived.
    tween::Slide(*playerCar, {0, 0}, 0.7f).With(Ease::OutCubic).OnComplete(*this, [this] {
        for (Object* part : {&playerIconArea->GetObject(), &background->GetObject()}) {
            part->SetActive(true);
            tween::Scale(part->SetLocalScale(1.5f), 1, 0.2f);
        }
    });
}

void OperationMoneyChaseLineItem::SetProgression(float to, float duration, bool hideOutline)
{
    // Only the player's own car revs, and only when it is about to move forward.
    if (isReal && to > progress)
        core::SoundManager::PlaySoundEffect("mc_car_rev");
    DriveTo(to, duration).With(Ease::InOutQuad);
    // The ghost stays for a second while the car drives towards it, and then fades.
    if (hideOutline)
        tween::Fade(*carOutline, 0, 0.1f).Delay(1);
}

// The callback runs as the car crosses the line, not when it has left the screen. A free pass is
// not a place won, so its badge stays hidden.
void OperationMoneyChaseLineItem::SetWinProgression(float duration, bool isFreePass,
                                                    std::function<void()> onProgressionEnd)
{
    DriveTo(1, duration).With(Ease::Linear).OnComplete(*this, [=, this] {
        HideRankBadge();
        winEffect->Play();
        if (!isFreePass)
            tween::Scale(playerRankPanel->GetObject(), 1, 0.2f).Delay(0.3f);
        tween::Slide(*playerCar, {0, OffTheScreen}, 1.5f).With(Ease::Linear);
        if (onProgressionEnd)
            onProgressionEnd();
    });
}

void OperationMoneyChaseLineItem::Lose(float duration)
{
    tween::Slide(*playerCar, {0, -OffTheScreen}, duration).With(Ease::Linear);
}

void OperationMoneyChaseLineItem::FlashLights()
{
    tween::Fade(*lights, 1, 0.12f).Loops(4, Tween::Loop::Yoyo);
    core::SoundManager::PlaySoundEffect("mc_car_horn");
}

// Starts from the present fraction, which PlaceCar updates at every step, so a new drive sets off
// from wherever the car stands.
Tween OperationMoneyChaseLineItem::DriveTo(float to, float duration)
{
    return tween::Value(*this, progress, to, duration, [this](float fraction) { PlaceCar(fraction); });
}

void OperationMoneyChaseLineItem::PlaceCar(float fraction)
{
    progress = fraction;
    // Only the drawn place is limited to the road; progress keeps the value as given.
    const Vec2 point(0.5f, Clamp01(fraction));
    playerCar->Anchors(point, point);
}

}  // namespace varnock::liveops
