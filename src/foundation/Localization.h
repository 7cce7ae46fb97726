#pragma once
// Localized texts by key.
//
//   auto& loc = registry.Get<LocalizationSystem>("LocalizationSystem");
//   loc.Localize("play", TextCase::UPPERCASE);                 // "PLAY"
//   loc.Localize("coins_won", TextCase::AsIs, {name, 3});      // "Ann won 3 coins"
//   LocalizationExtensions::GetLocalizedTime(loc, 2, 1, 4, 0, 0);   // "1d 4h"
//   ctx.facade.Execute<std::string>(LocalizationCommands::Localize, std::string("play"));
//
// The tables come from the LanguageDataMap asset (filled from `tablesFolder` when the system starts).
// A missing key shows the key itself; an empty text falls back to English; a template that cannot be
// formatted shows a debug text and is reported, never thrown.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Facade.h"
#include "foundation/LanguageDataMap.h"
#include "foundation/LocalizationFormatter.h"
#include "foundation/Systems.h"
#include "foundation/TextCase.h"
#include "foundation/Variables.h"

namespace kestro {

class ChannelLogger;

class LocalizationSystem : public QuellorySystem_Configurable<LanguageDataMap>,
                           public ISubsystemCreatorGeneric {
  public:
    static constexpr const char* kEnglish = "English";
    static constexpr const char* kArabic = "Arabic";

    // The player's language (a language name, e.g. "English"), persisted.
    Required<StringVariable> CurrentLanguage{"CurrentLanguage"};
    // Name of the LanguageDataMap asset.
    std::string _configName = "LanguageDataMap";
    // Authoring data of the tables' spreadsheet source.
    std::vector<std::string> columns;
    std::string common_sheetKeyColumn, common_sheetId, common_sheetName;
    // Nothing reads it yet, so content leaves it empty.
    Optional<BoolVariable> _firstGame{"_firstGame"};

    // Folder of the table files, read when the system starts (empty: the tables are filled by hand).
    std::string tablesFolder;
    // The device's language name; the initial language when the tables have it.
    std::string deviceLanguage = kEnglish;
    // Reshapes Arabic for right-to-left display (the platform's shaper); unset leaves the text as it is.
    std::function<std::string(std::string_view)> rightToLeftShaper;

    std::string configName() const override { return _configName; }
    void Initialize() override;
    std::unique_ptr<Subsystem> CreateSubsystem() override;

    std::string Localize(std::string_view key, TextCase textCase = TextCase::AsIs,
                         std::span<const LocValue> data = {});
    std::string Localize(std::string_view key, TextCase textCase, std::initializer_list<LocValue> data) {
        return Localize(key, textCase, std::span<const LocValue>(data.begin(), data.size()));
    }
    // Formats a template with values; a failure is reported and yields the debug text.
    std::string Format(std::string_view templateText, std::span<const LocValue> data);

    // The current language's replacement of `defaultFont`, or the font itself.
    std::string GetFont(const std::string& defaultFont);

    // The current language; an unknown one is replaced by the initial language first.
    const std::string& Language();
    // Picks the device language when the tables have it, else English (else the first table). Without
    // `forced`, a known current language is kept.
    void ChooseInitialLanguage(bool forced);

    // The unit formats of days, hours, minutes and seconds of the current language, worked out once per
    // language.
    const std::vector<std::string>& TimeFormats();

  private:
    const ChannelLogger& Log() const;
    const LanguageTable* CurrentTable();
    std::map<std::string, std::vector<std::string>, std::less<>> timeFormats_;
    std::string fallbackLanguage_;
};

struct LocalizationExtensions {
    // A duration in the current language with at most `size` units, e.g. "1d 4h".
    static std::string GetLocalizedTime(LocalizationSystem& localizationSystem, int size, int days, int hours,
                                        int minutes, int seconds);
};

KESTRO_COMMAND_GROUP(LocalizationCommands)
static const LocalizationCommands Localize;
KESTRO_END_COMMAND_GROUP

// Parameters of LocalizationCommands::Localize: the key with a letter case (a plain std::string key is
// also accepted and shown as it is).
struct LocalizeParameters {
    std::string key;
    TextCase textCase = TextCase::AsIs;
};

// Serves LocalizationCommands on the command bus; created by the localization system when it reports.
class LocalizationSubsystem final : public Subsystem {
  public:
    explicit LocalizationSubsystem(LocalizationSystem& system) : system_(system) {}
    void AddSupportedCommandGroups() override { Commands.push_back(LocalizationCommands::Type()); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override;
    std::string ToString() const override { return "LocalizationSubsystem"; }

  private:
    LocalizationSystem& system_;
};

// A text element that shows a localized key and follows the current language. The element's text and
// font are reached through `setText` and `setFont`.
class LocalizedTextWithKeySelection {
  public:
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    TextCase _textCase = TextCase::AsIs;
    bool _changeFont = false;
    std::string _localizationKey;

    std::function<void(const std::string&)> setText;
    std::function<void(const std::string&)> setFont;

    bool _subscribed = false;
    std::string _lastLanguageApplied;
    bool _isApplied = false;
    std::string _defaultFont;

    void OnEnable();
    void OnDisable();
    // Shows the key's text in the current language now.
    void Apply();

  private:
    Subscription languageSub_;
};

}  // namespace kestro
