#pragma once

#include "engine/ui/Rect.h"
#include "meta/diorama/Diorama.h"
#include "meta/diorama/DioramaRules.h"
#include "meta/runtime/Currency.h"

namespace varnock::core {
class UI_SuitcaseOpening_Panel;
}

namespace varnock::meta {

class UIDioramaPanel;

enum class DioramaOpenTypes {
    Menu,      // to look at the dioramas
    EndLevel,  // to spend the points
};

// Where the unspent build points are kept.
class IBuildPointsProvider : public Owner {
public:
    static constexpr auto Icon = "meta/build_points";

    virtual int BuildPoints() const = 0;
    virtual void SetBuildPoints(int points) = 0;
    void Add(int points) { SetBuildPoints(Truncate(double(BuildPoints()) + points)); }

    Signal<int> BuildPointsChanged;
};

// The diorama's keys live in the preference store, so that a level's coins and the mark that they were paid reach the
// disk in one write. A key that the store lacks is read from the game's save file, where older versions kept it.
namespace DioramaStore {

int GetInt(std::string_view key);
std::string GetString(std::string_view key);
bool HasKey(std::string_view key);
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);

}  // namespace DioramaStore

// In the diorama's store. A change is announced in the next frame, whoever made it.
class PlayerPrefsBuildPointsProvider : public IBuildPointsProvider {
public:
    PlayerPrefsBuildPointsProvider() { Start(Watch()); }

    int BuildPoints() const override;
    void SetBuildPoints(int points) override;

private:
    Routine Watch();
};

// In the data bank, and so only for the run.
class CurrencyDataBuildPointsProvider : public IBuildPointsProvider {
public:
    explicit CurrencyDataBuildPointsProvider(CurrencyData buildPoints);

    int BuildPoints() const override { return currency.value.Value(); }
    void SetBuildPoints(int points) override { currency.value.SetValue(points); }

private:
    CurrencyData currency;
};

// The dioramas, the points that build them and their screen. The menu and the level each have one, over one save.
class DioramaManager : public Component, public SceneInstance<DioramaManager> {
public:
    static DioramaManager& Create(ui::Parent canvas);

    // With the remote values. Only the first call counts.
    void Initialize(DioramaMode newMode = DioramaMode::Free);
    bool IsAvailable() const;
    bool IsComplete() const;
    bool HasNeverBuilt() const;
    bool HasMoreDioramas() const { return save.currentDiorama + 1 < Count(dioramas); }
    DioramaMode Mode() const { return mode; }

    // In the order of the configuration.
    const std::vector<Ref<Diorama>>& Dioramas() const { return dioramas; }
    Diorama& CurrentDiorama() const { return *dioramas[save.currentDiorama]; }
    DioramaLevel& CurrentLevel() const { return *CurrentDiorama().Levels()[save.currentLevel]; }

    // Earning. The count is what the next grant will add.
    int GetEndOfLevelBuildPointsCount() const { return configuration.GetNextLevelStepCost(save.freeDioramaTotalSteps); }
    void GiveNextBuildPointsForFreeDiorama();

    // Spends points on the current level, and returns those that it had no use for. A level that this completes owes
    // its coins, across launches, until GiveDioramaLevelReward has paid them.
    int AddBuildPoints(int points);
    // Ends when the suitcase has closed, or at once when nothing is owed.
    Routine GiveDioramaLevelReward();
    void OnDioramaCompleted(const Diorama& diorama);
    void AdvanceToNextDiorama();

    // `afterShow` runs when the player leaves the screen.
    void Show(DioramaOpenTypes openType, std::function<void()> afterShow = {});
    bool IsShowing() const { return showing.IsRunning(); }

    std::unique_ptr<IBuildPointsProvider> buildPoints = std::make_unique<PlayerPrefsBuildPointsProvider>();
    Signal<bool> VisibilityChanged;

private:
    void OnCreated() override;
    void LoadConfiguration();
    void Restore();
    void Save() const;
    const DioramaConfiguration::Entry& CurrentEntry() const { return configuration.dioramas[save.currentDiorama]; }
    void OweLevelReward(int level) const;
    void TrackDioramaAvailable() const;
    void TrackSteps() const;
    void GoToNextStep();
    Routine ShowSequence(DioramaOpenTypes openType, std::function<void()> afterShow);

    Ref<Object> content;  // the stage and the screen
    Ref<UIDioramaPanel> panel;
    Ref<core::UI_SuitcaseOpening_Panel> rewardPopup;
    std::vector<Ref<Diorama>> dioramas;

    DioramaConfiguration configuration;
    DioramaSave save;
    DioramaMode mode = DioramaMode::Free;
    int startLevel = 0;
    bool isOn = false;
    bool initialized = false;
    RoutineHandle showing;
};

}  // namespace varnock::meta
