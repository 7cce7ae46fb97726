#include "engine/EngineLog.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/PrivateFile.h"

namespace kestro::engine {

namespace {
// The length of the UTF-8 sequence at the start of `s` and its code point; 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
size_t Utf8Sequence(std::string_view s, char32_t& cp) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(0);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > s.size()) return 0;
    cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Characters that end a line or reorder the text around them in a terminal or log viewer.
bool Unsafe(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F;
}
}  // namespace

std::string QuoteForLog(std::string_view value, size_t maxChars) {
    std::string out = "\"";
    size_t chars = 0, i = 0;
    char buf[16];
    for (; i < value.size() && chars < maxChars; ++chars) {
        char32_t cp = 0;
        size_t n = Utf8Sequence(value.substr(i), cp);
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(value[i]));
            out += buf;
            ++i;
            continue;
        }
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += char(cp);
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (Unsafe(cp)) {
            std::snprintf(buf, sizeof buf, cp < 0x80 ? "\\x%02X" : "\\u%04X", unsigned(cp));
            out += buf;
        } else {
            out.append(value.substr(i, n));
        }
        i += n;
    }
    out += '"';
    if (i < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

EngineLog::EngineLog() {
    writer_ = [this](EngineLogLevel level, std::string_view line) {
        if (level == EngineLogLevel::Info && quietInfo) return;
        const char* tag = level == EngineLogLevel::Info ? "" : level == EngineLogLevel::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%.*s\n", tag, int(line.size()), line.data());
    };
}

void EngineLog::Write(EngineLogLevel level, std::string_view line) {
    Writer writer;
    {
        std::lock_guard lock(mutex_);
        writer = writer_;
    }
    if (writer) writer(level, line);
}

void EngineLog::SetWriter(Writer writer) {
    std::lock_guard lock(mutex_);
    writer_ = std::move(writer);
}

RecordingEngineLog::RecordingEngineLog(EngineLog& log) {
    log.SetWriter([this](EngineLogLevel level, std::string_view line) { lines.push_back({level, std::string(line)}); });
}

bool RecordingEngineLog::Contains(std::string_view needle, EngineLogLevel level) const {
    for (auto& l : lines)
        if (l.level == level && l.text.find(needle) != std::string::npos) return true;
    return false;
}

bool RecordingEngineLog::Contains(std::string_view needle) const {
    for (auto& l : lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

void FileCrashReporter::Append(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!CreatePrivateFile(path_)) return;  // 0600 whatever the umask; the stream alone would follow it
    std::ofstream out(path_, std::ios::app);
    if (!out) return;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    out << std::chrono::duration_cast<std::chrono::seconds>(now).count() << ' ' << text << '\n';
}

void FileCrashReporter::Log(std::string_view line) { Append(std::string("log: ").append(line)); }

void FileCrashReporter::RecordException(std::string_view type, std::string_view message, std::string_view stack) {
    std::string text = "exception ";
    text.append(type).append(": ").append(message);
    if (!stack.empty()) text.append("\n").append(stack);
    Append(text);
}

}  // namespace kestro::engine
