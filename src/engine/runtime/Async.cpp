/*
 * Runs work on threads of its own and brings the outcome back to the main thread. A launched
 * thread ends by posting its outcome; Engine::Step calls Deliver, which runs what was posted in
 * the order it came. The mutex guards the posted list, which the threads share.
 */
#include "engine/runtime/Async.h"

#include "engine/base/Log.h"

#include <map>
#include <thread>

namespace varnock {

struct Workers::Threads {
    const std::thread::id main = std::this_thread::get_id();
    std::map<int, std::jthread> running;
    int nextId = 0;
};

Workers::Workers() : threads(std::make_unique<Threads>()) {}

Workers::~Workers()
{
    StopAll();
}

void Workers::Post(Life owner, std::function<void()> action)
{
    Workers& workers = Instance();
    const std::scoped_lock lock(workers.mutex);
    workers.posted.emplace_back(std::move(owner), std::move(action));
}

bool Workers::OnMainThread()
{
    return std::this_thread::get_id() == Instance().threads->main;
}

void Workers::WaitUntilIdle()
{
    for (auto& [id, thread] : threads->running)
        if (thread.joinable())
            thread.join();
}

void Workers::Launch(std::function<std::function<void()>(std::stop_token)> work)
{
    const int id = threads->nextId++;
    threads->running[id] = std::jthread([this, id, work = std::move(work)](std::stop_token stop) {
        Post(*this, [this, id, deliver = work(stop)] {
            // Erased on the main thread, because destroying a jthread joins it and a thread cannot
            // join itself.
            threads->running.erase(id);
            deliver();
        });
    });
}

void Workers::Deliver()
{
    decltype(posted) due;
    {
        const std::scoped_lock lock(mutex);
        // Swapped out so that the actions run without the lock; one that posts again would
        // otherwise deadlock. Its action waits for the next Deliver.
        due.swap(posted);
    }
    for (auto& [owner, action] : due)
        if (owner)
            Guarded("A posted call", action);
}

void Workers::StopAll()
{
    for (auto& [id, thread] : threads->running)
        thread.request_stop();
    // Clearing joins each thread. All were asked to stop beforehand, so they wind down together.
    threads->running.clear();
    posted.clear();
}

}  // namespace varnock
