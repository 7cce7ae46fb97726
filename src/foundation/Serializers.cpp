/*
 * Turns stored values into text and back, with the number and date helpers both directions rest
 * on. The number readers answer 0 when TryParseInt64 or TryParseDouble refuses a text, while the
 * date readers throw SerializationError. Writing a date splits its seconds into a Civil through
 * ToCivil; reading fills a Civil with sscanf, and Valid must accept it before ToUnix may turn it
 * into seconds. The functions share no changing state, so they can be called in any order.
 */
#include "foundation/Serializers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/EngineLog.h"

namespace kestro {

namespace {
// The result is a view into the caller's text and lives no longer than it. The casts matter
// because std::isspace is undefined for a negative char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Days from civil date (proleptic Gregorian), after H. Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that the leap day comes last; January and February belong
    // to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080,
    // and 4 * 146097 + 135080 - 719468 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// January of the March-based year 1969; the last step therefore moves y on to 1970.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

struct Civil {
    int64_t year;
    unsigned month, day, hour, minute, second;
};

Civil ToCivil(int64_t unix) {
    // Rounds down, not toward zero, so the remainder stays within 0 to 86399 before 1970 too: -1
    // gives day -1 and remainder 86399, which is 23:59:59 on 1969-12-31.
    int64_t days = unix >= 0 ? unix / 86400 : -((-unix + 86399) / 86400);
    int64_t rem = unix - days * 86400;
    Civil c{};
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = unsigned(rem / 3600);
    c.minute = unsigned(rem % 3600 / 60);
    c.second = unsigned(rem % 60);
    return c;
}

// Only the years a clock of this game can show: outside them the day count would overflow, and a stored
// date there is damage, not a date.
constexpr int64_t kFirstYear = 1970;
constexpr int64_t kLastYear = 9999;

bool Valid(const Civil& c) {
    static const unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (c.year < kFirstYear || c.year > kLastYear) return false;
    // The month must be tested before kDays is indexed, as month 0 would wrap the unsigned index.
    // The table grants February 29 days, and the leap test below takes the 29th back in years such
    // as 2100.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > kDays[c.month - 1]) return false;
    bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
    if (c.month == 2 && c.day == 29 && !leap) return false;
    return c.hour < 24 && c.minute < 60 && c.second < 60;
}

// Expects a Civil that Valid has accepted; nothing is checked here.
int64_t ToUnix(const Civil& c) {
    return DaysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}
}  // namespace

bool TryParseInt64(std::string_view text, int64_t& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // from_chars takes no leading "+", hence the removal above, and it stops at the first
    // character that does not fit, hence the end test. For "12x" the result is false although out
    // already holds 12.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool TryParseDouble(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    std::string s(text);
    if (s.front() == '+') s.erase(0, 1);
    // One decimal mark, "." or ",": a value written under another locale still reads.
    if (s.find('.') == std::string::npos) {
        auto comma = s.find(',');
        // "1,5" becomes "1.5", and "1,234" reads as 1.234 because a lone comma is never a
        // thousands mark. "1,234,567" keeps its commas and fails the end test below.
        if (comma != std::string::npos && s.find(',', comma + 1) == std::string::npos) s[comma] = '.';
    }
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

std::string FormatDouble(double v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

// Has its own float overload of to_chars because widening to double first would lengthen the text:
// 0.1f is written "0.1", not "0.10000000149011612".
std::string FormatFloat(float v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

namespace {
bool EqualsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    return true;
}
}  // namespace

bool CustomSerializer_Bool::Deserialize(std::string_view text) {
    return EqualsLower(Trim(text), "true");
}

bool CustomSerializer_Bool::IsBoolText(std::string_view text) {
    text = Trim(text);
    return EqualsLower(text, "true") || EqualsLower(text, "false");
}

int CustomSerializer_Int::Deserialize(std::string_view text) {
    int64_t v = 0;
    // A number outside 32 bits, such as 3000000000, reads as 0 and is not wrapped.
    if (!TryParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX) return 0;
    return int(v);
}

int64_t CustomSerializer_Long::Deserialize(std::string_view text) {
    int64_t v = 0;
    return TryParseInt64(text, v) ? v : 0;
}

std::string CustomSerializer_Float::Serialize(float v) { return FormatFloat(v); }
float CustomSerializer_Float::Deserialize(std::string_view text) {
    double v = 0;
    if (!TryParseDouble(text, v)) return 0;
    return float(v);
}
std::string CustomSerializer_Double::Serialize(double v) { return FormatDouble(v); }
double CustomSerializer_Double::Deserialize(std::string_view text) {
    double v = 0;
    return TryParseDouble(text, v) ? v : 0;
}

std::string CustomSerializer_DateTime::Serialize(const DateTime& v) {
    Civil c = ToCivil(v.unixSeconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02u:%02u:%02u", c.month, c.day, (long long)c.year, c.hour,
                  c.minute, c.second);
    return buf;
}

DateTime CustomSerializer_DateTime::Deserialize(std::string_view text) {
    std::string s(Trim(text));
    Civil c{};
    long long year = 0;
    int consumed = 0;
    // %n is not counted among the 6 results; comparing it with the length refuses text after the
    // seconds. %u lets a minus sign through as a huge value, which Valid then turns away.
    if (std::sscanf(s.c_str(), "%u/%u/%lld %u:%u:%u%n", &c.month, &c.day, &year, &c.hour, &c.minute, &c.second,
                    &consumed) == 6 &&
        consumed == int(s.size())) {
        c.year = year;
        if (Valid(c)) return DateTime{ToUnix(c)};
    }
    // A date alone is midnight.
    c = Civil{};
    // "01/31/2026" stops the first scan after three fields and lands here. The Civil is cleared
    // first because that scan may have filled in a time.
    if (std::sscanf(s.c_str(), "%u/%u/%lld%n", &c.month, &c.day, &year, &consumed) == 3 && consumed == int(s.size())) {
        c.year = year;
        if (Valid(c)) return DateTime{ToUnix(c)};
    }
    // ISO 8601 text is the last form tried. A date that fits a pattern but not the calendar, such
    // as "02/30/2026", passes through all three and ends in the throw.
    DateTime iso;
    if (DateTime::TryParseIso8601(s, iso)) return iso;
    throw SerializationError("String " + engine::QuoteForLog(s) + " was not recognized as a valid DateTime.");
}

std::string DateTime::ToIso8601() const {
    Civil c = ToCivil(unixSeconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02u:%02u:%02u", (long long)c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buf;
}

// Writes out only on success, so a caller's value survives a refused text.
bool DateTime::TryParseIso8601(std::string_view text, DateTime& out) {
    std::string s(Trim(text));
    Civil c{};
    long long year = 0;
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%lld-%u-%uT%u:%u:%u%n", &year, &c.month, &c.day, &c.hour, &c.minute, &c.second,
                    &consumed) != 6)
        return false;
    std::string_view rest(s.c_str() + consumed);
    // Fractions of a second and a UTC designator are accepted and ignored.
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    }
    // Tested after the fraction is gone, so "12:00:00.5Z" passes. Another offset such as "+02:00"
    // is refused, since ignoring it would shift the time.
    if (rest == "Z" || rest == "+00:00") rest = {};
    if (!rest.empty()) return false;
    c.year = year;
    if (!Valid(c)) return false;
    out = DateTime{ToUnix(c)};
    return true;
}

// Items are not escaped: one that contains a comma comes back as two, and an empty one is lost on
// reading.
std::string CustomSerializer_ListString::Serialize(const std::vector<std::string>& v) {
    std::string out;
    for (auto& item : v) out.append(item).push_back(',');
    return out;
}

std::vector<std::string> CustomSerializer_ListString::Deserialize(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    // For "a,b," the pieces start at 0 and 2; start then equals the size, yields an empty piece
    // that is skipped, and moves past the end. Text without a final comma still gives its last
    // item.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        if (comma > start) out.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

std::string CustomSerializer_DateTimeList::Serialize(const std::vector<DateTime>& v) {
    engine::Json arr = engine::Json::array();
    for (auto& d : v) arr.push_back(d.ToIso8601());
    return engine::DumpCompact(arr);
}

std::vector<DateTime> CustomSerializer_DateTimeList::Deserialize(std::string_view text) {
    std::string error;
    auto j = engine::ParseJson(text, &error);
    if (!j || !j->is_array()) throw SerializationError(j ? "not an array" : error);
    std::vector<DateTime> out;
    for (auto& item : *j) {
        DateTime d;
        // One bad item rejects the whole list, so a caller never receives a partial one.
        if (!item.is_string() || !DateTime::TryParseIso8601(item.get<std::string>(), d))
            throw SerializationError("not an ISO 8601 date-time");
        out.push_back(d);
    }
    return out;
}

}  // namespace kestro
