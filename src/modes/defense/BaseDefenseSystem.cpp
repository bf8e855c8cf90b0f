/*
 * Turns the saved record of base defense into live shared values and back, and settles who holds
 * which agent and weapon. The constructor reads the stages and the selectable perks from a table,
 * and LoadRemoteConfig and LoadData check what they read against those lists. Perks restored by
 * LoadData stay idle until a base-defense level is created, while AddPerk enables its perk at
 * once. SwapAgent and SwapWeapons expect to run after a change, with the value from before it.
 */
#include "modes/defense/BaseDefenseSystem.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/perks/PerkBase.h"
#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Loadout.h"
#include "core/state/Progress.h"
#include "engine/Runtime.h"
#include "engine/base/Content.h"

namespace varnock::modes {
namespace {

using WeaponType = combat::WeaponModel::WeaponType;

struct Catalogue {
    std::vector<combat::ChapterItem> chapterItems;
    std::vector<std::string> selectablePerkList;

    void Members(json::Fields& field) { field("chapterItems", chapterItems)("selectablePerkList", selectablePerkList); }
};

const std::vector<combat::WeaponModel>& Weapons()
{
    return combat::WeaponSystem::Instance().weaponModels;
}

WeaponType TypeOf(int weapon)
{
    return Weapons().at(weapon).type;
}

// Null when the list has none.
template <class List>
auto* FirstOfType(List& weapons, WeaponType type)
{
    return FindIf(weapons, [type](int weapon) { return TypeOf(weapon) == type; });
}

// Agent and weapons are accepted or refused together: one bad index gives an empty slot with the
// default weapons. The parameters are copies, so they are corrected before the shared values are
// touched.
void LoadSlot(SupportSlot& slot, int agent, std::vector<int> weapons)
{
    const bool isKnown =
        agent == BaseDefenseSaveData::NoAgent || HasIndex(combat::AgentSystem::Instance().agentModels, agent);
    // Two weapons are the least, since the support agent reads entries 0 and 1 without checking.
    if (!isKnown || Count(weapons) < 2 ||
        !std::ranges::all_of(weapons, [](int weapon) { return HasIndex(Weapons(), weapon); })) {
        Log::Error("A saved support agent or one of their weapons is unknown");
        agent = BaseDefenseSaveData::NoAgent;
        weapons = BaseDefenseSaveData().leftAgentWeaponList;
    }
    slot.agentIndex.Set(agent);
    slot.weaponList.Assign(std::move(weapons));
}

}  // namespace

BaseDefenseSystem::BaseDefenseSystem()
{
    const auto& catalogue = Content::Get<Catalogue>("tables/base_defense.json");
    chapterItems = catalogue.chapterItems;
    selectablePerkList = catalogue.selectablePerkList;
}

// Defined here because the header only declares PerkBase, and destroying the list of unique_ptr
// needs the complete type.
BaseDefenseSystem::~BaseDefenseSystem() = default;

void BaseDefenseSystem::LoadRemoteConfig()
{
    // With three stages in the table, indexes 0, 1 and 2 must each have difficulty values. The
    // message counts from 1, so a gap at index 2 is reported as stage 3.
    DifficultyInfo = core::DVR::BaseDefenseConfig.Parse<BaseDefenseDifficultyInfo>([this](const auto& info) {
        for (int stage = 0; stage < Count(chapterItems); ++stage)
            json::Require(info.Stage(stage), fmt::format("stage {} is missing", stage + 1));
    });
    enableBaseDefense = core::DVR::EnableBaseDefense;
    baseDefenseUnlockLevel = core::DVR::BaseDefenseUnlockLevel;
}

void BaseDefenseSystem::LoadData()
{
    auto record = core::Stored::Load<BaseDefenseSaveData>(BaseDefenseSaveData::Key).value_or(BaseDefenseSaveData());
    // CurrentChapter looks the index up with at(), which throws past the end, so an unknown index
    // becomes the first stage.
    if (!HasIndex(chapterItems, record.currentChapterIndex)) {
        Log::Error("The saved base-defense stage {} does not exist", record.currentChapterIndex);
        record.currentChapterIndex = 0;
    }
    currentWaveIndex.Set(record.waveIndex);
    baseDefenseCurrentChapter.Set(record.currentChapterIndex);
    baseDefenseCompletedChapter.Set(record.completedChapterCount);
    baseDefenseAttemptCount.Set(record.baseDefenseAttemptCount);
    LoadSlot(left, record.leftAgentIndex, record.leftAgentWeaponList);
    LoadSlot(right, record.rightAgentIndex, record.rightAgentWeaponList);

    ClearActivePerks();
    // Keys that the table does not list are dropped silently. A key stored twice gives two perks,
    // just as it was picked.
    for (const std::string& key : record.perks)
        if (Contains(selectablePerkList, key))
            activePerkList.push_back(std::make_unique<combat::PerkBase>(key));
}

void BaseDefenseSystem::Save(bool immediately) const
{
    BaseDefenseSaveData record{.waveIndex = currentWaveIndex,
                               .currentChapterIndex = baseDefenseCurrentChapter,
                               .completedChapterCount = baseDefenseCompletedChapter,
                               .baseDefenseAttemptCount = baseDefenseAttemptCount,
                               .leftAgentIndex = left.agentIndex,
                               .rightAgentIndex = right.agentIndex,
                               .leftAgentWeaponList = left.weaponList.Items(),
                               .rightAgentWeaponList = right.weaponList.Items()};
    for (const auto& perk : activePerkList)
        record.perks.push_back(perk->key);
    core::Stored::Save(BaseDefenseSaveData::Key, record, immediately);
}

void BaseDefenseSystem::Init()
{
    auto& hub = core::GlobalBinder::Instance();
    hub.levelCreateEvent.Connect(*this, &BaseDefenseSystem::EnableRestoredPerks);
    hub.levelCompletedEvent.Connect(*this, &BaseDefenseSystem::ClearActivePerks);
}

bool BaseDefenseSystem::IsActive() const
{
    return enableBaseDefense && core::Progress::Instance().currentMissionIndex >= baseDefenseUnlockLevel;
}

const ChapterData& BaseDefenseSystem::CurrentStage() const
{
    // Stage gives a pointer that can be null, so it is checked before it is turned into a
    // reference.
    const ChapterData* stage = DifficultyInfo.Stage(baseDefenseCurrentChapter);
    json::Require(stage, "The base-defense stage has no difficulty table");
    return *stage;
}

void BaseDefenseSystem::LevelCompleted()
{
    // The stages go round: with three of them, index 2 leads to (2 + 1) % 3 = 0, while the
    // completed count keeps rising. The table needs at least one stage for the remainder to be
    // defined.
    baseDefenseCurrentChapter.Set((baseDefenseCurrentChapter + 1) % Count(chapterItems));
    baseDefenseCompletedChapter.Add(1);
    currentWaveIndex.Set(0);
    ClearActivePerks();
}

void BaseDefenseSystem::AddPerk(const std::string& key)
{
    activePerkList.emplace_back(std::make_unique<combat::PerkBase>(key))->Enable();
}

void BaseDefenseSystem::EnableRestoredPerks()
{
    if (core::GlobalBinder::Instance().currentLevelType == core::LevelType::BaseDefense)
        for (const auto& perk : activePerkList)
            perk->Enable();
}

void BaseDefenseSystem::ClearActivePerks()
{
    // Each perk is disabled while it still exists, as clear() destroys them all. This also reaches
    // restored perks that were never enabled.
    for (const auto& perk : activePerkList)
        perk->Disable();
    activePerkList.clear();
}

void BaseDefenseSystem::SettleTeam()
{
    auto& loadout = core::Loadout::Instance();
    SharedList<int>& carried = loadout.carriedWeaponIndexList;
    for (SupportSlot* slot : {&right, &left}) {
        if (slot->agentIndex.Get() == loadout.currentAgentIndex)
            slot->agentIndex.Reset();
        // A weapon that the player carries is replaced by the first model of the same type. The
        // search always finds one, since the weapon itself is in that list.
        for (int& weapon : slot->weaponList)
            if (Contains(carried, weapon))
                weapon = static_cast<int>(std::ranges::find(Weapons(), TypeOf(weapon), &combat::WeaponModel::type) -
                                          Weapons().begin());
    }
    // Puts a leading sniper rifle second; the list must hold at least two weapons.
    if (TypeOf(carried[0]) == WeaponType::Sniper)
        carried.Assign({carried[1], carried[0]});
}

// The variable already holds the new agent. If the player has agent 4 and the left slot 2, and the
// player switches to 2, the left slot gets 4. If the left slot was empty and asks for the player's
// 4, the trade would hand the player an empty place, so the slot is emptied again.
void BaseDefenseSystem::SwapAgent(SharedVariable<int>& changed, int previousAgent)
{
    if (changed == previousAgent)
        return;
    auto& own = core::Loadout::Instance().currentAgentIndex;
    // The player always keeps an agent: a change that would leave them none is taken back.
    const bool emptiesOwn = &changed == &own ? changed < 0 : previousAgent < 0 && changed == own;
    if (emptiesOwn) {
        changed.Set(previousAgent);
        return;
    }
    for (SharedVariable<int>* other : {&own, &left.agentIndex, &right.agentIndex})
        if (other != &changed && other->Get() == changed)
            other->Set(previousAgent);
}

// Weapons trade only within their type. If 1 and 2 are pistols and a list goes from {1, 5} to {2,
// 5}, another list {2, 6} becomes {1, 6}. When the old list had no weapon of that type, there is
// nothing to give in return and the other lists stay as they are.
void BaseDefenseSystem::SwapWeapons(const SharedList<int>& changed, const std::vector<int>& previousWeapons)
{
    if (changed.Items() == previousWeapons)
        return;
    for (const int weapon : changed) {
        const int* previous = FirstOfType(previousWeapons, TypeOf(weapon));
        for (SharedList<int>* other :
             {&core::Loadout::Instance().carriedWeaponIndexList, &left.weaponList, &right.weaponList}) {
            if (other == &changed || !previous || !Contains(*other, weapon))
                continue;
            *FirstOfType(*other, TypeOf(weapon)) = *previous;
            // The entry was written through a pointer, past the list's own methods, so its
            // listeners are told by hand.
            other->onChanged.Raise();
        }
    }
}

}  // namespace varnock::modes
