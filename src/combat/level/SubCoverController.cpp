/*
 * Moves the player between covers inside one step as the boss changes his. FollowBoss compares the
 * boss's cover index with the moves made so far, and each Move waits for its enemies to fall and
 * for the player to be in cover. Once the step's own covers are used up, it goes round those of
 * loopPointContainer, if there is one. The end of the step stops the routine.
 */
#include "combat/level/SubCoverController.h"

#include "combat/enemies/BossController.h"
#include "combat/enemies/EnemyController.h"
#include "combat/enemies/SwatController.h"
#include "combat/player/PlayerController.h"
#include "core/state/GlobalBinder.h"
#include "engine/ui/Markers.h"

namespace varnock::combat {

Routine PlayerSubCover::Move(Ref<LevelStep> step)
{
    // An enemy that no longer exists counts as down, and a cover without enemies passes at once.
    const auto isDown = [](const Ref<EnemyController>& enemy) { return !enemy || *enemy->health <= 0; };
    co_await Until([] { return core::GlobalBinder::Instance().isPlaying.Get(); });
    co_await NextFrame();
    co_await Until([=, this] { return std::ranges::all_of(coverStepEnemies, isDown); });
    co_await Until([] { return PlayerValues::Instance().playerState == PlayerState::Cover; });
    // The step gets the cameras and the arrival point ready, then the player is sent along the
    // path.
    step->MoveToCover(customFarCameraOffset, *pointContainer->List().back(), cover);
    PlayerController::Instance()->MoveToCover(*pointContainer);
}

SubCoverController& SubCoverController::Build(LevelStep& step)
{
    PointContainer& points = PointContainer::Build(step.GetObject(), "subCovers");
    auto& controller = points.GetObject().Add<SubCoverController>();
    controller.pointContainer = points;
    return controller;
}

PlayerSubCover& SubCoverController::AddSubCover(PointContainer& points, const std::vector<Vec3>& path, Quat facing,
                                                const CoverModel& cover)
{
    // The path ends at the cover itself. An empty path makes at() throw.
    Object& point = points.AddPoint(path.at(path.size() - 1), facing);
    auto& subCover = point.Add<PlayerSubCover>();
    subCover.cover = cover;
    subCover.pointContainer = PointContainer::Build(point, "path", path, facing);
    return subCover;
}

void SubCoverController::OnFirstRun()
{
    if (autoStart)
        Begin();
}

void SubCoverController::Begin()
{
    StopAllRoutines();
    // Connected only once, so that calling Begin again restarts the routine without doubling the
    // handlers.
    if (!levelStep) {
        levelStep = GetObject().GetInParents<LevelStep>();
        levelStep->OnBegin.Connect(*this, &SubCoverController::OnStepBegin);
        levelStep->OnEnd.Connect(*this, [this] { StopAllRoutines(); });
    }
    boss = levelStep->GetObject().GetInChildren<BossController>();
    currentCoverIndex = coverCount = 0;
    Start(FollowBoss());
}

void SubCoverController::OnStepBegin()
{
    // Locks the enemies of all covers, then opens the first; FollowBoss opens the others as the
    // player gets to them.
    for (int index = 0; index < Count(pointContainer->List()); ++index)
        SetAimUnlocked(index, false);
    SetAimUnlocked(0, true);
}

void SubCoverController::SetAimUnlocked(int index, bool unlocked)
{
    for (const auto& enemy : CoverAt(index).coverStepEnemies) {
        if (!enemy)
            continue;
        enemy->targetIndicator->GetObject().SetActive(unlocked);
        if (const auto swat = enemy->GetObject().Get<SwatController>())
            swat->aimLock = !unlocked;
    }
}

PlayerSubCover& SubCoverController::CoverAt(int index) const
{
    // An index past the end gives the last cover: with three covers, 5 becomes 2. An empty list
    // throws.
    const auto& points = pointContainer->List();
    return *points.at(std::min(index, Count(points) - 1))->Get<PlayerSubCover>();
}

bool SubCoverController::IsBossDead() const
{
    // A missing boss counts as dead, so FollowBoss then never waits for a cover index.
    return !boss || *boss->healthRef <= 0;
}

Routine SubCoverController::FollowBoss()
{
    co_await Until([this] { return levelStep->IsStepBegun(); });
    while (true) {
        // If the boss is at index 2 and no move has been made, two moves follow one another.
        co_await Until([this] { return IsBossDead() || coverCount < boss->CoverIndex(); });
        co_await CurrentCover().Move(levelStep);
        // With a loop, his death ends the routine after one last move. Without one, the remaining
        // covers are still visited.
        if (IsBossDead() && loopPointContainer)
            co_return;
        ++coverCount;
        // Three own covers and two in the loop give the indices 0, 1, 2, 0, 1, 0, 1, while
        // coverCount keeps growing to match the boss's index.
        if (++currentCoverIndex == Count(pointContainer->List())) {
            if (!loopPointContainer)
                co_return;
            pointContainer = loopPointContainer;
            currentCoverIndex = 0;
        }
        SetAimUnlocked(currentCoverIndex, true);
    }
}

}  // namespace varnock::combat
