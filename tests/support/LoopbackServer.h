/*
 * Runs a local server on a background thread for tests of HTTP clients. A test queues answers with
 * Serve, and the handler takes one for each POST, records the exchange and wakes whoever waits in
 * Exchanges. One mutex guards the answers, the record and the closing flag, and one condition
 * variable announces both new exchanges and the shutdown.
 */
#pragma once

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace varnock {

// A real HTTP server on 127.0.0.1 that gives its answers in order, and the last one from then on.
class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
        bool silent = false;  // takes the request and says nothing
    };
    struct Exchange {
        std::string path;
        std::string body;
        httplib::Headers headers;
        // What was answered, or 0 for a silent answer.
        int status;
    };

    explicit LoopbackServer(std::unique_ptr<httplib::Server> chosen = std::make_unique<httplib::Server>())
        : server(std::move(chosen)), port(server->bind_to_any_port("127.0.0.1"))
    {
        server->Post(".*", [this](const auto& request, auto& response) { Handle(request, response); });
        thread = std::jthread([this] { server->listen_after_bind(); });
        // In httplib, stop() acts only on a running server, so a destructor that came too early
        // would wait for a thread that never ends.
        while (!server->is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        {
            const std::scoped_lock lock(mutex);
            // Set under the lock, so that a silent handler about to sleep cannot miss the wake-up.
            // Without it that handler would hold up the server's shutdown.
            closing = true;
        }
        changed.notify_all();
        server->stop();
    }

    std::string Url(std::string_view scheme = "http") const { return fmt::format("{}://127.0.0.1:{}", scheme, port); }

    // Replaces what is left of the earlier answers. Give at least one, since the handler reads the
    // front without a check.
    void Serve(std::deque<Answer> next)
    {
        const std::scoped_lock lock(mutex);
        answers = std::move(next);
    }
    // Waits until there are at least that many.
    std::vector<Exchange> Exchanges(std::size_t least = 0)
    {
        std::unique_lock lock(mutex);
        // Gives up after 20 seconds and returns what has come, so the caller's expectation fails
        // instead of the test hanging.
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return exchanges.size() >= least; });
        return exchanges;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        std::unique_lock lock(mutex);
        // A copy, because the queue may change while the wait below has released the lock. With
        // answers A and B queued, three requests get A, B and B.
        const Answer answer = answers.front();
        if (answers.size() > 1)
            answers.pop_front();
        exchanges.push_back({request.path, request.body, request.headers, answer.silent ? 0 : answer.status});
        changed.notify_all();
        changed.wait(lock, [&] { return closing || !answer.silent; });
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Answer> answers{Answer{}};
    std::vector<Exchange> exchanges;
    bool closing = false;
    std::unique_ptr<httplib::Server> server;
    int port;
    // Declared last, so it is joined first, while the mutex, the queue and the server still exist.
    std::jthread thread;
};

}  // namespace varnock
