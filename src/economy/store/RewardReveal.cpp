/*
 * Opens the loot page for rewards that are already in the wallet, waits for it, and then refreshes
 * the counters and calls the caller back.
 */
#include "economy/store/RewardReveal.h"

#include "core/ui/CurrencyView.h"
#include "core/ui/PanelManager.h"
#include "economy/loot/LootPage.h"

namespace varnock::economy {

using namespace core;

RoutineHandle RewardReveal::Show(std::vector<LootData> loots, std::string titleKey)
{
    // With an empty Life, Run skips the callback, which is empty here and could not be called.
    return Instance().Start(Instance().Run(std::move(loots), std::move(titleKey), {}, {}));
}

RoutineHandle RewardReveal::Show(std::vector<LootData> loots, const Owner& owner, std::function<void()> then)
{
    return Instance().Start(Instance().Run(std::move(loots), {}, owner.GetLife(), std::move(then)));
}

void RewardReveal::CountUp(CurrencyType currency)
{
    if (PanelManager::IsLoaded<CurrencyView>())
        CurrencyView::Of(currency).Fill();
}

// Everything is taken by value, because the routine goes on after its caller's variables have
// gone.
Routine RewardReveal::Run(std::vector<LootData> loots, std::string titleKey, Life owner, std::function<void()> then)
{
    const Ref<LootPage> page = PanelManager::Get<LootPage>();
    if (!titleKey.empty())
        page->titleText->SetText(Translate(titleKey));
    co_await page->ShowLoots(loots);

    // Comes after the page, so that the counters move when it is out of the way. Loot of other
    // types has no counter here.
    for (const LootData& loot : loots) {
        if (loot.LootType == LootData::Type::Money)
            CountUp(CurrencyType::Gold);
        else if (loot.LootType == LootData::Type::Diamond)
            CountUp(CurrencyType::Diamond);
    }
    // Tested only now, since the owner may have been destroyed while the page was open. An owner
    // must come with a callable callback.
    if (owner)
        then();
}

}  // namespace varnock::economy
