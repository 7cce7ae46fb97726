/*
 * Turns a source string into a loader and builds the service around it. MakeRemoteConfigLoader
 * picks the embedded file, a web address or another file and refuses bad sources up front; the
 * document itself is read only when a fetch calls the loader. CreateRemoteConfigService fills the
 * active values from the embedded file at once, so there are values to read before a fetch
 * succeeds. Failures travel as text, either in the result's error or through the fetch callback.
 */
#include "engine/RemoteConfigSources.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Http.h"

namespace kestro::engine {

namespace {

bool HasSchemeSeparator(std::string_view source) {
    auto pos = source.find("://");
    if (pos == std::string_view::npos || pos == 0) return false;
    for (char c : source.substr(0, pos))
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

// On failure out keeps its old content and reason says why. A file of exactly maxBytes is
// accepted.
bool ReadTextFile(const std::string& path, std::string& out, std::string& reason, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "not a readable file: " + path;
        return false;
    }
    // The size is taken before opening, so an oversized file is refused without loading it.
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        reason = "cannot read " + path + ": " + ec.message();
        return false;
    }
    if (size > maxBytes) {
        reason = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing, which sets the fail bit on text but not on in, so it is read
    // successfully as an empty string.
    text << in.rdbuf();
    if (in.bad()) {
        reason = "cannot read " + path;
        return false;
    }
    out = text.str();
    return true;
}

// Reads on the thread that starts the fetch and calls done before returning. ReadTextFile's
// default size limit applies.
DocumentRemoteConfig::Loader MakeFileLoader(std::string path) {
    return [path = std::move(path)](std::function<void(bool, std::string)> done) {
        std::string text, reason;
        if (ReadTextFile(path, text, reason))
            done(true, std::move(text));
        else
            done(false, std::move(reason));
    };
}

HttpGetFunction MakeHttpGet(HttpClient& client) {
    // The client is held by reference and must outlive the returned function and the loaders made
    // from it.
    return [&client](const std::string& url, double timeoutSeconds, HttpGetDone done) {
        client.GetText(
            url,
            [done](const HttpResponse& r) {
                // An answer with a status but no error text still gets a reason, such as "HTTP
                // status 404".
                if (r.ok)
                    done(true, r.body);
                else
                    done(false, r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error);
            },
            timeoutSeconds);
    };
}

DocumentRemoteConfig::Loader MakeHttpLoader(std::string url, HttpGetFunction get, double timeoutSeconds) {
    return [url = std::move(url), get = std::move(get),
            timeoutSeconds](std::function<void(bool, std::string)> done) {
        if (!get) {
            done(false, "no HTTP client");
            return;
        }
        get(url, timeoutSeconds, [done](bool ok, std::string body) {
            // 4194304 bytes still pass, one more does not. A failed answer skips the check, as its
            // body is the reason.
            if (ok && body.size() > kMaxRemoteConfigBytes) {
                done(false, "the answer is larger than " + std::to_string(kMaxRemoteConfigBytes) + " bytes");
                return;
            }
            done(ok, std::move(body));
        });
    };
}

std::string CheckRemoteConfigAddress(const std::string& source) {
    std::string why;
    // The scheme test comes first, so file paths and the empty string never reach the address
    // rules.
    if (!HasSchemeSeparator(source) || IsAllowedAddress(source, PlainHttp::LoopbackOnly, &why)) return {};
    return "remote config address " + source + " refused: " + why;
}

RemoteConfigLoaderResult MakeRemoteConfigLoader(const std::string& source, HttpGetFunction httpGet,
                                                const std::string& embeddedPath) {
    RemoteConfigLoaderResult result;
    if (source.empty()) {
        // The embedded path is not checked here; if the file is missing, the fetch reports it.
        result.loader = MakeFileLoader(embeddedPath);
        return result;
    }
    if (HasSchemeSeparator(source)) {
        // Tested before the client, so a refused address gives its own reason even when httpGet is
        // empty.
        result.error = CheckRemoteConfigAddress(source);
        if (!result.error.empty()) return result;
        if (!httpGet) {
            result.error = "remote config address " + source + " needs an HTTP client";
            return result;
        }
        result.loader = MakeHttpLoader(source, std::move(httpGet));
        return result;
    }
    std::error_code ec;
    // Catches a mistyped path at start-up. The file is opened again on each fetch, so one deleted
    // later shows up as a failed fetch.
    if (!std::filesystem::is_regular_file(source, ec)) {
        result.error = "remote config file " + source + " does not exist or is not a file";
        return result;
    }
    result.loader = MakeFileLoader(source);
    return result;
}

std::unique_ptr<DocumentRemoteConfig> CreateRemoteConfigService(DocumentRemoteConfig::Loader loader,
                                                                const std::string& embeddedPath,
                                                                std::string* reason) {
    auto service = std::make_unique<DocumentRemoteConfig>(std::move(loader));
    std::string text, why;
    // Either step leaves its reason in why, and parsing runs only after a successful read. The
    // service is returned even when both the defaults and the loader are absent; a fetch without a
    // loader then reports failure.
    if (!ReadTextFile(embeddedPath, text, why) || !service->SetActiveDocument(text, &why)) {
        if (reason) *reason = "embedded remote config " + embeddedPath + ": " + why;
    }
    return service;
}

}  // namespace kestro::engine
