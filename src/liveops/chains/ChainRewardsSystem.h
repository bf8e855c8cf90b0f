#pragma once

#include "core/remote/RemoteVariable.h"
#include "liveops/chains/ChainRecords.h"

namespace varnock::liveops {

// An endless row of rewards that are claimed in order, open for some hours and then closed for some more.
class ChainRewardsSystem : public Owner {
public:
    // All that tells the 3-step chain from the 6-step one.
    struct Kind {
        int slots;  // cards on its page; a cycle is twice as many steps
        int leastLines;
        core::BoolVariable enabled;
        core::JsonVariable config;
        const char* saveKey;
        const char* placement;
        const char* pageKey;
        bool hasEndPage;
        void (*track)(const std::string& event);
    };

    static ChainRewardsSystem& ThreeStep();
    static ChainRewardsSystem& SixStep();
    static std::array<ChainRewardsSystem*, 2> Both() { return {&ThreeStep(), &SixStep()}; }

    ChainRewardsSystem(Kind kind, SharedVariable<int>& occurenceCount) : kind(kind), occurenceCount(occurenceCount) {}
    void LoadData();
    void LoadRemoteConfig();
    // Windows start only here, and do so on schedule even while the chain is switched off.
    void Init();
    void SaveData(bool saveImmediately) const;

    // The window. A screen that sees its time run out ends it.
    bool Enabled() const;
    EventState State() const { return data.state; }
    TimeSpan RemainingTime() const;
    bool BeforeNextEvent() const;
    void End() { data.state = EventState::Ended; }
    bool OpensAfterLevel() const { return config.openAutomatically; }
    bool EndPageSeen() const { return data.isEndPageSeen; }
    void SeeEndPage() { data.isEndPageSeen = true; }

    // Steps count from 1 in each window.
    int NextStep() const { return data.claimedRewardCount + 1; }
    int CardsOnPage() const { return Count(data.currentRewards) / 2; }
    int CycleOf(int step) const { return (step - 1) / (2 * kind.slots); }
    // What it pays this player.
    ChainReward Step(int step) const;
    // Pays the next step, as its card showed it, and saves. The caller has met its cost.
    void Claim(const ChainReward& step);

    void TrackWindow(std::string_view event) const;
    void TrackStep(std::string_view event, const ChainReward& step) const;

    const Kind kind;

private:
    template <class Lines>
    void CheckLines(const Lines& lines) const;
    void StartEvent();

    SharedVariable<int>& occurenceCount;
    ChainRewardsRemoteConfig config;
    ChainRewardsSaveData data;
};

}  // namespace varnock::liveops
