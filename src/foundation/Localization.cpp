/*
 * Looks up texts and fonts for the current language and turns them into what the player sees.
 * Lookups go through Language(), which first replaces a language the tables do not have, then
 * through the table, the placeholders, the letter case and the right-to-left shaper. Initialize
 * must fill the tables before it chooses a language, since the choice depends on which ones exist.
 * The command subsystem and the text element at the end are thin callers of the same Localize, and
 * the element repeats its call whenever the language variable changes.
 */
#include "foundation/Localization.h"

#include "foundation/AnalyticsCommands.h"
#include "foundation/GameContext.h"
#include "foundation/Logging.h"

namespace kestro {

// ExecuteCommand recognizes this object by its address, so callers must pass this very instance,
// not a copy.
const LocalizationCommands LocalizationCommands::Localize("Localize");

namespace {

// Works in one pass and does not search inserted text again. `from` must not be empty, or the
// search would stay at the same position forever. In "a#COMMA#b" the match is at 1, "a" and ","
// are appended, and the search resumes at 8 with "b".
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t last = 0;
    for (size_t pos; (pos = text.find(from, last)) != std::string::npos; last = pos + from.size())
        out.append(text, last, pos - last).append(to);
    out.append(text, last, std::string::npos);
    text = std::move(out);
}

// Keeps empty parts and returns at least one: "{0}d;{0}h" gives two, an empty text gives one empty
// part. Callers can therefore judge a format list by its size alone.
std::vector<std::string> SplitFormats(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t sep = text.find(';', start);
        parts.emplace_back(
            text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    return parts;
}

}  // namespace

const ChannelLogger& LocalizationSystem::Log() const {
    return Context().logging.Channel("Localization");
}

void LocalizationSystem::Initialize() {
    QuellorySystem::Initialize();
    // A missing asset is logged but does not stop the start: Localize then returns keys and
    // GetFont returns the font it was given.
    LanguageDataMap* map = config();
    if (!map) {
        Log().Log(
            [n = _configName] { return "Language data \"" + n + "\" is missing: texts show their keys"; },
            LogSeverity::Error);
    } else if (!tablesFolder.empty()) {
        map->LoadFolder(tablesFolder, Log());
    }
    ChooseInitialLanguage(false);
    MarkInitialized(SystemInitializationStatus::Ok);
}

std::unique_ptr<Subsystem> LocalizationSystem::CreateSubsystem() {
    return std::make_unique<LocalizationSubsystem>(*this);
}

// Without tables there is nothing to choose from and the current language is left alone. The last
// resort is the first table in name order, as the map is sorted.
void LocalizationSystem::ChooseInitialLanguage(bool forced) {
    LanguageDataMap* map = config();
    if (!map || map->languages.empty()) return;
    // `fallbackLanguage_` stands in when no language variable is wired; it starts empty, so the
    // first choice fills it.
    const std::string& current = CurrentLanguage ? CurrentLanguage->Value() : fallbackLanguage_;
    if (!forced && map->Has(current)) return;
    std::string chosen = map->Has(deviceLanguage) ? deviceLanguage
                         : map->Has(kEnglish)     ? std::string(kEnglish)
                                                  : map->languages.begin()->first;
    if (CurrentLanguage) {
        if (CurrentLanguage->Value() != chosen) CurrentLanguage->SetValue(chosen);
    } else {
        fallbackLanguage_ = chosen;
    }
}

const std::string& LocalizationSystem::Language() {
    LanguageDataMap* map = config();
    const std::string& current = CurrentLanguage ? CurrentLanguage->Value() : fallbackLanguage_;
    if (map && !map->Has(current)) ChooseInitialLanguage(true);
    // Read again rather than returning `current`, because the call above may have chosen another
    // language.
    return CurrentLanguage ? CurrentLanguage->Value() : fallbackLanguage_;
}

// Null when the asset is missing or holds no tables.
const LanguageTable* LocalizationSystem::CurrentTable() {
    LanguageDataMap* map = config();
    if (!map) return nullptr;
    return map->Find(Language());
}

std::string LocalizationSystem::Localize(std::string_view key, TextCase textCase,
                                         std::span<const LocValue> data) {
    const LanguageTable* table = CurrentTable();
    const std::string* text = table ? table->Find(key) : nullptr;
    // A missing key comes back untouched, without formatting or letter case, so it is easy to
    // recognize on screen.
    if (!text) return std::string(key);
    // Present but empty means not translated yet. If English lacks the key or is empty too, the
    // result stays empty.
    if (text->empty()) {
        const LanguageTable* english = config()->Find(kEnglish);
        if (const std::string* en = english ? english->Find(key) : nullptr) text = en;
    }
    std::string result = *text;
    // Escapes are resolved before the values go in, so a value that happens to contain "#COMMA#"
    // or a backslash is shown as it is.
    if (result.find('#') != std::string::npos) ReplaceAll(result, "#COMMA#", ",");
    if (result.find('\\') != std::string::npos) ReplaceAll(result, "\\n", "\n");
    // Without data the placeholders stay in the text. TimeFormats relies on this to fetch "{0}d"
    // and its like as templates.
    if (!data.empty()) result = Format(result, data);
    const std::string& language = Language();
    // Case comes after formatting and so covers the inserted values too: "Ann won 3 coins" becomes
    // "ANN WON 3 COINS". The shaper runs last, on the final letters.
    if (textCase != TextCase::AsIs) result = TextCaseConverter::Apply(result, textCase, language);
    if (rightToLeftShaper && language == kArabic) result = rightToLeftShaper(result);
    return result;
}

std::string LocalizationSystem::Format(std::string_view templateText, std::span<const LocValue> data) {
    std::string out, error;
    out.reserve(templateText.size() + 16 * data.size());
    if (LocalizationFormatter::TryFormat(templateText, data, out, error)) return out;

    // The values are written twice: quoted for the report, as "Ann","3", and plain for the
    // returned text, as Ann, 3. Whatever the formatter had put in `out` is dropped.
    std::string quoted, plain;
    for (size_t i = 0; i < data.size(); ++i) {
        quoted.append(i ? "," : "").append("\"").append(data[i].Text()).append("\"");
        plain.append(i ? ", " : "").append(data[i].Text());
    }
    std::string message = "Error formatting key \"" + std::string(templateText) + "\" with data " + quoted +
                          ". Returning the key and data for debugging. " + error;
    auto& ctx = Context();
    ctx.engineLog.Warning(message);
    ctx.facade.Execute(AnalyticsCommands::LogException,
                       LogExceptionParameters{ExceptionInfo{"FormatException", message, ""},
                                              LogExceptionParameters::Format});
    return "key: " + std::string(templateText) + ", data: " + plain;
}

std::string LocalizationSystem::GetFont(const std::string& defaultFont) {
    const LanguageTable* table = CurrentTable();
    if (!table) return defaultFont;
    auto it = table->fonts.find(defaultFont);
    return it == table->fonts.end() ? defaultFont : it->second;
}

const std::vector<std::string>& LocalizationSystem::TimeFormats() {
    const std::string& language = Language();
    // The returned reference stays valid while other languages are added, since map entries do not
    // move. A cached entry is not refreshed if the tables change later.
    if (auto it = timeFormats_.find(language); it != timeFormats_.end()) return it->second;
    // If the key is missing, Localize returns "time_format" itself, which splits into one part and
    // so falls through to English below.
    auto formats = SplitFormats(Localize("time_format", TextCase::AsIs));
    if (formats.size() < 4) {
        const LanguageTable* english = config() ? config()->Find(kEnglish) : nullptr;
        const std::string* en = english ? english->Find("time_format") : nullptr;
        formats = SplitFormats(en ? std::string_view(*en) : std::string_view());
        if (formats.size() < 4) {
            // Neither table has a usable format: plain numbers with unit letters keep timers readable.
            Log().Log("\"time_format\" has fewer than four formats in " + language + " and English",
                      LogSeverity::Error);
            formats = {"{0}d", "{0}h", "{0}m", "{0}s"};
        }
    }
    return timeFormats_.emplace(language, std::move(formats)).first->second;
}

// Picks units from the largest down, `cursor` marking the first one not yet used. Earlier slots
// skip units that are zero, and the last slot takes the unit right after the previous one. With
// the formats {0}d, {0}h, {0}m, {0}s, size 3 and 1 day 5 minutes give "1d 5m 0s": hours are
// skipped, seconds are not.
std::string LocalizationExtensions::GetLocalizedTime(LocalizationSystem& localizationSystem, int size,
                                                     int days, int hours, int minutes, int seconds) {
    const std::vector<std::string>& formats = localizationSystem.TimeFormats();
    const int values[4] = {days, hours, minutes, seconds};
    std::string out;
    int cursor = 0;
    bool written = false;
    for (int slot = 1; slot <= size; ++slot) {
        int taken = -1;
        // The last slot shows its unit even at zero, so size 2 and exactly one day give "1d 0h".
        // If nothing is written yet it searches like the others: size 1 and five minutes give
        // "5m".
        if (slot == size && written) {
            if (cursor < 4) taken = cursor;
        } else {
            for (int u = cursor; u < 4; ++u)
                if (values[u] > 0) {
                    taken = u;
                    break;
                }
        }
        // No unit is left, as after seconds: seven seconds at size 2 give just "7s".
        if (taken < 0) continue;
        LocValue v(values[taken]);
        out += localizationSystem.Format(formats[taken], std::span<const LocValue>(&v, 1));
        out += ' ';
        cursor = taken + 1;
        written = true;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\n')) out.pop_back();
    // All units were zero, or `size` was below 1: show zero seconds rather than an empty text.
    if (!written) {
        LocValue zero(0);
        return localizationSystem.Format(formats[3], std::span<const LocValue>(&zero, 1));
    }
    return out;
}

// any_cast matches exact types, so each accepted form has its own branch and a string literal
// arrives as const char*. Another command or parameter type yields an empty any, and a null
// pointer counts as an empty key.
std::any LocalizationSubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    if (&command != &LocalizationCommands::Localize) return {};
    if (auto* p = std::any_cast<LocalizeParameters>(&parameters))
        return system_.Localize(p->key, p->textCase);
    if (auto* p = std::any_cast<std::pair<std::string, TextCase>>(&parameters))
        return system_.Localize(p->first, p->second);
    if (auto* key = std::any_cast<std::string>(&parameters)) return system_.Localize(*key);
    if (auto* key = std::any_cast<const char*>(&parameters)) return system_.Localize(*key ? *key : "");
    return {};
}

void LocalizedTextWithKeySelection::OnEnable() {
    // The flag keeps a repeated OnEnable from subscribing twice. Without a language variable the
    // text is still applied below, but does not follow changes.
    if (_localizationSystem->CurrentLanguage && !_subscribed) {
        languageSub_ = _localizationSystem->CurrentLanguage->Subscribe([this] { Apply(); });
        _subscribed = true;
    }
    // Applied on every enable, which also catches a language change made while the element was
    // disabled.
    Apply();
}

void LocalizedTextWithKeySelection::OnDisable() {
    languageSub_.Reset();
    // Cleared together with the subscription; otherwise the next OnEnable would not subscribe
    // again.
    _subscribed = false;
}

void LocalizedTextWithKeySelection::Apply() {
    const std::string& language = _localizationSystem->Language();
    if (setText) setText(_localizationSystem->Localize(_localizationKey, _textCase));
    if (_changeFont && setFont) setFont(_localizationSystem->GetFont(_defaultFont));
    _lastLanguageApplied = language;
    _isApplied = true;
}

}  // namespace kestro
