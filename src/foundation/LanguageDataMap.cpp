/*
 * Turns a folder of JSON files into the in-memory tables that lookups read. LoadFolder collects
 * and sorts the files, passes the content of each to ParseTable and stores the result under the
 * language named inside the file, not under the file's name. ParseTable rewrites plural entries
 * through PluralTemplate, so after loading every entry is one plain string. Problems with one file
 * or entry are logged and cost only that file or entry, while a folder that cannot be listed loads
 * nothing.
 */
#include "foundation/LanguageDataMap.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Json.h"
#include "foundation/Logging.h"

namespace kestro {

namespace {
// Tables are small; anything beyond this is not a table.
constexpr std::uintmax_t kMaxTableBytes = 8u << 20;
}  // namespace

// Joins two conditional blocks that test the same argument, so one of the two texts shows. For
// "{0} coin", "{0} coins" and index 0 the result is {IsNotPlural(0):"{0} coin"}{IsPlural(0):"{0}
// coins"}.
std::string LanguageDataMap::PluralTemplate(std::string_view one, std::string_view other, int valueIndex) {
    std::string i = std::to_string(valueIndex);
    std::string t;
    // The fixed pieces take 33 characters and ParseTable admits indexes of at most two digits,
    // written twice, so 37 at most: 40 avoids a second allocation.
    t.reserve(one.size() + other.size() + 40);
    t.append("{IsNotPlural(").append(i).append("):\"").append(one).append("\"}");
    t.append("{IsPlural(").append(i).append("):\"").append(other).append("\"}");
    return t;
}

// Faults in the frame of the document (bad JSON, no language, no texts object) reject the whole
// table through `error`. Faults in single entries or fonts only add to `warnings`, and the rest of
// the table is kept.
std::optional<std::pair<std::string, LanguageTable>> LanguageDataMap::ParseTable(std::string_view text,
                                                                                 std::string& error,
                                                                                 std::string* warnings) {
    auto doc = engine::ParseJson(text, &error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "the table is not a JSON object";
        return std::nullopt;
    }
    auto lang = doc->find("language");
    if (lang == doc->end() || !lang->is_string() || lang->get_ref<const std::string&>().empty()) {
        error = "\"language\" is missing or not a text";
        return std::nullopt;
    }
    auto texts = doc->find("texts");
    if (texts == doc->end() || !texts->is_object()) {
        error = "\"texts\" is missing or not an object";
        return std::nullopt;
    }
    auto warn = [&](const std::string& w) {
        if (warnings) warnings->append(warnings->empty() ? "" : "; ").append(w);
    };
    LanguageTable table;
    for (auto& [key, value] : texts->items()) {
        if (value.is_string()) {
            table.texts.emplace(key, value.get<std::string>());
        } else if (value.is_object()) {
            auto one = value.find("one");
            auto other = value.find("other");
            auto index = value.find("value");
            // An absent "value" means argument 0. One that is present but does not convert to an
            // integer leaves `argument` empty, and the entry is then skipped like one outside 0 to
            // 99.
            std::optional<int> argument = index == value.end() ? 0 : engine::JsonToInteger<int>(*index);
            bool indexOk = argument && *argument >= 0 && *argument < 100;
            if (one == value.end() || other == value.end() || !one->is_string() || !other->is_string() ||
                !indexOk) {
                warn("plural entry \"" + key + "\" needs texts \"one\" and \"other\"");
                continue;
            }
            table.texts.emplace(key, PluralTemplate(one->get_ref<const std::string&>(),
                                                    other->get_ref<const std::string&>(), *argument));
        } else {
            warn("entry \"" + key + "\" is not a text");
        }
    }
    // Fonts are optional: a table without them is complete, and GetFont then keeps the default
    // font.
    if (auto fonts = doc->find("fonts"); fonts != doc->end()) {
        if (fonts->is_object()) {
            for (auto& [font, replacement] : fonts->items()) {
                if (replacement.is_string())
                    table.fonts.emplace(font, replacement.get<std::string>());
                else
                    warn("font \"" + font + "\" is not a text");
            }
        } else {
            warn("\"fonts\" is not an object");
        }
    }
    return std::make_pair(lang->get<std::string>(), std::move(table));
}

int LanguageDataMap::LoadFolder(const std::string& folder, const ChannelLogger& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // Both the constructor and increment report through `ec` instead of throwing, and an error
    // ends the loop. Each entry's type check has its own error code, so one unreadable entry is
    // passed over without stopping the listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // This also catches an error midway through the listing. Files found before it are not loaded,
    // so a partial listing does not pass for a full one.
    if (ec) {
        log.Log(
            [folder, m = ec.message()] { return "Cannot read the localization folder " + folder + ": " + m; },
            LogSeverity::Error);
        return 0;
    }
    // Directory order is unspecified. Sorting makes it predictable which file wins when two name
    // the same language: of a.json and b.json, b.json is read last and stays.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (auto& path : files) {
        std::string file = path.filename().string();
        std::error_code sizeEc;
        // The size is checked before the content is read into memory. On failure file_size returns
        // the largest value and sets `sizeEc`, so either half of the test skips the file.
        if (fs::file_size(path, sizeEc) > kMaxTableBytes || sizeEc) {
            log.Log([file] { return "Localization table " + file + " is too large or unreadable; skipped"; },
                    LogSeverity::Error);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string error, warnings;
        auto parsed = ParseTable(buffer.str(), error, &warnings);
        if (!parsed) {
            log.Log(
                [file, error] { return "Malformed localization table " + file + ": " + error + "; skipped"; },
                LogSeverity::Error);
            continue;
        }
        if (!warnings.empty())
            log.Log([file, warnings] { return "Localization table " + file + ": " + warnings; },
                    LogSeverity::Warning);
        if (languages.count(parsed->first))
            log.Log([file,
                     l = parsed->first] { return "Localization table " + file + " replaces language " + l; },
                    LogSeverity::Warning);
        // The new table replaces the old one whole; the two are not merged, so keys found only in
        // the earlier file are gone.
        languages[parsed->first] = std::move(parsed->second);
        ++loaded;
    }
    return loaded;
}

}  // namespace kestro
