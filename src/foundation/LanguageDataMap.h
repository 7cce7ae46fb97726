#pragma once
// The localization tables: per language, a table from key to text and a table of font replacements.
// Tables are JSON files, one per language, in a folder (content/localization):
//
//   { "language": "English",
//     "fonts": { "Default": "DejaVuSans-Bold" },
//     "texts": { "play": "Play",
//                "coins_won": { "one": "{0} coin", "other": "{0} coins" } } }
//
// A plural entry becomes a template on value "value" (0 when absent): "one" for values below 2,
// "other" above. A malformed file is logged and skipped; the languages already loaded stay.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/Asset.h"

namespace kestro {

class ChannelLogger;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct LanguageTable {
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> texts;
    std::map<std::string, std::string, std::less<>> fonts;

    // The text of `key`, or nullptr when the table has none.
    const std::string* Find(std::string_view key) const {
        auto it = texts.find(key);
        return it == texts.end() ? nullptr : &it->second;
    }
};

class LanguageDataMap : public Asset {
  public:
    std::map<std::string, LanguageTable, std::less<>> languages;

    const LanguageTable* Find(std::string_view language) const {
        auto it = languages.find(language);
        return it == languages.end() ? nullptr : &it->second;
    }
    bool Has(std::string_view language) const { return languages.find(language) != languages.end(); }

    // Reads every "*.json" of `folder`, in name order. Returns how many tables were loaded; problems
    // are logged on `log`.
    int LoadFolder(const std::string& folder, const ChannelLogger& log);
    // Parses one table file; on failure returns nullopt with the reason. Entries of the wrong type are
    // skipped and listed in `warnings`.
    static std::optional<std::pair<std::string, LanguageTable>> ParseTable(std::string_view text,
                                                                           std::string& error,
                                                                           std::string* warnings = nullptr);
    // The template of a plural entry.
    static std::string PluralTemplate(std::string_view one, std::string_view other, int valueIndex);
};

}  // namespace kestro
