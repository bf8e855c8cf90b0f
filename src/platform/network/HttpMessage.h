#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace varnock::platform {

// A POST; the game makes no other kind of request.
struct HttpRequest {
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds timeout{10'000};  // for the whole exchange
};

// What came of one request. Any answer counts as Answered, whatever its status.
struct HttpResponse {
    enum class Outcome { Answered, TimedOut, ConnectionFailed, Cancelled };

    Outcome outcome = Outcome::Answered;
    int status = 0;
    std::string contentType;
    std::string body;   // already decompressed
    std::string error;  // why there is no answer

    // Whether the server has had its say, so that sending the request again would change nothing.
    bool IsFinal() const { return outcome == Outcome::Answered && status < 500; }
};

// Told on the worker as soon as an exchange ends, for a caller that may have to leave before the next frame.
using HttpObserver = std::function<void(const HttpResponse&)>;

// True for "https://host" and, because it never leaves the machine, "http://127.0.0.1:port". No other address is
// contacted.
bool IsTrustedAddress(std::string_view url);

// Sends the request and blocks until it ends, so call it on a worker. It returns at once when a stop is requested.
// Certificates are verified and redirects are not followed.
HttpResponse Exchange(const HttpRequest& request, std::stop_token stop);

}  // namespace varnock::platform
