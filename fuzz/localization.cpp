// A localization table file, then its entries filled by the formatter. The first byte picks the values
// passed in, so templates meet texts, integers, numbers and nulls, and too few values.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/LanguageDataMap.h"
#include "foundation/LocalizationFormatter.h"

using namespace kestro;

namespace {

std::vector<LocValue> Values(uint8_t pick) {
    const LocValue all[] = {LocValue("Ann"),   LocValue(3),
                            LocValue(2),       LocValue(1),
                            LocValue(0),       LocValue(-7),
                            LocValue(2.5),     LocValue(std::numeric_limits<double>::quiet_NaN()),
                            LocValue(1e300),   LocValue(static_cast<long long>(INT64_MIN)),
                            LocValue(nullptr), LocValue("{0}{1:s}")};
    std::vector<LocValue> out;
    size_t count = pick % 5;
    for (size_t i = 0; i < count; ++i) out.push_back(all[(pick / 5 + i * 7) % std::size(all)]);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto values = Values(data[0]);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // The input as a template of its own.
    std::string out, error;
    (void)LocalizationFormatter::TryFormat(text, values, out, error);

    std::string warnings;
    auto table = LanguageDataMap::ParseTable(text, error, &warnings);
    if (!table) return 0;
    for (const auto& [key, entry] : table->second.texts) {
        out.clear();
        (void)LocalizationFormatter::TryFormat(entry, values, out, error);
    }
    return 0;
}
