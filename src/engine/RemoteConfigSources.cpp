#include "engine/RemoteConfigSources.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Http.h"

namespace kestro::engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool HasSchemeSeparator(std::string_view source) {
    auto pos = source.find("://");
    if (pos == std::string_view::npos || pos == 0) return false;
    for (char c : source.substr(0, pos))
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& out, std::string& reason, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "not a readable file: " + path;
        return false;
    }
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
    text << in.rdbuf();
    if (in.bad()) {
        reason = "cannot read " + path;
        return false;
    }
    out = text.str();
    return true;
}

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
    return [&client](const std::string& url, double timeoutSeconds, HttpGetDone done) {
        client.GetText(
            url,
            [done](const HttpResponse& r) {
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
            if (ok && body.size() > kMaxRemoteConfigBytes) {
                done(false, "the answer is larger than " + std::to_string(kMaxRemoteConfigBytes) + " bytes");
                return;
            }
            done(ok, std::move(body));
        });
    };
}

bool ParseUrl(std::string_view url, UrlParts& out, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return fail("the address contains spaces or control characters");
    if (!HasSchemeSeparator(url)) return fail("not an absolute address");
    auto sep = url.find("://");
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, sep));
    std::string_view rest = url.substr(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // "http://127.0.0.1@example.com" names example.com; user info is refused rather than parsed.
    if (authority.find('@') != std::string_view::npos)
        return fail("addresses with user info are not accepted");
    std::string_view host, port;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return fail("unterminated IPv6 address");
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail("malformed host");
            port = after.substr(1);
            if (!AllDigits(port)) return fail("malformed port");
        }
    } else {
        auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (!AllDigits(port)) return fail("malformed port");
        }
    }
    if (host.empty() || host == "[]") return fail("the address has no host");
    parts.host = Lower(host);
    out = std::move(parts);
    return true;
}

bool IsLoopbackHost(std::string_view hostText) {
    std::string host = Lower(hostText);
    if (host == "localhost" || host == "[::1]") return true;
    // Dotted IPv4 with a first octet of 127.
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        std::string_view piece =
            std::string_view(host).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!AllDigits(piece) || piece.size() > 3 || std::stoi(std::string(piece)) > 255) return false;
        if (parts == 0 && piece != "127") return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

bool IsHttpsAddress(std::string_view url, std::string* why) {
    UrlParts parts;
    if (!ParseUrl(url, parts, why)) return false;
    if (parts.scheme != "https") {
        if (why) *why = "only https addresses are accepted";
        return false;
    }
    return true;
}

bool IsAllowedConfigAddress(std::string_view url, std::string* why) {
    UrlParts parts;
    if (!ParseUrl(url, parts, why)) return false;
    if (parts.scheme == "https") return true;
    if (parts.scheme == "http") {
        if (IsLoopbackHost(parts.host)) return true;
        if (why) *why = "plain http is accepted only for loopback addresses (127.0.0.0/8, localhost, [::1])";
        return false;
    }
    if (why) *why = "unsupported scheme \"" + parts.scheme + "\"";
    return false;
}

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    return out;
}

RemoteConfigLoaderResult MakeRemoteConfigLoader(const std::string& source, HttpGetFunction httpGet,
                                                const std::string& embeddedPath) {
    RemoteConfigLoaderResult result;
    if (source.empty()) {
        result.loader = MakeFileLoader(embeddedPath);
        return result;
    }
    if (HasSchemeSeparator(source)) {
        std::string why;
        if (!IsAllowedConfigAddress(source, &why)) {
            result.error = "remote config address " + source + " refused: " + why;
            return result;
        }
        if (!httpGet) {
            result.error = "remote config address " + source + " needs an HTTP client";
            return result;
        }
        result.loader = MakeHttpLoader(source, std::move(httpGet));
        return result;
    }
    std::error_code ec;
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
    if (!ReadTextFile(embeddedPath, text, why) || !service->SetActiveDocument(text, &why)) {
        if (reason) *reason = "embedded remote config " + embeddedPath + ": " + why;
    }
    return service;
}

}  // namespace kestro::engine
