#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Routine.h"

namespace varnock {

// Resumes routines in the order in which they were started. Only the engine talks to it.
class Scheduler : public Service<Scheduler> {
public:
    enum class Moment { Update, EndOfFrame };

    RoutineHandle Launch(const Owner& owner, Routine routine);
    void StopAllOf(const Owner& owner);

    void Resume(Moment moment);
    // Frees the routines that have ended, while the objects that their locals point at are still in memory.
    void Sweep();
    void Clear();

private:
    std::vector<std::shared_ptr<detail::Fiber>> fibers;
};

}  // namespace varnock
