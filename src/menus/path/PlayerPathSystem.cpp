/*
 * Turns won levels into experience, player levels and opened path steps, and keeps that progress
 * in storage. LoadData fills the shared variables and the two pass flags in core::Purchases, and
 * Save gathers the same values back, so a Save made before LoadData would write defaults over the
 * stored progress. GainRewardExp changes memory only and leaves the saving to its caller.
 */
#include "menus/path/PlayerPathSystem.h"

#include "core/analytics/AnalyticsController.h"
#include "core/save/Stored.h"
#include "core/state/Progress.h"
#include "core/state/Purchases.h"
#include "engine/base/Content.h"

namespace varnock::menus {

namespace {

const PlayerPathTable& Table()
{
    return Content::Get<PlayerPathTable>("tables/player_path.json");
}

}  // namespace

const std::vector<PlayerPathStepModel>& PlayerPathSystem::PathModels() const
{
    return Table().steps;
}

void PlayerPathSystem::LoadData()
{
    auto& purchases = core::Purchases::Instance();
    SaveData saved = core::Stored::Load<SaveData>(KEY).value_or(SaveData{});
    // A level or experience that no play can reach starts the track again; the passes and what was taken stay.
    constexpr int highestLevel = (std::numeric_limits<int>::max() - ExpPerLevel) / ExpPerLevel;
    // GetRequirementExp computes level * 250 + 250, and highestLevel, 8589933, is the last level
    // for which that still fits an int.
    if (saved.playerLevel < 1 || saved.playerLevel > highestLevel || saved.currentExp < 0) {
        Log::Error("The saved {} has level {} with {} experience; the path starts again at level 1", KEY,
                   saved.playerLevel, saved.currentExp);
        saved.playerLevel = 1;
        saved.currentExp = 0;
    }
    // The path never opens more steps than it has.
    if (const std::size_t steps = PathModels().size(); saved.unlockedPathSteps.size() > steps) {
        Log::Error("The saved {} opens {} steps of a path of {}; the others are dropped", KEY,
                   saved.unlockedPathSteps.size(), steps);
        saved.unlockedPathSteps.resize(steps);
    }
    playerLevel.Set(saved.playerLevel);
    currentExp.Set(saved.currentExp);
    purchases.isPurchasedPremiumPath.Set(saved.premiumPurchased);
    purchases.isPurchasedVipPath.Set(saved.vipPurchased);
    unlockedPathStepData = std::move(saved.unlockedPathSteps);
}

void PlayerPathSystem::Save(bool immediately) const
{
    const auto& purchases = core::Purchases::Instance();
    core::Stored::Save(KEY,
                       SaveData{purchases.isPurchasedPremiumPath, purchases.isPurchasedVipPath, playerLevel, currentExp,
                                unlockedPathStepData},
                       immediately);
}

int PlayerPathSystem::GetRewardExp() const
{
    const auto& list = Table().rewardExpList;
    if (list.empty())
        return 0;
    const int mission = core::Progress::Instance().currentMissionIndex;
    // With 10 entries, mission 3 reads entry 3 and mission 12 reads entry 9, the last.
    return list.at(HasIndex(list, mission) ? mission : Count(list) - 1);
}

int PlayerPathSystem::GainRewardExp()
{
    const int gained = GetRewardExp();
    currentExp.Add(gained);
    const int requirement = GetRequirementExp();
    if (currentExp < requirement)
        return gained;
    // The requirement was read before the level rises, and the surplus carries over: at level 1,
    // 450 experience plus 100 makes 550 against 500, which leaves 50 at level 2.
    currentExp.Add(-requirement);
    playerLevel.Add(1);
    // The level goes on rising after the last step is open, but no step is added beyond the table.
    if (unlockedPathStepData.size() < PathModels().size())
        unlockedPathStepData.push_back({});
    core::AnalyticsController::TrackDesignEvent(fmt::format("Player_Path:level_up:{}", playerLevel.Get()));
    return gained;
}

bool PlayerPathSystem::CheckIsAnyRewardClaimable() const
{
    const auto& purchases = core::Purchases::Instance();
    // An uncollected free reward is enough by itself, while the other two count only once their
    // pass is bought. With no step unlocked the answer is false.
    return std::ranges::any_of(unlockedPathStepData, [&](const PathStepData& step) {
        return !step.isFreeRewardCollected || (!step.isPremiumRewardCollected && purchases.isPurchasedPremiumPath) ||
               (!step.isVipRewardCollected && purchases.isPurchasedVipPath);
    });
}

}  // namespace varnock::menus
