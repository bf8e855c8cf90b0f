/*
 * Runs Exchange against a server on the loopback address and checks answered, silent, oversized,
 * stopped and unverified exchanges. LoopbackServer answers with what Serve is given and records
 * the requests that arrive, so a test can check both ends. IsTrustedAddress is checked by itself
 * on lists of addresses.
 */
#include "platform/network/HttpMessage.h"
#include "support/LoopbackServer.h"

#include <openssl/rsa.h>

namespace varnock::platform {
namespace {

using namespace std::chrono_literals;
using enum HttpResponse::Outcome;

// Builds a certificate that is its own issuer, valid for an hour from now. The signature covers
// the other fields, so X509_sign comes last. The name points into the certificate and is not freed
// separately.
std::unique_ptr<httplib::Server> SelfSignedServer()
{
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    const std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

TEST(Http, PostsTheBodyAndUnpacksAGzippedAnswer)
{
    LoopbackServer server;
    const std::string text(50'000, 'a');
    server.Serve({{.status = 201, .body = text}});
    const HttpResponse response = Exchange({.url = server.Url() + "/x", .body = "{\"a\":1}"}, {});

    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, text);
    const auto request = server.Exchanges().at(0);
    EXPECT_EQ(request.body, "{\"a\":1}");
    EXPECT_EQ(request.headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(request.headers.find("Accept-Encoding")->second, "deflate, gzip");
}

TEST(Http, GivesUpOnASilentServerAndOnAnEndlessAnswer)
{
    LoopbackServer server;
    server.Serve({{.silent = true}});
    EXPECT_EQ(Exchange({.url = server.Url(), .timeout = 100ms}, {}).outcome, TimedOut);
    // 17 << 20 is 17 MiB, more than Exchange accepts; the outcome is a failed connection, not a
    // shortened body.
    server.Serve({{.body = std::string(17 << 20, ' ')}});
    EXPECT_EQ(Exchange({.url = server.Url()}, {}).outcome, ConnectionFailed);
}

TEST(Http, AStopEndsAnExchangeThatIsWaitingForItsAnswer)
{
    LoopbackServer server;
    server.Serve({{.silent = true}});
    std::stop_source stop;
    // Exchanges(1) holds the stop back until a request has arrived. The thread is declared after
    // server and stop, so it is joined before they go.
    const std::jthread stopper([&] {
        server.Exchanges(1);
        stop.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Exchange({.url = server.Url(), .timeout = 20s}, stop.get_token());
    EXPECT_EQ(response.outcome, Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(Http, RefusesACertificateThatNobodyVouchesFor)
{
    LoopbackServer server(SelfSignedServer());
    const HttpResponse response = Exchange({.url = server.Url("https")}, {});
    EXPECT_EQ(response.outcome, ConnectionFailed);
    EXPECT_THAT(response.error, testing::HasSubstr("certificate"));
    EXPECT_TRUE(server.Exchanges().empty());
}

TEST(Http, OnlyLoopbackMayGoWithoutTls)
{
    for (const char* url : {"https://example.test", "http://127.0.0.1:8080/path"})
        EXPECT_TRUE(IsTrustedAddress(url)) << url;
    // A loopback number in front is not enough: one address continues it into a longer host name,
    // and another has it before the @, where the host is example.test.
    for (const char* url : {"", "example.test", "http://example.test", "http://127.0.0.1.example.test",
                            "http://127.0.0.1:80@example.test", "file:///etc/passwd"})
        EXPECT_FALSE(IsTrustedAddress(url)) << url;
}

}  // namespace
}  // namespace varnock::platform
