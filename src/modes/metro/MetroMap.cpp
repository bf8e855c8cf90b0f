/*
 * Draws the player's way through the metro as two scrolling strips, one of stops and one of line
 * rewards. Create lays out the panels with empty strips; InitLevels and InitLineRewards fill them
 * from MetroSystem and jump to the player's place. A strip scrolls by whole cells through its
 * tweener's padding, so the width of a cell and the distance scrolled come from the same constant.
 * The Animate methods move between two such places and report back through callbacks.
 */
#include "modes/metro/MetroMap.h"

#include "core/ui/Tweener.h"
#include "engine/Runtime.h"
#include "engine/ui/Motion.h"
#include "modes/metro/MetroSystem.h"
#include "theme/Theme.h"

namespace varnock::modes {
namespace {

using core::GridPaddingTweener;
using ui::Anchor;

constexpr int stopWidth = 230;
constexpr int rewardWidth = 290;
constexpr int trailingNodes = 10;  // which let a strip run on past its end
constexpr float scrollSeconds = 0.5f;

// One row of equal cells behind a window, which starts `lead` in from the left. The window is sunk into its panel,
// with the panel's rim around it, so that the cells that scroll past its edges are cut where it ends.
GridPaddingTweener& AddStrip(ui::Parent parent, std::string_view name, Vec2 cell, float lead)
{
    // The mask is as high as a cell, and the huge column count below keeps the cells in a single
    // row.
    auto& window = ui::AddMask(parent, name, theme::Corner).Height(cell.y).Margin({theme::Gap, 0});
    theme::Well(window, "well").Fill().Blocking(false);
    auto& grid = ui::AddGrid(window, "grid", {.columns = 100'000, .cell = cell, .align = Anchor::Left});
    return core::AddTweener<GridPaddingTweener>(grid.Fill({lead, 0, 0, 0}), 0, 0, scrollSeconds, Ease::InOutQuad);
}

void ScrollTo(GridPaddingTweener& strip, int distance)
{
    // With start and end equal, the reset jumps there without any movement. A later Play needs new
    // values first.
    strip.SetValues(-distance, -distance);
    strip.ResetToStart();
}

// The halves of the track that lead into a cell and out of it.
void AddTrack(ui::Parent cell, Color in, Color out, float thickness)
{
    // A negative margin makes each half reach 1 unit beyond its ends, so that no seam shows
    // between halves or neighbouring cells.
    constexpr float overlap = -1;
    ui::AddBox(cell, "in", {.color = in}).Anchors({0, 0.5f}, {0.5f, 0.5f}).Height(thickness).Margin({overlap, 0});
    ui::AddBox(cell, "out", {.color = out}).Anchors({0.5f, 0.5f}, {1, 0.5f}).Height(thickness).Margin({overlap, 0});
}

void AddStop(ui::Parent grid, const MetroLineConfig& line, Color arrivingLine, int number, bool isCurrent)
{
    const float size = isCurrent ? 180 : 130;
    auto& cell = ui::AddRect(grid, "stop");
    // The left half has the colour of the line the player comes from, which differs from the
    // stop's own at the first stop after a change of line.
    AddTrack(cell, arrivingLine, line.color, 36);
    if (isCurrent)
        theme::KeepPulsing(theme::Glow(cell, 380, line.color).GetObject(), 0.25f);
    auto& circle = ui::AddBox(cell, "circle", {.color = line.color, .radius = ui::fullyRound, .border = 10})
                       .Place(Anchor::Center, {0, 0}, Vec2(size));
    if (isCurrent) {
        ui::AddBox(circle, "inner", {.color = line.color * Color{0.5f, 0.5f, 0.5f}, .radius = ui::fullyRound}).Fill(26);
        theme::KeepPulsing(theme::Picture(cell, "metro/train", 130).Place(Anchor::Center, {0, 160}).GetObject(), 0.1f);
    }
    ui::AddText(circle, "number", theme::style::Outlined(theme::style::Heading), std::to_string(number))
        .Colored(line.textColor);
}

void AddLineReward(ui::Parent cell, int line, bool isClaimed, bool isOpening)
{
    auto& tile = isClaimed ? theme::Card(cell, "reward", theme::Tone::Confirm) : theme::Card(cell, "reward");
    tile.Place(Anchor::Center, {0, 0}, {200, 230});
    theme::Picture(tile, "icons/gems_2", 150).Place(Anchor::Top, {0, -8});
    theme::Label(tile).SetText(Translate("metro_line", line + 1)).Bottom(76, {12, 0});
    if (isClaimed)
        theme::CheckMark(tile, "claimed", 76).Place(Anchor::TopRight, {22, 22});
    // Set for the most recently claimed reward alone, and only when the caller wants it
    // celebrated.
    if (isOpening) {
        tween::PunchScale(tile.GetObject(), 0.25f, scrollSeconds);
        ui::AddParticles(tile, "confetti", ui::ParticleStyle::Confetti()).Play();
    }
}

}  // namespace

LineBadge AddLineBadge(ui::Parent parent, float size)
{
    // Border and lettering grow with the disc: a size of 140 gives a border of 8.75 and lettering
    // of about 95.
    auto& disc = ui::AddBox(parent, "line", {.radius = ui::fullyRound, .border = size / 16}).Size(size, size);
    ui::TextStyle lettering = theme::style::Label;
    lettering.size = size * 0.68f;
    return {disc.Blocking(false), ui::AddText(disc, "number", theme::style::Outlined(lettering))};
}

void LineBadge::ShowCurrentLine() const
{
    const auto& metro = MetroSystem::Instance();
    // Indices count from 0, the numbers shown from 1. Without a current line the number is still
    // written and the colours stay as they were.
    number.SetText(std::to_string(metro.currentLineIndex + 1));
    if (const MetroLineConfig* line = metro.GetLineConfig()) {
        disc.color = line->color;
        number.Colored(line->textColor);
    }
}

MetroMap& MetroMap::Create(ui::Parent parent)
{
    auto& map = ui::Add<MetroMap>(parent, "map").Column({.spacing = theme::Gap});

    auto& route = theme::Panel(map, "route").Column({.spacing = 16, .padding = {4, theme::Gap, 4, theme::Gap}});
    auto& head = ui::AddRow(route, "head", {.spacing = 24, .padding = {40, 0}});
    const LineBadge badge = AddLineBadge(head, 140);
    map.lineBox = badge.disc;
    map.lineNumber = badge.number;
    theme::Heading(head, "metro_current_line").Align(Anchor::Left).Flex();
    auto& counter = theme::Pill(head, "suitcase", 130);
    map.suitcaseText = theme::Amount(counter, "icons/suitcase").text;
    // The lead of 1.2 cells, 276 units, keeps the stop before the current one in view, with a
    // sliver of the one before that.
    map.stops = AddStrip(route, "stops", {stopWidth, 460}, stopWidth * 1.2f);
    // Lies over the route unseen until a restart, and lets clicks through.
    map.restartFlash = theme::Card(route, "restartFlash", theme::Tone::Danger).Fill().Blocking(false);
    map.restartFlash->alpha = 0;

    auto& rewards = theme::Panel(map, "rewards").Column({.spacing = 12, .padding = {4, 20, 4, theme::Gap}});
    theme::Caption(rewards, "metro_line_rewards");
    map.lineRewards = AddStrip(rewards, "lineRewards", {rewardWidth, 300}, 0);
    return map;
}

void MetroMap::InitLevels()
{
    const auto& metro = MetroSystem::Instance();
    const int current = metro.CurrentGlobalLevelIndex();
    Object& grid = stops->GetObject();
    grid.DestroyChildren();
    Color arriving = metro.config.lines.front().color;
    // The exchange hands each stop the colour of the stop before it and stores its own line's for
    // the next. ChildCount is read before the new cell is added, so it equals the stop's index
    // through all lines; this needs the grid to have been emptied first.
    for (const MetroLineConfig& line : metro.config.lines)
        for (int level = 0; level < Count(line.Levels); ++level)
            AddStop(grid, line, std::exchange(arriving, line.color), level + 1, grid.ChildCount() == current);
    for (int i = 0; i < trailingNodes; ++i)
        AddTrack(ui::AddRect(grid, "track"), arriving, arriving, 36);

    suitcaseText->SetText(std::to_string(current));
    LineBadge{*lineBox, *lineNumber}.ShowCurrentLine();
    ScrollTo(*stops, current * stopWidth);
}

void MetroMap::InitLineRewards(int rewardsClaimedAmount, bool openLastPresent)
{
    const int lines = Count(MetroSystem::Instance().config.lines);
    const int claimed = std::clamp(rewardsClaimedAmount, 0, lines);
    const auto trackColor = [](bool isPassed) { return isPassed ? theme::color::Confirm : theme::color::Ink; };
    Object& grid = lineRewards->GetObject();
    grid.DestroyChildren();
    AddTrack(ui::AddRect(grid, "start"), trackColor(true), trackColor(true), 24);
    for (int line = 0; line < lines; ++line) {
        auto& cell = ui::AddRect(grid, "line");
        AddTrack(cell, trackColor(line < claimed), trackColor(line + 1 < claimed), 24);
        AddLineReward(cell, line, line < claimed, openLastPresent && line + 1 == claimed);
    }
    for (int i = 0; i < trailingNodes; ++i)
        AddTrack(ui::AddRect(grid, "track"), trackColor(false), trackColor(false), 24);
    ScrollTo(*lineRewards, claimed * rewardWidth);
}

void MetroMap::AnimateProgress(int from, int to, Callback onAnimationStart, Callback onAnimationEnd)
{
    // Ends a run still in progress, whose remaining callbacks are then not called, so that two
    // runs don't move the strip at once.
    StopAllRoutines();
    Start(RunProgress(from, to, std::move(onAnimationStart), std::move(onAnimationEnd)));
}

Routine MetroMap::RunProgress(int from, int to, Callback onAnimationStart, Callback onAnimationEnd)
{
    // InitLevels leaves the strip at the current stop, so it is set back to the old one first. An
    // advance rests 1 second there, calls onAnimationStart, waits another second and scrolls for
    // half a second. A restart skips the second wait. Both callbacks must be set.
    ScrollTo(*stops, from * stopWidth);
    co_await Seconds(1);
    onAnimationStart();
    if (to != 0)
        co_await Seconds(1);
    stops->SetValues(-from * stopWidth, -to * stopWidth);
    stops->Play();
    if (to == 0) {
        restartFlash->alpha = 1;
        // Takes 1 second, twice as long as the scroll, so the flash is still fading when
        // onAnimationEnd is called.
        tween::Fade(*restartFlash, 0, 2 * scrollSeconds);
    }
    co_await Seconds(scrollSeconds);
    onAnimationEnd();
}

void MetroMap::AnimateLineRewards(int from, int to, Callback onAnimationEnd)
{
    // Rebuilding also sets the tweener's values, so it has to come before the ones for the
    // animation. From 1 to 2, the padding then runs from -290 to -580.
    InitLineRewards(to, true);
    lineRewards->SetValues(-from * rewardWidth, -to * rewardWidth);
    lineRewards->Play(std::move(onAnimationEnd));
}

}  // namespace varnock::modes
