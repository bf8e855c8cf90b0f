/*
 * Sends a request on a worker while the calling coroutine waits, unless the network is offline or
 * standIn answers first. The observer hears the result before the coroutine resumes, and a held
 * network delays only the coroutine.
 */
#include "platform/network/Network.h"

#include "engine/runtime/Time.h"

namespace varnock::platform {

namespace {

// Lives in the coroutine's frame, so ending the coroutine early stops the exchange.
struct CancelOnExit {
    ~CancelOnExit() { source.request_stop(); }
    std::stop_source source;
};

}  // namespace

Task<HttpResponse> Network::Send(HttpRequest request, HttpObserver observer)
{
    using enum HttpResponse::Outcome;
    if (!online)
        co_return HttpResponse{.outcome = ConnectionFailed, .error = "Network not reachable"};
    if (auto answer = standIn ? standIn(request) : std::nullopt) {
        if (observer)
            observer(*answer);
        co_return std::move(*answer);
    }

    const double deadline = Time::RealNow() + std::chrono::duration<double>(request.timeout).count();
    CancelOnExit cancel;
    HttpResponse response = co_await Workers::Run([=, source = cancel.source](std::stop_token quitting) mutable {
        // The worker's own stop is passed on to the same source, so either side can end the
        // exchange.
        const std::stop_callback forward(quitting, [&] { source.request_stop(); });
        HttpResponse result = Exchange(request, source.get_token());
        if (observer)
            observer(result);
        return result;
    });

    co_await Until([&] { return !held || Time::RealNow() >= deadline; });
    co_return held ? HttpResponse{.outcome = TimedOut, .error = "Timeout was reached"} : response;
}

}  // namespace varnock::platform
