#include "engine/Font.h"

#include <algorithm>

namespace kestro::engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp =
                ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        // Truncated or malformed sequences become one replacement character per byte.
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                cp = 0xFFFD;
                len = 1;
                break;
            }
        out.push_back(cp);
        i += len;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x110000) {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

void PopBackUtf8(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

size_t CountUtf8(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

float Font::MeasureWidth(std::string_view utf8, float size, bool bold) {
    float w = 0;
    for (char32_t cp : DecodeUtf8(utf8)) w += Advance(cp, size, bold);
    return w;
}

namespace {
struct Breaker {
    Font& font;
    float size;
    const TextLayoutOptions& o;
    std::vector<TextLine> lines;

    float Width(const std::u32string& s) { return font.MeasureWidth(EncodeUtf8(s), size, o.bold); }
    void Emit(const std::u32string& s) {
        std::u32string t = s;
        while (!t.empty() && t.back() == U' ') t.pop_back();
        lines.push_back({EncodeUtf8(t), Width(t)});
    }
    // One paragraph (no newlines) broken to maxWidth at spaces, long words cut between characters.
    void Paragraph(const std::u32string& p) {
        if (!o.wrap || o.maxWidth <= 0) {
            lines.push_back({EncodeUtf8(p), Width(p)});
            return;
        }
        std::u32string line;
        size_t i = 0;
        while (i < p.size()) {
            size_t j = i;
            while (j < p.size() && p[j] != U' ') ++j;
            std::u32string word = p.substr(i, j - i);
            std::u32string trial = line.empty() ? word : line + U" " + word;
            if (Width(trial) <= o.maxWidth + 0.01f) {
                line = trial;
            } else {
                if (!line.empty()) Emit(line);
                line.clear();
                // A word longer than the line is cut.
                std::u32string piece;
                for (char32_t c : word) {
                    std::u32string next = piece + c;
                    if (!piece.empty() && Width(next) > o.maxWidth + 0.01f) {
                        Emit(piece);
                        piece.clear();
                        next = std::u32string(1, c);
                    }
                    piece = next;
                }
                line = piece;
            }
            i = j + 1;
        }
        Emit(line);
    }
};
}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, float size, const TextLayoutOptions& o) {
    TextLayout out;
    out.fontSize = size;
    FontMetrics m = font.Metrics(size, o.bold);
    out.lineHeight = m.lineHeight * o.lineSpacing;
    Breaker b{font, size, o, {}};
    std::u32string all = DecodeUtf8(utf8);
    size_t start = 0;
    for (;;) {
        size_t nl = all.find(U'\n', start);
        b.Paragraph(all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start));
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    out.lines = std::move(b.lines);
    if (o.maxHeight > 0 && out.lineHeight > 0) {
        size_t fit = size_t(std::max(0.0f, (o.maxHeight + 0.01f) / out.lineHeight));
        if (fit < out.lines.size()) {
            out.lines.resize(fit);
            out.truncated = true;
        }
    }
    // A single line cut to the width (no wrapping) ends in the ellipsis too.
    if (!o.wrap && o.maxWidth > 0 && (o.ellipsis || o.maxHeight > 0))
        for (auto& l : out.lines)
            if (l.width > o.maxWidth + 0.01f) {
                l.text += "\xE2\x80\xA6";  // marks the line for the ellipsis pass below
                out.truncated = true;
            }
    if (out.truncated && o.ellipsis && !out.lines.empty()) {
        auto& last = out.lines.back();
        std::u32string t = DecodeUtf8(last.text);
        if (!t.empty() && t.back() == U'\u2026') t.pop_back();
        float limit = o.maxWidth > 0 ? o.maxWidth : 1e30f;
        std::u32string cand = t + U"...";
        while (!t.empty() && font.MeasureWidth(EncodeUtf8(cand), size, o.bold) > limit + 0.01f) {
            t.pop_back();
            cand = t + U"...";
        }
        last.text = EncodeUtf8(cand);
        last.width = font.MeasureWidth(last.text, size, o.bold);
    } else {
        // Truncate without ellipsis: cut overlong single lines to the width.
        for (auto& l : out.lines) {
            std::u32string t = DecodeUtf8(l.text);
            if (!t.empty() && t.back() == U'\u2026') {
                t.pop_back();
                while (!t.empty() && font.MeasureWidth(EncodeUtf8(t), size, o.bold) > o.maxWidth + 0.01f)
                    t.pop_back();
                l.text = EncodeUtf8(t);
                l.width = font.MeasureWidth(l.text, size, o.bold);
            }
        }
    }
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = float(out.lines.size()) * out.lineHeight;
    return out;
}

}  // namespace kestro::engine
