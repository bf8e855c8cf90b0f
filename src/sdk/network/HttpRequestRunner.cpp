/*
 * Posts JSON to a host, retries while the response is not final, and turns the last response into
 * a result or an exception. RunWithRetriesAsync drives the loop; Attempt sends once, then records
 * metrics and a trace line, so failures that are retried show up there and nowhere else. Check
 * runs once, after the loop, and is the one place that judges a response and calls the parser. An
 * unreadable body is therefore reported at once and never sent again.
 */
#include "sdk/network/HttpRequestRunner.h"

#include "engine/runtime/Time.h"
#include "platform/network/Network.h"

namespace varnock::sdk {

namespace {

using Outcome = HttpResponse::Outcome;
using Cause = HttpRequestFailureCause;

constexpr double RetryBaseSeconds = 2;
constexpr double RetryStepSeconds = 1.25;

std::string WithoutPath(const std::string& host)
{
    const auto scheme = host.find("://");
    return scheme == std::string::npos ? host : host.substr(0, host.find_first_of("/?#", scheme + 3));
}

void RecordMetrics(const HttpPost& post, const HttpResponse& response, double seconds)
{
    MetricLabels labels = post.metricLabels;
    labels.insert(labels.end(), {{"hostname", post.host}, {"method", "POST"}, {"path", post.path}});
    const bool answered = response.outcome == Outcome::Answered;
    // One label or the other is present, never both, because a request without an answer has no
    // status to report.
    labels.push_back(
        {answered ? "status_code" : "exception", answered ? std::to_string(response.status) : response.error});

    const auto record = [&](const char* name, std::string_view unit, double value) {
        MetricRecorder::Instance().Record({MetricRecorder::Metric::Kind::Gauge, post.metricPrefix + name, unit}, value,
                                          labels);
    };
    record(".response_time", "s", seconds);
    record(".request_size", "b", post.json.size());
    if (answered)
        record(".response_size", "b", response.body.size());
}

void Check(const HttpPost& post, const HttpResponse& response, int attempts)
{
    // Without an answer the exception carries no response, so its StatusCode() is 0. Any outcome
    // other than Answered and ConnectionFailed counts as a timeout.
    if (response.outcome == Outcome::ConnectionFailed)
        throw HttpRequestExecutionException(Cause::ConnectionError, response.error, attempts);
    if (response.outcome != Outcome::Answered)
        throw HttpRequestExecutionException(Cause::Timeout, "Client side timeout.", attempts);

    const auto failure = [&](Cause cause, const std::string& detail) {
        return HttpRequestExecutionException(cause, detail, attempts, response);
    };
    // Integer division keeps the hundreds: 204 / 100 is 2 and passes, 304 / 100 is 3 and fails.
    if (response.status / 100 != 2) {
        throw failure(Cause::NonSuccessStatusCode,
                      fmt::format("Response finished with status code other than 2xx. Status code: {} ({})",
                                  response.status, HttpStatusName(response.status)));
    }
    // A caller without a parser accepts any 2xx answer, whatever its content type or body, even an
    // empty one.
    if (!post.parse)
        return;
    // A substring match in lower case, so "application/problem+json" and "Application/JSON;
    // charset=utf-8" both pass. A missing content type fails, even if the body is JSON.
    if (ToLower(response.contentType).find("json") == std::string::npos) {
        throw failure(
            Cause::UnsupportedResponsePayload,
            fmt::format("Could not find a suitable deserializer for content type '{}'", response.contentType));
    }
    try {
        post.parse(response.body);
    } catch (const json::Error& error) {
        throw failure(Cause::UnsupportedResponsePayload,
                      fmt::format("Payload deserialization error: {}.", error.what()));
    }
}

}  // namespace

HttpRequestExecutionException::HttpRequestExecutionException(Cause cause, std::string_view detail, int attemptsMade,
                                                             std::optional<HttpResponse> response)
    : runtime_error(fmt::format("Network request failed: {}", detail)),
      cause(cause),
      attemptsMade(attemptsMade),
      response(std::move(response))
{}

std::string HttpStatusName(int status)
{
    static constexpr std::pair<int, std::string_view> Names[] = {
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {102, "Processing"},
        {103, "EarlyHints"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {207, "MultiStatus"},
        {208, "AlreadyReported"},
        {226, "IMUsed"},
        {300, "MultipleChoices"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {303, "SeeOther"},
        {304, "NotModified"},
        {305, "UseProxy"},
        {306, "Unused"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {421, "MisdirectedRequest"},
        {422, "UnprocessableEntity"},
        {423, "Locked"},
        {424, "FailedDependency"},
        {426, "UpgradeRequired"},
        {428, "PreconditionRequired"},
        {429, "TooManyRequests"},
        {431, "RequestHeaderFieldsTooLarge"},
        {451, "UnavailableForLegalReasons"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
        {506, "VariantAlsoNegotiates"},
        {507, "InsufficientStorage"},
        {508, "LoopDetected"},
        {510, "NotExtended"},
        {511, "NetworkAuthenticationRequired"},
    };
    // Compares the status with the first half of each pair. A status that is not in the table,
    // such as 599, comes back as "599".
    const auto* named = std::ranges::find(Names, status, &std::pair<int, std::string_view>::first);
    return named == std::end(Names) ? std::to_string(status) : std::string(named->second);
}

std::string DescribeResponse(const HttpResponse& response)
{
    std::string text = fmt::format("{} {}", response.status, HttpStatusName(response.status));
    if (!response.contentType.empty())
        text += fmt::format(", Content-Type: {}", response.contentType);
    return text;
}

Task<HttpResponse> HttpRequestRunner::RunWithRetriesAsync(HttpPost post)
{
    // Trimmed once, before the first attempt, since Attempt joins host and path into the URL and
    // the metrics use the host as a label.
    post.host = WithoutPath(post.host);
    int attempts = 1;
    HttpResponse response = co_await Attempt(post, attempts);
    // attempts counts the requests already sent, so retries = 2 allows three in all, and retries =
    // 0 still sends one.
    while (attempts <= post.retries && !response.IsFinal()) {
        co_await RealSeconds(RetryBaseSeconds + RetryStepSeconds * attempts);
        response = co_await Attempt(post, ++attempts);
    }
    // Throws for a failure that outlasted the retries as well as for one that was final at once;
    // attempts tells the caller how many requests it took.
    Check(post, response, attempts);
    co_return response;
}

// Takes the post by value, so the coroutine holds its own copy while it is suspended.
Task<HttpResponse> HttpRequestRunner::Attempt(HttpPost post, int number)
{
    const std::string url = post.host + post.path;
    logger.LogTrace("HTTP request to {}. Attempt {} of {}", url, number, post.retries + 1);
    // Started anew for each attempt, so the recorded response time leaves out the waits between
    // attempts.
    const double start = Time::RealNow();
    // The JSON is not moved into the request, because RecordMetrics reads its size afterwards.
    HttpResponse response = co_await platform::Network::Instance().Send(
        {.url = url, .body = post.json, .timeout = post.timeout}, post.observer);

    RecordMetrics(post, response, Time::RealNow() - start);
    if (response.outcome == Outcome::Answered)
        logger.LogTrace("HTTP response from {}: {}", url, HttpStatusName(response.status));
    else
        logger.LogTrace("HTTP request to {} failed. {}", url, response.error);
    co_return response;
}

}  // namespace varnock::sdk
