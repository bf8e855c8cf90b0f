/*
 * Looks up a chest by its key, settles its coins and gems by a fixed result or a roll, and pays
 * them into the wallet. GetChestReward does all of this; GetChestInfo alone raises openEvent and
 * rolls, but pays nothing.
 */
#include "liveops/chests/ChestSystem.h"

#include "core/save/Stored.h"
#include "engine/base/Content.h"
#include "engine/base/Random.h"

namespace varnock::liveops {

void ChestModel::Members(json::Fields& field)
{
    field("key", key)("minMoney", minMoney)("maxMoney", maxMoney)("minGem", minGem)("maxGem", maxGem);
    field("useFixResult", useFixResult)("fixResult", fixResult);
}

void ChestModel::Validate() const
{
    json::Require(0 <= minMoney && minMoney <= maxMoney && 0 <= minGem && minGem <= maxGem, "a range runs backwards");
}

ChestSystem::ChestSystem() : models(Content::Get<std::vector<ChestModel>>("liveops/chests.json")) {}

std::optional<ChestInfo> ChestSystem::GetChestInfo(const std::string& key)
{
    const ChestModel* model = FindModel(key);
    if (!model)
        return std::nullopt;
    openEvent.Raise(key);
    // A model that asks for a fixed result but has none yields nothing, which GetChestReward
    // answers like an unknown key.
    if (model->useFixResult)
        return model->fixResult;
    return ChestInfo{Random::Range(model->minMoney, model->maxMoney), Random::Range(model->minGem, model->maxGem)};
}

ChestReward ChestSystem::GetChestReward(const std::string& chestKey)
{
    using enum core::CurrencyType;
    const auto info = GetChestInfo(chestKey);
    if (!info)
        return {};
    ChestReward reward{chestKey, info->doubleRewardIndex};
    // Its coins and gems reach the disk in one write, with whatever the caller's claim marks as paid.
    const core::Stored::Claim pay;
    for (const CurrencyRewardData entry :
         {CurrencyRewardData{Gold, info->money}, CurrencyRewardData{Diamond, info->gem}}) {
        core::Wallet::Instance().Of(entry.currencyType).Add(entry.amount);
        // An amount of 0 gets no entry, so positions shift: with 0 coins and 5 gems, the gems are
        // entry 0.
        if (entry.amount > 0)
            reward.entries.emplace_back(entry);
    }
    return reward;
}

}  // namespace varnock::liveops
