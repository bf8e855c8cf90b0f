#pragma once

#include "core/save/Stored.h"
#include "engine/base/Signal.h"

namespace varnock::core {

// Counts sessions: each start of the game, and each return to it after a long absence.
class SessionManager : public Service<SessionManager> {
public:
    // Counts this start. A missing count reads as 1, so the very first session is number 2.
    void Init();

    int SessionCount() const { return StoredCount.Get(); }
    Signal<int> NewSession;  // with the count

    bool perDay = false;                  // the count starts again each day
    float delayToConsiderNewSession = 5;  // minutes

private:
    static constexpr Stored::Value<int> StoredCount{"SessionCount", 1};
    static constexpr Stored::Value<int> LastSessionDay{"SessionManager_LastSessionDay", 1};

    void OnPause(bool paused);
    // In per-day mode, whether the day has changed since it last said so.
    bool TakeNewDay();
    void BeginSession(int count);
};

}  // namespace varnock::core
