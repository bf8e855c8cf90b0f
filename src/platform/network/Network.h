#pragma once

#include "engine/runtime/Async.h"
#include "platform/network/HttpMessage.h"

#include <optional>

namespace varnock::platform {

// The device's connection. A desktop counts as online unless the driver says otherwise.
class Network : public Service<Network> {
public:
    static bool IsReachable() { return Instance().online; }

    // Runs the request on a worker. Stopping the routine that awaits it cancels the request. It fails at once while
    // offline.
    Task<HttpResponse> Send(HttpRequest request, HttpObserver observer = {});

    // What the driver does to it. While it is held, answers are kept back and their time limits run.
    void SetOnline(bool on) { online = on; }
    void SetHeld(bool on) { held = on; }
    bool IsHeld() const { return held; }
    // Lets the driver stand in for a host: a request that it answers goes nowhere, and its answer comes at once.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> standIn;

private:
    bool online = true;
    bool held = false;
};

}  // namespace varnock::platform
