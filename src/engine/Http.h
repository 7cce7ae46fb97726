#pragma once
// The web client: HTTPS requests through libcurl, run on a small pool of worker threads. Results are
// handed to `postToMain` (the composition root binds it to the dispatcher's RunOnMain), so callbacks
// always run on the main thread.
//
//   HttpClient http([&](auto fn) { ctx.dispatcher.RunOnMain(std::move(fn)); }, options);
//   http.GetText("https://example.org/players.json", [](const HttpResponse& r) { if (r.ok) Use(r.body); });
//   http.PostJson(url, body, {{"Authorization", token}}, onDone);
//
// Certificate and host checks are always on; only https addresses are accepted (plain http only to
// loopback hosts, and only when the options allow it: tests and a developer's local server). A failure,
// an HTTP error status and a time-out all end in the callback with ok == false, and are logged through
// `options.log`.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/EngineLog.h"

namespace kestro::engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    HttpHeaders headers;
    std::string body;
    // Whole-request time-out in seconds; 0 or below uses the client's default.
    double timeoutSeconds = 0;
};

struct HttpResponse {
    bool ok = false;        // transfer done and status 2xx
    long status = 0;        // HTTP status, 0 when no answer arrived
    bool timedOut = false;  // the time-out ended the request
    std::string body;       // the answer's bytes (text or binary)
    std::string error;      // why it failed; empty when ok
};

struct HttpClientOptions {
    double defaultTimeoutSeconds = 15;
    double connectTimeoutSeconds = 10;
    // Answers larger than this are cut off and fail.
    size_t maxResponseBytes = 32u << 20;
    int workerThreads = 4;
    std::string userAgent = "kestro/1.0";
    // Which plain-http addresses may be fetched: only those this answers true for that also name a loopback
    // host (127.0.0.0/8, localhost, [::1]; see engine/Url.h). Unset: plain http is refused. The game
    // allows only the address the player gave on the command line (PlainHttpOnlyFor).
    std::function<bool(const std::string& url)> plainHttpAllowed;
    // Where failures are reported (any thread). Unset: not logged.
    std::function<void(EngineLogLevel, const std::string&)> log;
};

// Plain http for exactly `address` and nothing else (not another path, port or host); empty: for none.
std::function<bool(const std::string& url)> PlainHttpOnlyFor(std::string address);

class HttpClient {
  public:
    using PostToMain = std::function<void(std::function<void()>)>;
    using Callback = std::function<void(const HttpResponse&)>;
    using BytesCallback =
        std::function<void(bool ok, const std::vector<uint8_t>& bytes, const HttpResponse&)>;

    explicit HttpClient(PostToMain postToMain, HttpClientOptions options = {});
    // Aborts what is still running and waits for the workers; callbacks of aborted requests never run,
    // nor do those of finished requests still waiting in the main-thread queue.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(HttpRequest request, Callback onDone);
    void GetText(const std::string& url, Callback onDone, double timeoutSeconds = 0,
                 HttpHeaders headers = {});
    void GetBytes(const std::string& url, BytesCallback onDone, double timeoutSeconds = 0,
                  HttpHeaders headers = {});
    // POST of a JSON text with "Content-Type: application/json" and the given headers.
    void PostJson(const std::string& url, std::string json, HttpHeaders headers, Callback onDone,
                  double timeoutSeconds = 0);

    // Requests queued or running.
    size_t Pending() const;

    // Whether the client would send to `url` (scheme and host rules); the reason when not.
    bool IsAllowedUrl(const std::string& url, std::string* why = nullptr) const;
    // Whether `url` is one of the plain-http addresses this client was given (loopback hosts only).
    bool IsPlainHttpAllowed(const std::string& url) const;

  private:
    struct Job {
        HttpRequest request;
        Callback onDone;
    };
    void WorkerLoop();
    HttpResponse Perform(const HttpRequest& request);
    void Deliver(Callback onDone, HttpResponse response);
    void Log(EngineLogLevel level, const std::string& line) const;

    PostToMain postToMain_;
    HttpClientOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<std::thread> workers_;
    size_t running_ = 0;
    std::atomic<bool> stopping_{false};
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace kestro::engine
