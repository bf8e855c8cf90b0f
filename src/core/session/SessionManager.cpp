/*
 * Decides at the start and at each return from a pause whether a new session has begun, and if so
 * stores the count before raising NewSession. The pause itself only records the time, which the
 * return then compares with the present.
 */
#include "core/session/SessionManager.h"

#include "engine/runtime/Application.h"
#include "meta/runtime/DayManager.h"

namespace varnock::core {

namespace {

constexpr auto LastSessionTimeKey = "LastSessionTime";

}  // namespace

void SessionManager::Init()
{
    Application::Instance().onPause.Connect(*this, &SessionManager::OnPause);
    BeginSession(TakeNewDay() ? 1 : SessionCount() + 1);
}

void SessionManager::OnPause(bool paused)
{
    const DateTime now = DateTime::Now();
    if (paused) {
        Stored::SaveDate(LastSessionTimeKey, now, Stored::DateForm::Ticks);
    } else if (TakeNewDay()) {
        BeginSession(1);
    } else {
        // With no readable time stored, the absence is zero and no session is added. With the
        // default of 5, six minutes away add one and four do not.
        const TimeSpan absence = now - Stored::LoadDate(LastSessionTimeKey, Stored::DateForm::Ticks).value_or(now);
        if (absence.TotalMinutes() > delayToConsiderNewSession)
            BeginSession(SessionCount() + 1);
    }
}

bool SessionManager::TakeNewDay()
{
    const int today = meta::DayManager::Instance().TotalDays();
    if (!perDay || today == LastSessionDay.Get())
        return false;
    // Taking the day uses it up, so a second call on the same day gives false.
    LastSessionDay.Set(today);
    return true;
}

void SessionManager::BeginSession(int count)
{
    StoredCount.Set(count);
    Log::Info("Session {}", count);
    NewSession.Raise(count);
}

}  // namespace varnock::core
