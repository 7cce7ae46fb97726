/*
 * Turns a day count into localized text: Duration picks the number and the unit's key, Text looks
 * the key up and formats both, and SetNoAdsTime writes the result into a text field.
 */
#include "economy/NoAdsTimeFormatter.h"

#include "engine/scene/Graphic.h"
#include "foundation/Localization.h"

namespace kestro {

NoAdsTimeFormatter::Parts NoAdsTimeFormatter::Duration(int days) {
    // 9999 days and more is how a permanent entitlement is written.
    if (days > 9998) return {true, 0, kForeverKey};
    // Larger units are tested first because a count can fit several: 210 days is both 7 months and
    // 30 weeks and comes out as 7 months, while 45 fits none of them and stays 45 days.
    if (days % 365 == 0) return {false, days / 365, days >= 365 && days < 730 ? "year" : "years"};
    if (days % 30 == 0) return {false, days / 30, days >= 30 && days < 60 ? "month" : "months"};
    if (days % 7 != 0) return {false, days, days == 1 ? "day" : "days"};
    return {false, days / 7, days >= 7 && days <= 13 ? "week" : "weeks"};
}

std::string NoAdsTimeFormatter::Text(int days, LocalizationSystem& localization, TextCase textCase,
                                     std::string_view context) {
    const Parts parts = Duration(days);
    if (parts.forever) return localization.Localize(kForeverKey, textCase);
    const LocValue values[] = {parts.number, localization.Localize(parts.unitKey, textCase)};
    std::string text = localization.Format("{0} {1}", values);
    if (context.empty()) return text;
    const LocValue inner[] = {text};
    return localization.Format(context, inner);
}

void NoAdsTimeFormatter::SetNoAdsTime(engine::Text& field, int days, LocalizationSystem& localization,
                                      TextCase textCase, std::string_view context) {
    field.SetText(Text(days, localization, textCase, context));
}

}  // namespace kestro
