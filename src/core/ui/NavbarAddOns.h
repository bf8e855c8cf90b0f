// What some tabs of the navigation bar have besides: a lock, a bubble for newcomers, a dot that asks for attention.
#pragma once

#include "core/ui/NavigationBarView.h"

namespace varnock::core {

class LockedNavbarItem : public Component {
public:
    static LockedNavbarItem& AddTo(NavBarItem& tab);

    void Show(bool isLocked, int remainingLevel);
    // While it is locked, says how many missions are left.
    void OnClick();

private:
    Ref<NavBarItem> item;
    Ref<Object> unlockInfo;
    Ref<ui::Text> infoText;
    int missionsLeft = 0;
};

// A tab that opens after some missions: its lock, a bubble for newcomers and a dot. A tap puts the bubble away.
class UnlockableNavbarItem : public Component {
protected:
    void AddParts(NavBarItem& tab);
    void OnClick();

    Ref<LockedNavbarItem> lockedNavbarItem;
    Ref<Object> indicator;
    Ref<Object> onboardingInfo;
};

class AgentNavbarItem : public UnlockableNavbarItem {
public:
    static AgentNavbarItem& AddTo(NavBarItem& tab);

    void UpdateView();
    void UpdateIndicator();

private:
    void OnFirstRun() override;
};

class BountyNavbarItem : public UnlockableNavbarItem {
public:
    static BountyNavbarItem& AddTo(NavBarItem& tab);

    void OnShowView();
    void UpdateBountyIndicator();

private:
    void OnFirstRun() override;
};

class WeaponPageNavbarItem : public Component {
public:
    static WeaponPageNavbarItem& AddTo(NavBarItem& tab);

    void UpdateIndicator();

    bool isUpgradeEnabled = true;  // read once, before the first frame

private:
    void OnFirstRun() override;

    Ref<Object> indicator;
};

// For a tab that can never be used: its button only plays the error sound.
class DisabledNavBarItem : public Component {
    void OnCreated() override;
};

}  // namespace varnock::core
