#pragma once
// Fills localized templates with values.
//
//   "{0} won {1} coin{IsPlural(1):s}"  with ("Ann", 3)  ->  "Ann won 3 coins"
//
// Groups: "{i}" inserts value i; "{Function(i):text}" inserts text when the function holds for value i
// (IsPlural: > 1, IsNotPlural: < 2, IsPair: == 2). A condition's text may itself hold groups, nested
// up to kMaxDepth levels. Inserted values are never read as template text: a player called "{0}" is
// shown as typed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestro {

// One value of a template: a text, an integer, a number, or null (shown as "null").
class LocValue {
  public:
    LocValue() = default;
    LocValue(std::nullptr_t) {}
    LocValue(int v) : text_(std::to_string(v)), integer_(v), null_(false) {}
    LocValue(long v) : text_(std::to_string(v)), integer_(v), null_(false) {}
    LocValue(long long v) : text_(std::to_string(v)), integer_(v), null_(false) {}
    LocValue(double v);
    LocValue(std::string v) : text_(std::move(v)), null_(false) {}
    LocValue(std::string_view v) : text_(v), null_(false) {}
    LocValue(const char* v) : text_(v ? v : ""), null_(v == nullptr) {}

    bool IsNull() const { return null_; }
    const std::optional<int64_t>& Integer() const { return integer_; }
    // The inserted text; "null" for a null value.
    std::string_view Text() const { return null_ ? std::string_view("null") : std::string_view(text_); }

  private:
    std::string text_;
    std::optional<int64_t> integer_;
    bool null_ = true;
};

struct LocalizationFormatter {
    static constexpr int kMaxDepth = 10;
    // Appends the formatted text to `out`. On failure returns false with the reason in `error`
    // (`out` then holds a partial result the caller discards).
    static bool TryFormat(std::string_view templateText, std::span<const LocValue> data, std::string& out,
                          std::string& error);
};

}  // namespace kestro
