/*
 * Holds the player's place in the sequence of dioramas, turns build points into progress there,
 * and records the coins and analytics which that progress earns. Create builds the widgets;
 * Initialize must then run before the dioramas are used, since it loads the configuration that
 * orders them and only afterwards restores the save, whose indices refer to that order. Points
 * come in through GiveNextBuildPointsForFreeDiorama or GoToNextStep, depending on the mode, and go
 * out through AddBuildPoints, which the panel calls while its button is held. AdvanceToNextDiorama
 * moves the place on once a diorama is complete.
 */
#include "meta/diorama/DioramaManager.h"

#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/ui/UI_SuitcaseOpening_Panel.h"
#include "engine/base/Content.h"
#include "meta/diorama/UIDioramaPanel.h"
#include "meta/runtime/GameSave.h"
#include "meta/runtime/MetaServices.h"
#include "platform/Preferences.h"
#include "sdk/PelkPlinthProxy.h"

namespace varnock::meta {

namespace {

constexpr auto buildPointsKey = "Diorama_BuildPoints";
constexpr auto nextStepKey = "Diorama_CurrentStep";
constexpr auto unpaidKey = "Diorama_UnpaidLevelReward";

void Track(const std::string& event)
{
    sdk::PelkPlinthProxy::Instance().TrackDesignEvent(event);
}

}  // namespace

using platform::Preferences;

int DioramaStore::GetInt(std::string_view key)
{
    return Preferences::HasKey(key) ? Preferences::GetInt(key) : GameSave::GetInt(key);
}

std::string DioramaStore::GetString(std::string_view key)
{
    return Preferences::HasKey(key) ? Preferences::GetString(key) : GameSave::GetString(key);
}

bool DioramaStore::HasKey(std::string_view key)
{
    return GameSave::HasKey(key);
}

void DioramaStore::SetInt(std::string_view key, int value)
{
    // Only the preferences are written, so from the first write on this value hides the one in the
    // game's save file.
    Preferences::SetInt(key, value);
}

void DioramaStore::SetString(std::string_view key, std::string_view value)
{
    Preferences::SetString(key, value);
}

int PlayerPrefsBuildPointsProvider::BuildPoints() const
{
    return std::max(DioramaStore::GetInt(buildPointsKey), 0);
}

void PlayerPrefsBuildPointsProvider::SetBuildPoints(int points)
{
    DioramaStore::SetInt(buildPointsKey, points);
}

Routine PlayerPrefsBuildPointsProvider::Watch()
{
    // Polls the store once a frame, so writes that bypass SetBuildPoints are noticed too. Changes
    // within one frame merge into one signal, and a count that goes from 10 to 15 and back to 10
    // between two polls raises none.
    for (int previousValue = BuildPoints();; co_await NextFrame())
        if (const int points = BuildPoints(); std::exchange(previousValue, points) != points)
            BuildPointsChanged.Raise(points);
}

CurrencyDataBuildPointsProvider::CurrencyDataBuildPointsProvider(CurrencyData buildPoints)
    : currency(std::move(buildPoints))
{
    // Connects to the member, because the parameter has already been moved from.
    currency.value.OnValueChange().Connect(*this, [this](int points) { BuildPointsChanged.Raise(points); });
}

DioramaManager& DioramaManager::Create(ui::Parent canvas)
{
    auto& root = ui::AddRect(canvas, "DioramaManager");
    auto& manager = root.GetObject().Add<DioramaManager>();
    manager.content = ui::AddRect(root, "content").GetObject();
    // The panel comes before the dioramas, as they are created on its table.
    manager.panel = UIDioramaPanel::Create(manager.content, manager);
    for (const std::string& path : Content::List("dioramas"))
        manager.dioramas.emplace_back(Diorama::Create(manager.panel->Table(), Content::Get<DioramaFile>(path)));
    manager.content->SetActive(false);

    manager.rewardPopup = core::UI_SuitcaseOpening_Panel::Create(root);
    // The debt is cleared when the popup pays, not when it is shown, so coins that were shown but
    // not yet paid are still owed at the next launch.
    manager.rewardPopup->onPaying.Connect(manager, [] { DioramaStore::SetInt(unpaidKey, 0); });
    return manager;
}

void DioramaManager::OnCreated()
{
    MetaServices::PackageAnalyticsInstalled(Package::Diorama.Id);
    BecomeInstance();
}

void DioramaManager::Initialize(DioramaMode newMode)
{
    // Marks the manager as initialized and leaves if it already was, so a second call cannot
    // change the mode or restore over progress made since.
    if (std::exchange(initialized, true))
        return;
    Log::Info("Initializing Diorama Manager with config: {}", core::DVR::DioramaConfig.Value());
    isOn = core::DVR::DioramaEnabled;
    startLevel = core::DVR::DioramaStartAtLevel;
    mode = newMode;
    MetaServices::PackageAnalyticsEnabled(Package::Diorama.Id, isOn);
    // Costs and order have to be in place before Restore, which uses them to find the current
    // level and to work out a reverted step.
    LoadConfiguration();
    Restore();
    // The panel connects to the provider held at this moment, so a replacement for buildPoints has
    // to be assigned before Initialize.
    panel->Initialize();
}

void DioramaManager::LoadConfiguration()
{
    const auto sortBy = [this](const DioramaConfiguration& order) {
        // A name that the configuration lacks has position -1 and sorts to the front; the stable
        // sort leaves equal positions in the order they had.
        std::ranges::stable_sort(dioramas, {}, [&](const auto& diorama) { return order.PositionOf(diorama->Name()); });
    };
    configuration = core::DVR::DioramaConfig.Parse<DioramaConfiguration>([&](const DioramaConfiguration& parsed) {
        json::Require(parsed.dioramas.size() >= dioramas.size(), "a diorama has no entry");
        // The entries are matched to the dioramas by index, so the dioramas must be sorted before
        // their level counts can be compared.
        sortBy(parsed);
        for (int i = 0; i < Count(dioramas); ++i)
            json::Require(parsed.dioramas[i].levelCosts.size() >= dioramas[i]->Levels().size(), "a level has no cost");
    });
    // Sorts again by the configuration actually returned, because the check above reorders the
    // dioramas for whatever it was given to examine.
    sortBy(configuration);
    // Surplus entries are dropped, so that GetNextLevelStepCost does not hand out steps for
    // dioramas that do not exist. Surplus level costs are cut below for the same reason.
    configuration.dioramas.resize(dioramas.size());
    for (int i = 0; i < Count(dioramas); ++i) {
        const auto& levels = dioramas[i]->Levels();
        std::vector<int>& costs = configuration.dioramas[i].levelCosts;
        if (costs.size() != levels.size())
            Log::Error("No configuration found for {} levels, will use the first one", costs.size());
        costs.resize(levels.size());
        for (int level = 0; level < Count(levels); ++level)
            levels[level]->buildCost = costs[level];
    }
}

void DioramaManager::Restore()
{
    if (DioramaStore::HasKey(DioramaSave::SaveName))
        save = core::Stored::Read<DioramaSave>(DioramaSave::SaveName, DioramaStore::GetString(DioramaSave::SaveName))
                   .value_or(save);
    // The diorama's index is tested first, since CurrentDiorama uses it without a check.
    if (!HasIndex(dioramas, save.currentDiorama) || !HasIndex(CurrentDiorama().Levels(), save.currentLevel)) {
        Log::Error("The saved diorama does not exist");
        save = {};
    }
    // Points left in the wallet mean that the open step was not finished. Its partial progress is
    // taken back and the step closed, so that the next opening grants it in full. With a cost of
    // 100 in 3 steps, an open step 2 restores 2 * 34 = 68 points and leaves currentStep at 1.
    if (mode == DioramaMode::ProgressOnOpen && buildPoints->BuildPoints() > 0 && save.currentStep >= 0) {
        Log::Info("Step {} was not fully built, reverting it", save.currentStep);
        save.currentLevelBuildPoints =
            SaturatingProduct(CurrentEntry().StepCost(save.currentLevel, 0), save.currentStep--);
    }
    for (int i = 0; i < Count(dioramas); ++i) {
        // Dioramas before the current one are filled by passing their level count, which lies past
        // the last level; later ones are emptied.
        dioramas[i]->SetProgression(i < save.currentDiorama ? Count(dioramas[i]->Levels()) : 0, 0);
        dioramas[i]->SetLocked(i > save.currentDiorama);
    }
    CurrentDiorama().SetProgression(save.currentLevel, save.currentLevelBuildPoints);
    TrackDioramaAvailable();
    // The wallet is emptied only after the test above has used it to recognise an unfinished step.
    if (mode == DioramaMode::ProgressOnOpen)
        buildPoints->SetBuildPoints(0);
    // Happens when the game ended after the last level was built but before the panel had moved on
    // to the next diorama.
    if (CurrentDiorama().IsCompleted())
        AdvanceToNextDiorama();
}

void DioramaManager::Save() const
{
    constexpr int indent = 4;
    DioramaStore::SetString(DioramaSave::SaveName, json::Document::Of(save).Text(indent));
}

bool DioramaManager::IsAvailable() const
{
    // isOn is false until Initialize, so the screen cannot be shown before the configuration is
    // loaded.
    return isOn && MetaServices::GameInfo().CurrentLevel() >= startLevel;
}

bool DioramaManager::IsComplete() const
{
    return std::ranges::all_of(dioramas, [](const auto& diorama) { return diorama->IsCompleted(); });
}

bool DioramaManager::HasNeverBuilt() const
{
    return std::ranges::all_of(dioramas, [](const auto& diorama) { return diorama->Progress() == 0; });
}

void DioramaManager::GiveNextBuildPointsForFreeDiorama()
{
    if (mode != DioramaMode::Free)
        return Log::Warning("Trying to give build points to a non-free diorama");
    if (IsComplete())
        return Log::Info("No more dioramas");
    const int cost = GetEndOfLevelBuildPointsCount();
    if (cost == 0)
        return Log::Info("No more free diorama steps");
    Log::Info("Giving {} build points to free diorama", cost);
    buildPoints->Add(cost);
    // Counts granted steps, not built ones, so the next grant moves on even while earlier points
    // are unspent.
    ++save.freeDioramaTotalSteps;
    Save();
}

int DioramaManager::AddBuildPoints(int points)
{
    const Ref<DioramaLevel> level = CurrentDiorama().CurrentLevel();
    if (!level) {
        Log::Info("Diorama already completed");
        return points;
    }
    // Never spends more than the wallet holds or the level still needs. With 10 requested, 8 in
    // the wallet and 5 missing, 5 are spent and 3 are returned.
    points = std::min(points, buildPoints->BuildPoints());
    const int spent = std::min(points, level->buildCost - level->BuildPoints());
    level->SetBuildPoints(level->BuildPoints() + spent);
    buildPoints->Add(-spent);

    save.currentLevel = IndexOf(CurrentDiorama().Levels(), level);
    if (level->IsCompleted()) {
        Log::Info("Diorama {} : Level {} completed!", CurrentDiorama().Name(), save.currentLevel);
        // Runs before currentLevel moves on and before the flush below, so the debt is stored
        // together with the progress that earned it.
        OweLevelReward(save.currentLevel);
        // After the last level the index stays where it is, which keeps it valid and lets Restore
        // recognise a completed diorama.
        if (!CurrentDiorama().IsCompleted()) {
            ++save.currentLevel;
            save.currentStep = -1;
        }
    }
    save.currentLevelBuildPoints = CurrentLevel().BuildPoints();
    TrackSteps();
    Save();
    // A completed level is flushed at once because coins now depend on it; ordinary progress does
    // not force a flush.
    if (level->IsCompleted())
        core::Stored::Flush();
    return points - spent;
}

void DioramaManager::OweLevelReward(int level) const
{
    const std::vector<float>& rewards = CurrentEntry().levelRewards;
    if (!HasIndex(rewards, level))
        return Log::Warning("No reward for diorama {} level {}", CurrentDiorama().Name(), level);
    if (Truncate(rewards[level]) <= 0)
        return Log::Info("Reward is 0, no reward given");
    // Replaces any earlier debt instead of adding to it. The panel waits for the payment before it
    // lets building go on, so one slot is enough. Fractions are cut off, so a reward of 0.9 owes
    // nothing.
    DioramaStore::SetInt(unpaidKey, Truncate(rewards[level]));
}

Routine DioramaManager::GiveDioramaLevelReward()
{
    const int coins = DioramaStore::GetInt(unpaidKey);
    if (coins <= 0)
        co_return;
    rewardPopup->Show(coins, 0, "RV_DioramanProgressReward", true);
    // The popup switches its own object off when it closes, and that ends the wait.
    co_await Until([this] { return !rewardPopup->GetObject().IsActiveSelf(); });
}

void DioramaManager::OnDioramaCompleted(const Diorama& diorama)
{
    Save();
    Track("Diorama:Completed_" + diorama.Name());
}

void DioramaManager::AdvanceToNextDiorama()
{
    if (!CurrentDiorama().IsCompleted())
        return Log::Error("Trying to go to next diorama when current is not completed");
    if (!HasMoreDioramas())
        return Log::Info("No more dioramas");
    // Level, points and step return to their defaults, but the number of granted free steps runs
    // on over all dioramas and has to be carried over.
    save = {.currentDiorama = save.currentDiorama + 1, .freeDioramaTotalSteps = save.freeDioramaTotalSteps};
    // Step numbers start again at 1 in each diorama, so the next one to report is reset with it.
    DioramaStore::SetInt(nextStepKey, 1);
    Save();
    TrackDioramaAvailable();
    CurrentDiorama().SetLocked(false);
}

void DioramaManager::TrackDioramaAvailable() const
{
    const std::string key = "Diorama_Available_" + CurrentDiorama().Name();
    if (!isOn || DioramaStore::HasKey(key))
        return;
    DioramaStore::SetInt(key, 1);
    Track("Diorama:Available_" + CurrentDiorama().Name());
}

// Steps are numbered through the whole diorama, and each is reported once.
void DioramaManager::TrackSteps() const
{
    const Diorama& diorama = CurrentDiorama();
    int reached = 0;
    // Sums the steps of all levels: a finished level of 3 steps and 1 step of the second give 4.
    // If the next to report is 3, steps 3 and 4 are sent.
    for (int level = 0; level < Count(diorama.Levels()); ++level)
        reached += CurrentEntry().StepsReached(level, diorama.Levels()[level]->BuildPoints());
    for (int step = std::max(DioramaStore::GetInt(nextStepKey), 1); step <= reached; ++step) {
        Log::Info("Diorama {}, Step {} completed", diorama.Name(), step);
        Track(fmt::format("Diorama_{}:StepCompleted_{}", diorama.Name(), step));
        DioramaStore::SetInt(nextStepKey, step + 1);
    }
}

void DioramaManager::GoToNextStep()
{
    // Unspent points belong to a step that is still open, so opening the screen again grants
    // nothing new.
    if (buildPoints->BuildPoints() > 0)
        return Log::Info("Current step not completed");
    const int steps = CurrentEntry().levelSteps[save.currentLevel];
    // After the last step the index falls back to -1, which stands for no open step and grants no
    // points.
    save.currentStep = save.currentStep < steps - 1 ? save.currentStep + 1 : -1;
    Log::Info("Current diorama level step is {}", save.currentStep);
    buildPoints->SetBuildPoints(save.currentStep < 0 ? 0
                                                     : CurrentEntry().StepCost(save.currentLevel, save.currentStep));
    Save();
}

void DioramaManager::Show(DioramaOpenTypes openType, std::function<void()> afterShow)
{
    if (!IsAvailable())
        return Log::Info("Diorama not available yet");
    if (!IsShowing())
        showing = Start(ShowSequence(openType, std::move(afterShow)));
}

Routine DioramaManager::ShowSequence(DioramaOpenTypes openType, std::function<void()> afterShow)
{
    GetObject().MoveToFront();
    content->SetActive(true);
    MetaServices::PackageAnalyticsSuggested(Package::Diorama.Id, true);
    // Has to come before the panel's Show, which closes by itself in this mode when it finds no
    // points.
    if (mode == DioramaMode::ProgressOnOpen)
        GoToNextStep();
    VisibilityChanged.Raise(true);
    co_await panel->Show(openType);
    // Called while the screen still covers what lies below, before the fade begins.
    if (afterShow)
        afterShow();
    co_await panel->FadeOut();
    content->SetActive(false);
    MetaServices::PackageAnalyticsSuggested(Package::Diorama.Id, false);
    VisibilityChanged.Raise(false);
}

}  // namespace varnock::meta
