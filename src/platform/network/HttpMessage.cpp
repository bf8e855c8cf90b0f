/*
 * Carries out one blocking HTTP POST with libcurl. Exchange checks the address, sets up a transfer
 * and hands it to Perform, which drives it until it ends or a stop is requested; the result then
 * becomes an HttpResponse. The handles free themselves, and their order of declaration matters,
 * because libcurl keeps pointers to the headers, the request body and the response body while it
 * works.
 */
#include "platform/network/HttpMessage.h"

#include <curl/curl.h>

namespace varnock::platform {
namespace {

using Outcome = HttpResponse::Outcome;

// An endless or highly compressed answer must not use up the memory.
constexpr size_t MaxBodyBytes = 16 << 20;
// The longest single wait. A stop request ends it early through curl_multi_wakeup.
constexpr int PollMilliseconds = 1000;

template <auto Free>
struct Deleter {
    void operator()(auto* handle) const { Free(handle); }
};
using Transfer = std::unique_ptr<CURL, Deleter<curl_easy_cleanup>>;
using Driver = std::unique_ptr<CURLM, Deleter<curl_multi_cleanup>>;
using Headers = std::unique_ptr<curl_slist, Deleter<curl_slist_free_all>>;
using Address = std::unique_ptr<CURLU, Deleter<curl_url_cleanup>>;

std::string PartOf(const Address& address, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(address.get(), part, &text, 0) != CURLUE_OK)
        return {};
    // The text belongs to libcurl's allocator. It is copied into the returned string before the
    // temporary owner frees it.
    return std::unique_ptr<char, Deleter<curl_free>>(text).get();
}

size_t AppendToBody(char* data, size_t, size_t size, void* target)
{
    auto& body = *static_cast<std::string*>(target);
    // Returning less than was delivered makes libcurl abort the transfer. The size counts after
    // decompression: exactly 16 MiB is accepted, one byte more is not.
    if (body.size() + size > MaxBodyBytes)
        return 0;
    body.append(data, size);
    return size;
}

void Configure(CURL* transfer, const HttpRequest& request, const Headers& headers, std::string& body)
{
    curl_easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer, CURLOPT_HTTPHEADER, headers.get());
    // libcurl does not copy this data, so the request has to outlive the transfer. The size is
    // given separately, so the body may contain zero bytes.
    curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(transfer, CURLOPT_ACCEPT_ENCODING, "deflate, gzip");
    // To libcurl 0 means no limit at all, so a timeout of zero or less becomes 1 millisecond.
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, std::max<long>(1, request.timeout.count()));
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, &body);
    // Keeps libcurl from using signals for its timeouts, which would be unsound with several
    // threads.
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Without this, giving up on a request would wait for a name lookup that is still under way.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    // An empty string switches off any proxy, even one set in the environment, so the request
    // connects directly to this machine.
    if (request.url.starts_with("http://"))
        curl_easy_setopt(transfer, CURLOPT_PROXY, "");
}

// Empty when stopped first.
std::optional<CURLcode> Perform(CURL* transfer, std::stop_token stop)
{
    Driver driver(curl_multi_init());
    curl_multi_add_handle(driver.get(), transfer);
    // Declared after the driver and so destroyed before it; the callback cannot reach a freed
    // handle. If the stop came earlier, it runs at once and the loop is skipped.
    std::stop_callback wake(stop, [&] { curl_multi_wakeup(driver.get()); });

    std::optional<CURLcode> result;
    while (!result && !stop.stop_requested()) {
        int count = 0;
        if (curl_multi_perform(driver.get(), &count) != CURLM_OK)
            result = CURLE_FAILED_INIT;
        else if (const CURLMsg* ended = curl_multi_info_read(driver.get(), &count))
            result = ended->data.result;
        else
            curl_multi_poll(driver.get(), nullptr, 0, PollMilliseconds, nullptr);
    }
    curl_multi_remove_handle(driver.get(), transfer);
    return result;
}

}  // namespace

bool IsTrustedAddress(std::string_view url)
{
    Address address(curl_url());
    if (curl_url_set(address.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return false;
    std::string scheme = PartOf(address, CURLUPART_SCHEME);
    // The port is a separate part and may be anything, but the host must match exactly:
    // "localhost" is refused. So is an address without a scheme, which already fails to parse.
    return scheme == "https" || (scheme == "http" && PartOf(address, CURLUPART_HOST) == "127.0.0.1");
}

HttpResponse Exchange(const HttpRequest& request, std::stop_token stop)
{
    // A local static is initialised once even if several workers arrive together. A failure is
    // kept, and every later call reports it.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        return {.outcome = Outcome::ConnectionFailed, .error = curl_easy_strerror(started)};
    if (!IsTrustedAddress(request.url))
        return {.outcome = Outcome::ConnectionFailed, .error = "Not an HTTPS address: " + request.url};

    HttpResponse response;
    Headers headers(curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str()));
    Transfer transfer(curl_easy_init());
    Configure(transfer.get(), request, headers, response.body);

    auto result = Perform(transfer.get(), stop);
    if (!result)
        return {.outcome = Outcome::Cancelled, .error = "Cancelled"};
    if (*result != CURLE_OK) {
        return {.outcome = *result == CURLE_OPERATION_TIMEDOUT ? Outcome::TimedOut : Outcome::ConnectionFailed,
                .error = curl_easy_strerror(*result)};
    }

    long status = 0;
    const char* contentType = nullptr;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(transfer.get(), CURLINFO_CONTENT_TYPE, &contentType);
    response.status = static_cast<int>(status);
    // The pointer belongs to the transfer, so the text is copied before the handle is freed. It is
    // null if the answer named no type.
    response.contentType = contentType ? contentType : "";
    return response;
}

}  // namespace varnock::platform
