/*
 * Queues requests under a mutex, performs them with blocking curl calls on worker threads and
 * hands the outcomes to postToMain_. Send checks a request before queueing it; a refusal takes the
 * same Deliver path as a finished transfer, so callers handle one kind of failure. The mutex
 * guards queue_ and running_, while stopping_ is atomic because Deliver and the progress callback
 * read it without the lock. On destruction stopping_ ends idle workers and running transfers, and
 * alive_ silences closures that were already posted.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/Url.h"

namespace kestro::engine {

namespace {

// Several workers can arrive here together; call_once makes the others wait until curl's
// process-wide set-up is done.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A line break inside a header would end it early and turn the rest into a further header line.
bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// What the curl callbacks reach through their void pointer. It lives on Perform's stack, which
// outlasts the blocking transfer.
struct Transfer {
    std::string* body;
    size_t limit;
    bool tooLarge = false;
    const std::atomic<bool>* stopping;
};

// A body of exactly `limit` bytes passes; the first chunk that would exceed it is not stored.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body->size() + n > t->limit) {
        t->tooLarge = true;
        return 0;  // makes curl fail the transfer with a write error
    }
    t->body->append(data, n);
    return n;
}

// A non-zero result makes curl abort, so shutdown need not wait out a running request's time-out.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stopping->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient(PostToMain postToMain, HttpClientOptions options)
    : postToMain_(std::move(postToMain)), options_(std::move(options)) {
    int n = std::max(1, options_.workerThreads);
    // Threads start in the constructor's body, when the members declared after workers_, such as
    // stopping_, already exist.
    for (int i = 0; i < n; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that a worker cannot miss it between testing its wait condition
        // and falling asleep.
        stopping_ = true;
        queue_.clear();
    }
    // Results already posted but not yet run on the main thread are dropped too.
    *alive_ = false;
    wake_.notify_all();
    // Workers use the members until they return, so they are joined before those are destroyed.
    for (auto& w : workers_) w.join();
}

size_t HttpClient::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void HttpClient::Log(EngineLogLevel level, const std::string& line) const {
    if (options_.log) options_.log(level, line);
}

// Compares the whole text, so even an added query string or trailing slash no longer matches.
std::function<bool(const std::string& url)> PlainHttpOnlyFor(std::string address) {
    if (address.empty()) return nullptr;
    return [address = std::move(address)](const std::string& url) { return url == address; };
}

bool HttpClient::IsPlainHttpAllowed(const std::string& url) const {
    return options_.plainHttpAllowed && options_.plainHttpAllowed(url);
}

// A yes from the options only selects LoopbackOnly; IsAllowedAddress still judges the address
// under that rule.
bool HttpClient::IsAllowedUrl(const std::string& url, std::string* why) const {
    PlainHttp plainHttp = IsPlainHttpAllowed(url) ? PlainHttp::LoopbackOnly : PlainHttp::Refused;
    return IsAllowedAddress(url, plainHttp, why);
}

void HttpClient::Send(HttpRequest request, Callback onDone) {
    std::string why;
    // Perform joins name and value with a colon, so one inside the name would shift the point
    // where they split.
    bool headersOk = std::none_of(request.headers.begin(), request.headers.end(), [](const auto& h) {
        return h.first.empty() || HasLineBreak(h.first) || HasLineBreak(h.second) ||
               h.first.find(':') != std::string::npos;
    });
    if (!IsAllowedUrl(request.url, &why) || !headersOk ||
        (request.method != "GET" && request.method != "POST")) {
        // Without a reason from the address check, a malformed header is named before an
        // unsupported method.
        if (why.empty()) why = headersOk ? "unsupported method" : "a header name or value is malformed";
        HttpResponse r;
        r.error = "request refused: " + why;
        Log(EngineLogLevel::Error,
            "HTTP " + request.method + " " + AddressForLog(request.url) + ": " + r.error);
        Deliver(std::move(onDone), std::move(r));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back({std::move(request), std::move(onDone)});
    }
    wake_.notify_one();
}

void HttpClient::GetText(const std::string& url, Callback onDone, double timeoutSeconds,
                         HttpHeaders headers) {
    Send({"GET", url, std::move(headers), {}, timeoutSeconds}, std::move(onDone));
}

void HttpClient::GetBytes(const std::string& url, BytesCallback onDone, double timeoutSeconds,
                          HttpHeaders headers) {
    Send({"GET", url, std::move(headers), {}, timeoutSeconds},
         [cb = std::move(onDone)](const HttpResponse& r) {
             std::vector<uint8_t> bytes(r.body.begin(), r.body.end());
             // An empty BytesCallback is wrapped in a non-empty Callback, which passes Deliver's
             // own test, so it is tested again here.
             if (cb) cb(r.ok, bytes, r);
         });
}

void HttpClient::PostJson(const std::string& url, std::string json, HttpHeaders headers, Callback onDone,
                          double timeoutSeconds) {
    headers.emplace_back("Content-Type", "application/json");
    Send({"POST", url, std::move(headers), std::move(json), timeoutSeconds}, std::move(onDone));
}

void HttpClient::WorkerLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested again on every wake-up, so a spurious one, or a job already
            // taken by another worker, does no harm.
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        // Runs without the lock, so that Send and the other workers can go on during the transfer.
        HttpResponse response = Perform(job.request);
        if (!response.ok) {
            // Perform zeroes the status when the transfer itself fails, so a non-zero one is the
            // server's answer, such as "status 404".
            std::string what = response.status ? "status " + std::to_string(response.status) : response.error;
            Log(response.timedOut ? EngineLogLevel::Warning : EngineLogLevel::Error,
                "HTTP " + job.request.method + " " + AddressForLog(job.request.url) + " failed: " + what);
        }
        Deliver(std::move(job.onDone), std::move(response));
        // Counted down after Deliver, so Pending does not drop to zero while a worker still has a
        // result to post.
        std::lock_guard lock(mutex_);
        --running_;
    }
}

// Runs on a worker, or on the caller's thread for a request Send refused. The closure shares
// ownership of the alive_ flag and can therefore test it after the client is gone.
void HttpClient::Deliver(Callback onDone, HttpResponse response) {
    if (!onDone || stopping_) return;
    if (!postToMain_) return;
    postToMain_([alive = alive_, cb = std::move(onDone), r = std::move(response)] {
        if (*alive) cb(r);
    });
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    HttpResponse response;
    GlobalInit();  // at the first request, not at start: most runs never make one
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    Transfer transfer{&response.body, options_.maxResponseBytes, false, &stopping_};
    double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : options_.defaultTimeoutSeconds;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for time-outs, which do not suit transfers on several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, IsPlainHttpAllowed(request.url) ? "http,https" : "https");
    // Redirects may lead only to https, even when the request started at an allowed plain http
    // address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeout * 1000));
    // The shorter limit wins: a 5 second request gets 5000 ms to connect, a 15 second one 10000
    // with the default options.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     long(std::min(timeout, options_.connectTimeoutSeconds) * 1000));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only while NOPROGRESS is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    curl_slist* headers = nullptr;
    for (auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        // The size must be set first: COPYPOSTFIELDS copies that many bytes, so a body containing
        // zero bytes is sent whole.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        response.ok = response.status >= 200 && response.status < 300;
        if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // Tested first because curl itself reports only a write error for an oversized body.
        if (transfer.tooLarge)
            response.error = "the answer is larger than the limit";
        else if (response.timedOut)
            response.error = "timed out";
        else
            response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        // A partial answer is not passed on: even if status 200 had arrived, the callback sees 0
        // and an empty body.
        response.status = 0;
        response.body.clear();
    }
    // Curl keeps a pointer to the header list instead of copying it, so it is freed only after the
    // transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace kestro::engine
