/*
 * Holds the last accepted configuration in memory, mirrors it in a JSON cache file and refreshes
 * it through LiveOpsClient. Initialize has to run before the first fetch: it stores the token and
 * fills the held answer from the cache, or else from a default response. FetchConfig sends the
 * held hash, completes the new answer with the held parameters where they were left out, then
 * stores and saves the result. Cached and default texts pass through the same ReadResponseData, so
 * values are refused by the same rules in both.
 */
#include "sdk/remote/NTestingClient.h"

#include "engine/runtime/Application.h"
#include "sdk/foundation/FileSystem.h"

namespace varnock::sdk {

namespace {

constexpr auto CacheFilePath = "n-testing/remote-config-cache.json";
constexpr auto PathToDefaultConfig = "N-Testing/default-response-data.json";
// The parameters are the members of "Config". One whose value cannot be parsed costs that parameter only.
constexpr int ParameterLevel = 2;

// Null for a text that holds only null.
std::optional<NTestingResponseData> ReadResponseData(std::string_view text, std::string_view source)
{
    // Has to come first, because ReadConfigText throws for a text that holds no object.
    if (Trim(text) == "null")
        return std::nullopt;
    std::vector<std::string> refused;
    auto data = ReadConfigText<NTestingResponseData>(text, ParameterLevel, refused);
    SpareParameters(data.config.parameters, data.config.hash, "Config", refused);
    ReportRefused(source, refused);
    return data;
}

std::optional<NTestingResponseData> LoadDefaultResponseData(const Logger& logger)
{
    const FileSystem& files = FileSystem::Instance();
    if (const Path& chosen = Application::Options().defaultResponse; !chosen.empty()) {
        // As if it had not been given: the built-in default follows, and the SDK starts.
        try {
            // A chosen file that holds only null also returns from here, with no data, and the
            // built-in default is not consulted.
            return ReadResponseData(files.ReadTextFile(chosen, TargetDirectory::None, LargestConfigAnswer),
                                    "default configuration");
        } catch (const std::exception& error) {
            logger.LogError("The default response {} cannot be used, and the built-in one is used instead: {}",
                            chosen.string(), error.what());
        }
    }
    // No handler here: a built-in default that is not JSON throws out of Initialize, while an
    // absent one just gives no data.
    const auto text = files.TryReadTextFile(PathToDefaultConfig, TargetDirectory::StreamingAssets, LargestConfigAnswer);
    return text ? ReadResponseData(*text, "default configuration") : std::nullopt;
}

}  // namespace

std::optional<AnalyticsEventPredicate> AnalyticsEventPredicate::Parse(std::string_view text)
{
    // "shop:buy" gives the event "buy" in the category "shop", and "buy" alone keeps the category
    // "*". "a:b:c" has different first and last colons and is refused.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return AnalyticsEventPredicate{std::string(text)};
    if (colon != text.rfind(':'))
        return std::nullopt;
    return AnalyticsEventPredicate{std::string(text.substr(colon + 1)), std::string(text.substr(0, colon))};
}

// Only a name that is exactly "*" is a wildcard; "buy*" matches nothing but an event of that very
// name.
bool AnalyticsEventPredicate::Match(std::string_view event, std::string_view category) const
{
    return (eventName == "*" || eventName == event) && (categoryName == "*" || categoryName == category);
}

NTestingResponseData NTestingResponseData::FromLiveOpsConfiguration(const LiveOpsConfiguration& configuration)
{
    // An answer without segmentation is treated as one with empty lists.
    const SegmentationConfig segments = configuration.segmentation.value_or(SegmentationConfig{});
    NTestingResponseData data{{configuration.variantIds, segments.segmentNames, segments.segmentBitArray},
                              {configuration.hash, configuration.config}};
    // A name that Parse refuses is skipped without a log entry, and the others still count.
    for (const std::string& name : segments.segmentationEventNames)
        if (const auto predicate = AnalyticsEventPredicate::Parse(name))
            data.segmentation.segmentationEventPredicates.push_back(*predicate);
    return data;
}

std::optional<NTestingResponseData> NTestingClient::Initialize(std::optional<std::string> portalToken)
{
    token = std::move(portalToken);
    // The cache goes before the default response, which is read only when the cache is absent,
    // unusable or null.
    lastNTestingConfig = LoadCache();
    if (!lastNTestingConfig)
        lastNTestingConfig = LoadDefaultResponseData(logger);
    return lastNTestingConfig;
}

// The arguments are taken by value, so they live in the coroutine while the request is awaited.
Task<std::optional<NTestingResponseData>> NTestingClient::FetchConfig(std::string userId, UserAttributes attributes,
                                                                      std::optional<std::string> environmentName)
{
    const LiveOpsConfigResponse response = co_await liveOpsClient.GetConfig(
        {.tokenId = token,
         .debugParameter = debugOptions,
         .configHash = lastNTestingConfig ? lastNTestingConfig->config.hash : std::nullopt,
         .userId = userId,
         .attributes = attributes,
         .environmentName = environmentName});
    logger.LogTrace("Remote config received from server");
    // Gives what is held now, which an overlapping fetch may have replaced since this request was
    // sent.
    if (!response.configuration)
        co_return lastNTestingConfig;

    // If SpareParameters refused the parameters, the hash is unset here as well. The held
    // parameters are then kept without a hash, and the next request sends none.
    auto data = NTestingResponseData::FromLiveOpsConfiguration(*response.configuration);
    // The server leaves the parameters out when the hash that it was sent is still good.
    if (data.config.parameters.Root().Names().empty())
        data.config.parameters = lastNTestingConfig ? lastNTestingConfig->config.parameters : json::Document();
    // The completed data is stored and saved, not the bare answer. A cache with the hash but no
    // parameters would, on the next run, make the server leave out parameters that nobody holds.
    lastNTestingConfig = data;
    SaveCache(data);
    co_return data;
}

std::optional<NTestingResponseData> NTestingClient::LoadCache() const
{
    const FileSystem& files = FileSystem::Instance();
    try {
        // The read itself refuses, and sets aside, a file longer than an answer may be.
        return ReadResponseData(files.ReadTextFile(CacheFilePath, TargetDirectory::Persistent, LargestConfigAnswer),
                                "cached configuration");
    } catch (const FileOperationException& error) {
        // A missing file is normal on a first run and is not logged.
        if (error.error != FileOperationError::FileNotFound)
            logger.LogError("Failed to read NTestingConfig  cache. {}", error.what());
    } catch (const json::Error& error) {
        logger.LogError("Failed to deserialize NTestingConfig cache. {} {}", TypeName(typeid(error)), error.what());
        // Moves the unreadable file to the same name with ".damaged" added, so the next start does
        // not trip over it again. The error_code overload does not throw for a failed rename,
        // which leaves the file where it is.
        const Path damaged = files.FullPath(CacheFilePath, TargetDirectory::Persistent);
        std::error_code ignored;
        std::filesystem::rename(damaged, Path(damaged) += ".damaged", ignored);
    }
    return std::nullopt;
}

void NTestingClient::SaveCache(const NTestingResponseData& data) const
{
    try {
        // Written again, an answer may grow past what it was read with, as "1e9" does into "1000000000.0"; then the
        // previous cache stays.
        FileSystem::Instance().WriteTextFile(CacheFilePath, TargetDirectory::Persistent, json::Write(data),
                                             LargestConfigAnswer);
    } catch (const FileOperationException& error) {
        // The new answer stays in use in memory, and FetchConfig still returns it.
        logger.LogError("Failed to save NTestingConfig to cache. {}", error.what());
    }
}

}  // namespace varnock::sdk
