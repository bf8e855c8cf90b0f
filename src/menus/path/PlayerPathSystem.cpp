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
    const SaveData saved = core::Stored::Load<SaveData>(KEY).value_or(SaveData{});
    playerLevel.Set(saved.playerLevel);
    currentExp.Set(saved.currentExp);
    purchases.isPurchasedPremiumPath.Set(saved.premiumPurchased);
    purchases.isPurchasedVipPath.Set(saved.vipPurchased);
    unlockedPathStepData = saved.unlockedPathSteps;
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
    return list.at(HasIndex(list, mission) ? mission : Count(list) - 1);
}

int PlayerPathSystem::GainRewardExp()
{
    const int gained = GetRewardExp();
    currentExp.Add(gained);
    const int requirement = GetRequirementExp();
    if (currentExp < requirement)
        return gained;
    currentExp.Add(-requirement);
    playerLevel.Add(1);
    if (unlockedPathStepData.size() < PathModels().size())
        unlockedPathStepData.push_back({});
    core::AnalyticsController::TrackDesignEvent(fmt::format("Player_Path:level_up:{}", playerLevel.Get()));
    return gained;
}

bool PlayerPathSystem::CheckIsAnyRewardClaimable() const
{
    const auto& purchases = core::Purchases::Instance();
    return std::ranges::any_of(unlockedPathStepData, [&](const PathStepData& step) {
        return !step.isFreeRewardCollected || (!step.isPremiumRewardCollected && purchases.isPurchasedPremiumPath) ||
               (!step.isVipRewardCollected && purchases.isPurchasedVipPath);
    });
}

}  // namespace varnock::menus
