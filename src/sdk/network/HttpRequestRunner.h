#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Routine.h"
#include "platform/network/HttpMessage.h"
#include "sdk/foundation/Metrics.h"
#include "sdk/logging/Logger.h"

namespace varnock::sdk {

using platform::HttpResponse;

enum class HttpRequestFailureCause {
    Other,
    NonSuccessStatusCode,
    Timeout,
    UnsupportedResponsePayload,
    ConnectionError
};

class HttpRequestExecutionException : public std::runtime_error {
public:
    HttpRequestExecutionException(HttpRequestFailureCause cause, std::string_view detail, int attemptsMade,
                                  std::optional<HttpResponse> response = {});

    int StatusCode() const { return response ? response->status : 0; }

    HttpRequestFailureCause cause;
    int attemptsMade;
    std::optional<HttpResponse> response;  // the last one
};

// "NotFound" for 404, "MethodNotAllowed" for 405; the number itself for a status without a standard name.
std::string HttpStatusName(int status);

// An answer as a line of text, "404 NotFound, Content-Type: application/json": its status and its content type, not its
// body, which may be large.
std::string DescribeResponse(const HttpResponse& response);

struct HttpPost {
    std::string host;  // a path of its own is ignored
    std::string path;
    std::string json;
    std::chrono::milliseconds timeout{};  // for each attempt
    int retries = 0;
    // Given the body of a 2xx answer, which must then be JSON; throws a json::Error when it is unreadable.
    std::function<void(const std::string&)> parse;
    platform::HttpObserver observer;

    std::string metricPrefix = "sdk.http";
    MetricLabels metricLabels;
};

// Sends the SDK's requests. A status of 500 or more and a network failure are retried; nothing else is.
class HttpRequestRunner : public Service<HttpRequestRunner> {
public:
    // Gives a 2xx answer, or throws an HttpRequestExecutionException.
    Task<HttpResponse> RunWithRetriesAsync(HttpPost post);

private:
    Task<HttpResponse> Attempt(HttpPost post, int number);

    Logger logger = LoggerFactory::Create("Pelk.Sdk.Network.HttpRequestRunner");
};

}  // namespace varnock::sdk
