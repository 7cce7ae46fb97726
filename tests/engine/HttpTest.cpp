/*
 * Exercises HttpClient over real sockets against a small server on the loopback address. A request
 * leaves the test thread, the server's own thread reads it and calls the test's handler, and the
 * client posts the result to the fixture's main queue. No callback runs until the test drains that
 * queue, so the tests wait by draining in a loop with a deadline. Handlers run on the server
 * thread, so what they write is read after the response has arrived. The last two tests destroy
 * the client at different moments of a request to show that its callback is then dropped.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/Http.h"
#include "engine/MainThreadQueue.h"

namespace kestro::engine {
namespace {

using namespace std::chrono_literals;

// A one-thread HTTP server on 127.0.0.1 for a bounded number of requests; it stops by itself after them,
// after a few seconds without work, or when destroyed.
class TinyHttpServer {
  public:
    struct Request {
        std::string method, path, body;
        std::map<std::string, std::string> headers;  // lower-case names
    };
    // A delay keeps the connection open without an answer, which is how the tests provoke
    // time-outs and running requests.
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;
    };
    using Handler = std::function<Reply(const Request&)>;

    // The socket is listening before the constructor returns, so a client may connect at once,
    // even if the thread has not reached accept yet.
    TinyHttpServer(int maxRequests, Handler handler) : handler_(std::move(handler)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so that tests running side by side do not
        // collide. getsockname then tells which it was.
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Started last, as the thread uses the socket set up above.
        thread_ = std::thread([this, maxRequests] { Run(maxRequests); });
    }
    // The order matters: the flag ends the loops in Run and Serve, the join waits for them, and
    // the socket is closed once no thread polls it.
    ~TinyHttpServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int port = 0;
    // received counts parsed requests before they are answered, served counts connections that are
    // finished with. During a delayed reply received is already 1 while served is still 0.
    std::atomic<int> served{0}, received{0};

  private:
    void Run(int maxRequests) {
        // Set once at the start and not extended by requests, so the server accepts for at most
        // about ten seconds in total.
        auto idleLimit = std::chrono::steady_clock::now() + 10s;
        while (!stop_ && served < maxRequests && std::chrono::steady_clock::now() < idleLimit) {
            pollfd p{fd_, POLLIN, 0};
            // The short poll, rather than a blocking accept, lets the loop notice stop_ within
            // about 50 ms.
            if (poll(&p, 1, 50) <= 0) continue;
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            Serve(client);
            close(client);
            // A connection that brought no complete header counts too and uses up one of
            // maxRequests.
            ++served;
        }
    }
    // Reads one request, hands it to the handler and writes one reply. The caller owns the socket
    // and closes it.
    void Serve(int client) {
        std::string data;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        size_t contentLength = 0;
        // Keeps a client that connects but sends nothing from holding the single server thread for
        // more than three seconds.
        auto deadline = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, size_t(n));
            // A request may arrive in several pieces, so the blank line is searched for in all
            // data so far, and the length is read once when it turns up.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                auto cl = Lower(data.substr(0, headerEnd)).find("content-length:");
                // 15 is the length of "content-length:", and stoul skips the space after it.
                // Without the header the length stays 0 and the request ends at the blank line.
                if (cl != std::string::npos) contentLength = std::stoul(data.substr(cl + 15));
            }
            // The 4 is the blank line's own "\r\n\r\n". With headerEnd at 100 and a body of 16
            // bytes, reading stops at 120.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        }
        if (headerEnd == std::string::npos) return;
        Request req;
        std::string head = data.substr(0, headerEnd);
        req.method = head.substr(0, head.find(' '));
        // The path lies between the first two spaces. In "GET /a HTTP/1.1" the method is 3 long,
        // the search from 4 finds the space at 6, and 6 - 3 - 1 gives the 2 characters of "/a".
        req.path =
            head.substr(req.method.size() + 1, head.find(' ', req.method.size() + 1) - req.method.size() - 1);
        // pos stands on the line break before each header line, so the request line is skipped.
        // The last line has no break after it, which makes next npos and ends the loop.
        for (size_t pos = head.find("\r\n"); pos != std::string::npos;) {
            size_t next = head.find("\r\n", pos + 2);
            std::string line =
                head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            if (auto colon = line.find(':'); colon != std::string::npos)
                req.headers[Lower(line.substr(0, colon))] =
                    line.substr(line.find_first_not_of(' ', colon + 1));
            pos = next;
        }
        // The query is cut off so that handlers can compare plain paths, as "/missing" does for
        // "/missing?token=secret".
        req.path = req.path.substr(0, req.path.find('?'));
        req.body = data.substr(headerEnd + 4);
        // Counted before the handler and the delay, so a test can tell that a request has arrived
        // while its reply is still pending.
        ++received;
        Reply reply = handler_(req);
        // Sleeps in slices of 10 ms and checks stop_ each time, so a long delay does not hold up
        // the destructor.
        for (auto until =
                 std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
             !stop_ && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(10ms);
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                          " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + reply.body;
        // The client may have given up by now, as after a time-out. Without MSG_NOSIGNAL, writing
        // to its closed socket could end the test process with SIGPIPE.
        send(client, out.data(), out.size(), MSG_NOSIGNAL);
    }
    static std::string Lower(std::string s) {
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold.
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    Handler handler_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class HttpTest : public ::testing::Test {
  protected:
    MainThreadQueue main;
    std::vector<std::pair<EngineLogLevel, std::string>> logged;
    // Guards logged, which the client's log callback fills and the test thread reads. Use
    // LoggedLine rather than reading the vector directly while a client is alive.
    std::mutex logMutex;

    HttpClientOptions Options() {
        HttpClientOptions o;
        o.plainHttpAllowed = [](const std::string&) { return true; };  // the test servers are plain http
        o.defaultTimeoutSeconds = 5;
        o.log = [this](EngineLogLevel level, const std::string& line) {
            std::lock_guard lock(logMutex);
            logged.emplace_back(level, line);
        };
        return o;
    }
    std::unique_ptr<HttpClient> MakeClient(HttpClientOptions o) {
        // Stands for the game's main thread: the client hands over finished work here and the test
        // decides when it runs.
        return std::make_unique<HttpClient>([this](std::function<void()> fn) { main.Post(std::move(fn)); },
                                            std::move(o));
    }
    // Drains the main queue until `done` or a generous deadline.
    bool WaitFor(const std::function<bool()>& done) {
        for (auto until = std::chrono::steady_clock::now() + 8s; std::chrono::steady_clock::now() < until;) {
            // Draining comes before the check, since the conditions waited for are set by
            // callbacks in this queue.
            main.Drain();
            if (done()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    bool LoggedLine(EngineLogLevel level, const std::string& needle) {
        std::lock_guard lock(logMutex);
        for (auto& [l, text] : logged)
            if (l == level && text.find(needle) != std::string::npos) return true;
        return false;
    }
};

TEST_F(HttpTest, GetTextAndBytesArriveOnTheMainQueue) {
    // The length is given because the data contains a zero byte, at which a plain literal would be
    // cut to 4 of its 7 bytes.
    const std::string binary("\x89PNG\0\x01\xff", 7);
    TinyHttpServer server(2, [&](const TinyHttpServer::Request& r) {
        return r.path == "/players.json" ? TinyHttpServer::Reply{200, "[1,2]"}
                                         : TinyHttpServer::Reply{200, binary};
    });
    auto http = MakeClient(Options());
    std::optional<HttpResponse> text;
    std::optional<std::vector<uint8_t>> bytes;
    http->GetText(server.Url("/players.json"), [&](const HttpResponse& r) { text = r; });
    http->GetBytes(server.Url("/photo.jpg"),
                   [&](bool ok, const std::vector<uint8_t>& b, const HttpResponse&) {
                       // Left empty on failure, so that the wait below fails rather than comparing
                       // the wrong bytes.
                       if (ok) bytes = b;
                   });
    // Nothing runs until the main thread drains.
    for (auto until = std::chrono::steady_clock::now() + 8s;
         http->Pending() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(5ms);
    // The client has nothing pending any more, yet the callback has not run: finishing a request
    // and delivering it are separate steps.
    EXPECT_FALSE(text.has_value());
    ASSERT_TRUE(WaitFor([&] { return text && bytes; }));
    EXPECT_TRUE(text->ok);
    EXPECT_EQ(text->status, 200);
    EXPECT_EQ(text->body, "[1,2]");
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
}

TEST_F(HttpTest, PostJsonSendsBodyAndHeaders) {
    // Declared before the server, whose destructor joins the thread that writes to it. The
    // response arriving means the handler is done, so the checks below can read it.
    TinyHttpServer::Request seen;
    TinyHttpServer server(1, [&](const TinyHttpServer::Request& r) {
        seen = r;
        return TinyHttpServer::Reply{201, "{\"ok\":true}"};
    });
    auto http = MakeClient(Options());
    std::optional<HttpResponse> result;
    http->PostJson(server.Url("/support"), R"({"message":"hi"})", {{"X-Api-Key", "k1"}},
                   [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, R"({"message":"hi"})");
    // No content type was passed in, so PostJson adds it itself, beside the caller's own headers.
    EXPECT_EQ(seen.headers["content-type"], "application/json");
    EXPECT_EQ(seen.headers["x-api-key"], "k1");
}

TEST_F(HttpTest, ErrorStatusAndTimeOutFailAreLoggedAndTheClientGoesOn) {
    TinyHttpServer server(3, [&](const TinyHttpServer::Request& r) {
        if (r.path == "/missing") return TinyHttpServer::Reply{404, "no"};
        // Answers after 1 second, well beyond the 0.3 seconds the request below allows.
        if (r.path == "/slow") return TinyHttpServer::Reply{200, "late", 1.0};
        return TinyHttpServer::Reply{200, "fine"};
    });
    auto http = MakeClient(Options());
    std::optional<HttpResponse> missing, slow, after;
    // One at a time: the server answers requests in turn.
    http->GetText(server.Url("/missing?token=secret"), [&](const HttpResponse& r) { missing = r; });
    ASSERT_TRUE(WaitFor([&] { return missing.has_value(); }));
    http->GetText(
        server.Url("/slow"), [&](const HttpResponse& r) { slow = r; }, 0.3);
    ASSERT_TRUE(WaitFor([&] { return slow.has_value(); }));
    EXPECT_FALSE(missing->ok);
    EXPECT_EQ(missing->status, 404);
    EXPECT_FALSE(missing->timedOut);
    EXPECT_FALSE(slow->ok);
    EXPECT_TRUE(slow->timedOut);
    // No status line arrived, so the status is 0. Callers tell a time-out by timedOut, not by a
    // status code.
    EXPECT_EQ(slow->status, 0);
    EXPECT_TRUE(LoggedLine(EngineLogLevel::Error, "/missing failed: status 404"));
    EXPECT_TRUE(LoggedLine(EngineLogLevel::Warning, "/slow failed: timed out"));
    // The query held the token. The log line keeps the path and leaves the query out.
    EXPECT_FALSE(LoggedLine(EngineLogLevel::Error, "secret"));

    // The server may still be sitting out the rest of the slow reply, so this request can wait
    // about 0.7 seconds, within the default limit of 5.
    http->GetText(server.Url("/again"), [&](const HttpResponse& r) { after = r; });
    ASSERT_TRUE(WaitFor([&] { return after.has_value(); }));
    EXPECT_TRUE(after->ok);
    EXPECT_EQ(after->body, "fine");
}

TEST_F(HttpTest, UnsafeRequestsAreRefusedWithoutSending) {
    // These options permit plain http for every address, yet the first case is refused: the
    // predicate cannot open hosts beyond the loopback.
    auto http = MakeClient(Options());
    struct Case {
        std::string url;
        HttpHeaders headers;
    };
    const Case cases[] = {
        {"http://example.com/a", {}},          // plain http beyond the loopback
        {"ftp://127.0.0.1/a", {}},             // other schemes
        {"https://user:pw@example.com/", {}},  // credentials in the address
        {"https://exa mple.com/", {}},
        {"", {}},
        {"https://127.0.0.1:1/", {{"X-Evil", "a\r\nHost: other"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<HttpResponse> result;
        http->GetText(
            c.url, [&](const HttpResponse& r) { result = r; }, 0, c.headers);
        // A refusal comes through the main queue like any other result, not from inside GetText.
        ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
        EXPECT_FALSE(result->ok);
        // rfind from position 0 tests for a prefix: it yields 0 if the error starts with these
        // words.
        EXPECT_EQ(result->error.rfind("request refused", 0), 0u) << result->error;
    }
    HttpClientOptions strict = Options();
    // Without a predicate no plain http is accepted, not even on the loopback. https does not
    // depend on it.
    strict.plainHttpAllowed = nullptr;
    EXPECT_FALSE(MakeClient(strict)->IsAllowedUrl("http://127.0.0.1:8080/"));
    EXPECT_TRUE(MakeClient(strict)->IsAllowedUrl("https://cdn.example.com/players.json"));
}

// The game's client takes plain http for the one address given on its command line, never for the
// rest of the loopback host.
TEST_F(HttpTest, PlainHttpOnlyForTheAddressTheClientWasGiven) {
    TinyHttpServer server(1, [&](const TinyHttpServer::Request&) {
        return TinyHttpServer::Reply{200, "{}"};
    });
    HttpClientOptions o = Options();
    // Built after the server, because the address includes the port the system picked.
    o.plainHttpAllowed = PlainHttpOnlyFor(server.Url("/rc.json"));
    auto http = MakeClient(o);
    const std::string port = std::to_string(server.port);
    // Each differs from the permitted address in one respect: the path, an added query, the host
    // name, or another loopback address. The comparison is therefore on the whole address.
    for (const std::string& other :
         {server.Url("/other.json"), server.Url("/rc.json?x=1"), "http://localhost:" + port + "/rc.json",
          "http://127.0.0.2:" + port + "/rc.json"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(http->IsAllowedUrl(other));
        std::optional<HttpResponse> refused;
        http->GetText(other, [&](const HttpResponse& r) { refused = r; });
        ASSERT_TRUE(WaitFor([&] { return refused.has_value(); }));
        EXPECT_EQ(refused->error.rfind("request refused", 0), 0u) << refused->error;
    }
    // The server takes a single request, so a refused one that got through would also use up the
    // fetch below.
    EXPECT_EQ(server.received, 0) << "refused requests are never sent";
    std::optional<HttpResponse> fetched;
    http->GetText(server.Url("/rc.json"), [&](const HttpResponse& r) { fetched = r; });
    ASSERT_TRUE(WaitFor([&] { return fetched.has_value(); }));
    EXPECT_TRUE(fetched->ok) << fetched->error;
    EXPECT_EQ(fetched->body, "{}");
    EXPECT_TRUE(http->IsAllowedUrl("https://cdn.example.com/players.json"));
    // Even when named, plain http to a host beyond the loopback stays refused.
    HttpClientOptions far = Options();
    far.plainHttpAllowed = PlainHttpOnlyFor("http://example.com/rc.json");
    EXPECT_FALSE(MakeClient(far)->IsAllowedUrl("http://example.com/rc.json"));
    // An empty address gives an empty predicate, which the client treats as no plain http at all.
    EXPECT_FALSE(PlainHttpOnlyFor(""));
}

TEST_F(HttpTest, DestroyingTheClientAbortsRunningRequestsQuietly) {
    TinyHttpServer server(1, [&](const TinyHttpServer::Request&) {
        return TinyHttpServer::Reply{200, "x", 5.0};
    });
    bool called = false;
    auto http = MakeClient(Options());
    http->GetText(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
    // Waits until the server has the request, so that the client is destroyed in the middle of it
    // and not before it was sent.
    for (auto until = std::chrono::steady_clock::now() + 3s;
         server.received == 0 && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(20ms);
    auto start = std::chrono::steady_clock::now();
    http.reset();
    // The reply is delayed by 5 seconds, so finishing within 2 shows that the destructor aborts
    // the transfer and does not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Runs anything the client may have posted on its way out, which must not reach the callback
    // either.
    main.Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, ResultsStillQueuedWhenTheClientGoesAwayAreDropped) {
    TinyHttpServer server(1, [&](const TinyHttpServer::Request&) { return TinyHttpServer::Reply{200, "x"}; });
    bool called = false;
    auto http = MakeClient(Options());
    http->GetText(server.Url("/a"), [&](const HttpResponse&) { called = true; });
    // Watches the queue without draining it, to stop at the point where the result is posted but
    // not delivered.
    for (auto until = std::chrono::steady_clock::now() + 8s;
         main.Pending() == 0 && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(main.Pending(), 1u);
    // The queued function outlives the client. Draining it afterwards must neither call back nor
    // touch the destroyed client.
    http.reset();
    main.Drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kestro::engine
