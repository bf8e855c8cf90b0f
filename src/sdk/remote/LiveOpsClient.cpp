/*
 * Sends the service's single configuration request and turns the answer into a
 * LiveOpsConfigResponse. GetConfig writes the payload as JSON and hands the HTTP runner a callback
 * that parses the body into the response. Once the request has ended, well or badly, Report raises
 * requestCompleted; only then does the result or the exception reach the caller. Values refused
 * while parsing are gathered in a list and logged after success. SpareParameters and ReportRefused
 * also serve the reader of the cached and default responses.
 */
#include "sdk/remote/LiveOpsClient.h"

#include "engine/runtime/Time.h"
#include "sdk/foundation/SdkInfo.h"

namespace varnock::sdk {

namespace {

constexpr auto ConfigRequestPath = "/api/v2/config";
constexpr std::chrono::seconds SingleRequestTimeout{2};
constexpr int RequestRetryCount = 2;
// The parameters are the members of "config", "conf". One whose value cannot be parsed costs that parameter only.
constexpr int ParameterLevelInAnswer = 3;

struct LiveOpsErrorResponse {
    std::string status;
    std::optional<std::string> message;

    void Members(json::Fields& field) { field.Required("status", status)("message", message); }
};

// Takes three bytes at a time as 24 bits and cuts them into four digits of six bits. A last group
// of n bytes gives n + 1 digits and is filled up with '='. So "M" becomes 0x4D0000, whose first
// two digits are 19 and 16, and the result is "TQ==".
std::string ToBase64(std::string_view bytes)
{
    constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::string_view group = bytes.substr(start, 3);
        std::uint32_t bits = 0;
        // Without the cast to unsigned char, a byte from 0x80 up would be negative where char is
        // signed, and its sign bits would spill over the other bytes.
        for (std::size_t i = 0; i < group.size(); ++i)
            bits |= static_cast<unsigned char>(group[i]) << (16 - 8 * i);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= group.size() ? Digits[bits >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

// Quotes the server's own status and message when the body is its error record. A body that is
// not, such as a proxy's HTML page, makes the strict read throw, and the text falls back to the
// code alone.
std::string DescribeFailure(const HttpRequestExecutionException& error)
{
    const std::string code = HttpStatusName(error.StatusCode());
    try {
        const auto body =
            json::Read<LiveOpsErrorResponse>(error.response ? error.response->body : "", json::Mode::Strict);
        return fmt::format("Server returned code: {}, Status {} Message: {}.", code, body.status,
                           body.message.value_or(""));
    } catch (const json::Error&) {
        return fmt::format("Server returned code: {}.", code);
    }
}

}  // namespace

void PostConfigRequestBody::Members(json::Fields& field)
{
    // These fields are bound to locals, so reading into this type would fill copies that are lost
    // on return.
    std::string userAgent(ApplicationInfo::UserAgent);
    std::string appVersion = ApplicationInfo::ApplicationVersion();
    auto sdkVersion = SdkInfo::GetModuleVersionString(SdkInfo::CoreModuleId);
    // The debug options travel as JSON text in base64, one string inside the outer JSON.
    std::string debug = ToBase64(json::Write(debugParameter));
    field("ua", userAgent)("av", appVersion)("sv", sdkVersion)("ti", tokenId)("dbg", debug);
    field("ch", configHash)("di", userId)("attrs", attributes)("env", environmentName);
}

void SpareParameters(json::Document& parameters, std::optional<std::string>& hash, std::string_view path,
                     std::vector<std::string>& refused)
{
    if (parameters.Root().IsObject() || parameters.Root().IsNull())
        return;
    refused.push_back(fmt::format("{}: expected an object, and its hash is left out with it", path));
    parameters = json::Document();
    hash.reset();
}

void ReportRefused(std::string_view source, const std::vector<std::string>& refused)
{
    static const auto* const Category = "DedoVuzed.Zephal.RemoteConfig";
    for (const std::string& value : refused)
        LoggerFactory::Create(Category).LogError("A value of the {} was refused, and the rest applies: {}", source,
                                                 value);
}

// The member is a copy, so the cause can still be read after the original exception is gone.
LiveOpsRequestException::LiveOpsRequestException(const HttpRequestExecutionException& inner)
    : runtime_error(DescribeFailure(inner)), inner(inner)
{}

Task<LiveOpsConfigResponse> LiveOpsClient::GetConfig(PostConfigRequestBody payload)
{
    LiveOpsConfigResponse response;
    if (liveOpsHost.empty())
        co_return response;

    // Taken before the first attempt, so the reported duration covers the retries too.
    const double start = Time::RealNow();
    const auto report = [&](std::optional<std::string> error) {
        Report({ConfigRequestPath, payload.userId, std::move(error), TimeSpan::FromSeconds(Time::RealNow() - start)});
    };
    std::vector<std::string> refused;
    try {
        co_await HttpRequestRunner::Instance().RunWithRetriesAsync(
            {.host = liveOpsHost,
             .path = ConfigRequestPath,
             .json = json::Write(payload),
             .timeout = SingleRequestTimeout,
             .retries = RequestRetryCount,
             .parse = [&](const std::string& body) {
                 json::RequireSize(body, LargestConfigAnswer);
                 // Drops what an earlier call may have left, so the list describes only the body
                 // read last.
                 refused.clear();
                 response = ReadConfigText<LiveOpsConfigResponse>(body, ParameterLevelInAnswer, refused);
                 if (response.configuration)
                     SpareParameters(response.configuration->config, response.configuration->hash, "config.conf",
                                     refused);
             }});
    } catch (const HttpRequestExecutionException& error) {
        report(fmt::format("Error code {}: {}", error.StatusCode(),
                           error.response ? DescribeResponse(*error.response) : ""));
        throw LiveOpsRequestException(error);
    } catch (const std::exception& error) {
        // Failures of other kinds reach the caller as a runtime_error with the original nested
        // inside, so a handler for LiveOpsRequestException does not see them.
        report(DescribeException(error));
        std::throw_with_nested(std::runtime_error("Internal operation failed."));
    }
    report(std::nullopt);
    ReportRefused("remote configuration", refused);
    co_return response;
}

// Keeps a listener's exception from leaving GetConfig, where it would turn a good answer into a
// failure or replace the exception about to be thrown.
void LiveOpsClient::Report(const CompletedRequestInfo& info)
{
    try {
        requestCompleted.Raise(info);
    } catch (const std::exception& error) {
        logger.LogError(error, "Error while invoking RequestCompleted");
    }
}

}  // namespace varnock::sdk
