/*
 * Moves the scenery of the race's screens: trembling and rocking objects, a skyline that slides
 * by, and a road that rolls down. The endless movements use two copies of the same picture, one
 * length apart, which wrap round together. The skyline takes its position from the clock, while
 * the road adds up its own laps, so that its speed can change without a jump.
 */
#include "liveops/race/RaceScenery.h"

#include "engine/runtime/Time.h"
#include "theme/Theme.h"

namespace varnock::liveops {

using ui::Anchor;

void Jitter::OnUpdate()
{
    // A new place is picked at most every 0.05 seconds, whatever the frame rate. It replaces the
    // last one instead of adding to it, so the object never drifts off.
    if (Time::Now() < nextTime)
        return;
    nextTime = Time::Now() + 0.05;
    GetObject().SetLocalPosition({random.Range(-0.8f, 0.8f), random.Range(-0.4f, 0.4f), 0});
}

void RotationOscillator::OnUpdate()
{
    // The sine swings between -range and range. At 13 radians per second a full swing takes about
    // 0.48 seconds.
    GetObject().SetLocalRotation(Euler(0, 0, range * static_cast<float>(std::sin(Time::Now() * speed))));
}

SlideSeamlessBackground& SlideSeamlessBackground::Create(ui::Parent parent)
{
    auto& window = ui::AddMask(parent, "chase", theme::Corner);
    auto& self = window.GetObject().Add<SlideSeamlessBackground>();
    // Each copy reaches one unit beyond the window on both sides, so the two overlap and no gap
    // shows at the seam.
    for (auto& background : self.backgrounds)
        background = ui::AddImage(window, "skyline", "race/skyline").Fitted(ui::Image::Fit::Stretch).Fill({-1, 0});
    ui::AddImage(window, "van", "race/van_side")
        .Place(Anchor::Bottom, {-260, 24}, {440, 220})
        .GetObject()
        .Add<RotationOscillator>(0.8f, 13.f);
    ui::AddImage(window, "car", "race/car_side")
        .Place(Anchor::Bottom, {280, 24}, {380, 133})
        .GetObject()
        .Add<RotationOscillator>(1.2f, 9.f);
    return self;
}

void SlideSeamlessBackground::OnUpdate()
{
    constexpr double Speed = 420;
    const float width = GetRect().Size().x;
    // With a width of 1000, three seconds give 1260, which wraps to 260: the copies then stand at
    // 260 and -740. The lower bound of 1 keeps fmod from dividing by zero while the window has no
    // width.
    const auto shift = static_cast<float>(std::fmod(Time::Now() * Speed, std::max(width, 1.f)));
    backgrounds[0]->Offset({shift, 0});
    backgrounds[1]->Offset({shift - width, 0});
}

RaceRoad& RaceRoad::Create(ui::Parent parent)
{
    auto& road = ui::Add<RaceRoad>(parent, "road").Fill();
    for (Stretch& stretch : road.stretches) {
        stretch.side = ui::AddBox(road, "side", {}).Fill({0, -2});
        // The asphalt is a child of the side and the markings of the asphalt, so moving the side
        // moves the whole stretch.
        stretch.asphalt = ui::AddBox(stretch.side, "asphalt", {}).Fill({SideWidth, 0});
        ui::AddImage(stretch.asphalt, "markings", "race/markings").Fitted(ui::Image::Fit::Stretch).Fill();
    }
    return road;
}

void RaceRoad::Stretch::Paint(const OperationMoneyChaseLeagueConfig& league) const
{
    side->color = league.roadSideColor;
    asphalt->color = league.roadColor;
}

void RaceRoad::ShowLeague(const OperationMoneyChaseLeagueConfig& league)
{
    for (const Stretch& stretch : stretches)
        stretch.Paint(league);
}

Routine RaceRoad::ChangeTo(OperationMoneyChaseLeagueConfig league)
{
    // A stretch is painted only while it is out of sight or covered by its like. From 3.4 laps the
    // wait is until 4, when the second stretch is just above the screen and takes the new colours.
    // By lap 5 it has come all the way down, and the first, which takes its place at that moment,
    // is painted to match. The league is passed by value because it is needed across these waits.
    const double lap = std::ceil(laps);
    speedMultiplier = 2;
    co_await Until([&] { return laps >= lap; });
    stretches[1].Paint(league);
    co_await Until([&] { return laps >= lap + 1; });
    stretches[0].Paint(league);
    speedMultiplier = 1;
}

void RaceRoad::OnUpdate()
{
    constexpr float LapSeconds = 2;
    laps += Time::Delta() * speedMultiplier / LapSeconds;
    const float height = GetRect().Size().y;
    // Only the fraction of the lap counts: at 3.25 laps and a height of 2000, the stretches stand
    // at -500 and 1500.
    const auto passed = static_cast<float>(laps - std::floor(laps)) * height;
    stretches[0].side->Offset({0, -passed});
    stretches[1].side->Offset({0, height - passed});
}

}  // namespace varnock::liveops
