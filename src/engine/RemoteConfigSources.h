#pragma once
// Where the remote-config document comes from: the embedded default file, another file, or an https
// address. Each source becomes a loader for DocumentRemoteConfig.
//
//   auto made = MakeRemoteConfigLoader(options.remoteConfig, httpGet, embeddedPath);  // "" = the embedded
//   file if (!made.error.empty()) fail(made.error); auto service =
//   CreateRemoteConfigService(std::move(made.loader), embeddedPath, &why); ctx.remoteConfig = service.get();
//
// Plain http is accepted only for loopback hosts (127.0.0.0/8, localhost, [::1]), so a document is never
// taken from the network without transport security.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/RemoteConfig.h"
#include "engine/Url.h"

namespace kestro::engine {

class HttpClient;

// Calls `done` once, on any thread, with (true, body) for a 2xx answer or (false, reason) otherwise.
using HttpGetDone = std::function<void(bool ok, std::string bodyOrReason)>;
using HttpGetFunction = std::function<void(const std::string& url, double timeoutSeconds, HttpGetDone done)>;

// The web client as an HttpGetFunction. Plain http to loopback needs a client whose plainHttpAllowed
// names the address; the client refuses it otherwise.
HttpGetFunction MakeHttpGet(HttpClient& client);

inline constexpr double kRemoteConfigHttpTimeoutSeconds = 10.0;
// Larger documents are refused rather than read into memory.
inline constexpr size_t kMaxRemoteConfigBytes = 4 * 1024 * 1024;

// Reads the whole file on each fetch.
DocumentRemoteConfig::Loader MakeFileLoader(std::string path);
// GETs the address on each fetch; the answer arrives on whatever thread `get` calls back on.
DocumentRemoteConfig::Loader MakeHttpLoader(std::string url, HttpGetFunction get,
                                            double timeoutSeconds = kRemoteConfigHttpTimeoutSeconds);

struct RemoteConfigLoaderResult {
    DocumentRemoteConfig::Loader loader;
    std::string error;  // non-empty: the source is refused and `loader` is empty
};
// Validates a source: empty means the embedded file at `embeddedPath`; "https://..." any host; "http://..."
// loopback only; any other scheme is refused; anything else is a path to an existing regular file.
RemoteConfigLoaderResult MakeRemoteConfigLoader(const std::string& source, HttpGetFunction httpGet,
                                                const std::string& embeddedPath);

// A service whose active values start as the embedded file's (a missing or bad file is reported through
// `reason` and leaves no values) and whose fetches use `loader`.
std::unique_ptr<DocumentRemoteConfig> CreateRemoteConfigService(DocumentRemoteConfig::Loader loader,
                                                                const std::string& embeddedPath,
                                                                std::string* reason = nullptr);

// Empty when `source` is not an address (a file, or "" for the embedded one) or is an address that may be
// fetched (https, or http to a loopback host); otherwise why it is refused.
std::string CheckRemoteConfigAddress(const std::string& source);

bool ReadTextFile(const std::string& path, std::string& out, std::string& reason,
                  size_t maxBytes = kMaxRemoteConfigBytes);

}  // namespace kestro::engine
