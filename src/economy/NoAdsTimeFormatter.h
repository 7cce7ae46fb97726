#pragma once
// Writes a number of ad-free days as a localized duration: "2 weeks", "1 month", "forever". Reward
// icons and the no-ads duration label share it.
//
//   NoAdsTimeFormatter::SetNoAdsTime(label, 14, localization, TextCase::AsIs, "+{0}");   // "+2 weeks"
//   NoAdsTimeFormatter::Duration(30);   // {1, "month"}: the number and the unit's key
#include <string>
#include <string_view>

#include "foundation/TextCase.h"

namespace kestro {

namespace engine {
class Text;
}
class LocalizationSystem;

class NoAdsTimeFormatter {
  public:
    // The key of the duration that never ends; its text takes no context.
    static constexpr const char* kForeverKey = "forever";

    struct Parts {
        bool forever = false;
        int number = 0;
        const char* unitKey = "";  // kForeverKey when forever
        bool operator==(const Parts&) const = default;
    };
    // The largest whole unit the days fill exactly (years, months of 30 days, weeks), else days.
    static Parts Duration(int days);
    // "{number} {unit}", then put into `context` when it is not empty.
    static std::string Text(int days, LocalizationSystem& localization, TextCase textCase,
                            std::string_view context);
    static void SetNoAdsTime(engine::Text& field, int days, LocalizationSystem& localization,
                             TextCase textCase, std::string_view context);
};

}  // namespace kestro
