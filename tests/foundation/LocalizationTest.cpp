/*
 * Checks localization from the tables to the finished text: key lookup with its fallbacks, the
 * template language, durations, letter cases, fonts and the loading of table files. Most tests
 * fill a small English and Spanish table by hand and switch the language variable, which the
 * system follows. The last fixture works on files, first on broken ones written to a temporary
 * folder and then on the tables that ship with the game. A bad template does not throw; it returns
 * a debug text and is reported as a warning and an analytics exception.
 */
#include <filesystem>
#include <fstream>

#include "foundation/AnalyticsCommands.h"
#include "foundation/Localization.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

// Records what reaches the analytics exception command.
class RecordingExceptionSubsystem final : public Subsystem {
  public:
    void AddSupportedCommandGroups() override { Commands.push_back(AnalyticsCommands::Type()); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override {
        // Commands are told apart by address, not by content. Parameters of another type give a
        // null pointer from the cast and are left out.
        if (&command == &AnalyticsCommands::LogException)
            if (auto* p = std::any_cast<LogExceptionParameters>(&parameters)) reports.push_back(*p);
        return {};
    }
    std::vector<LogExceptionParameters> reports;
};

// Two small tables with gaps on purpose: Spanish has an empty text and a duration format that is
// one part short, so the English fallbacks have something to do.
class LocalizationTest : public GameTest {
  protected:
    LanguageDataMap& map = registry.Create<LanguageDataMap>("LanguageDataMap");
    StringVariable& language = registry.Create<StringVariable>("CurrentLanguage");
    LocalizationSystem& loc = registry.Create<LocalizationSystem>("LocalizationSystem");

    LocalizationTest() {
        loc.CurrentLanguage = &language;
        language._defaultValue = "English";
        auto& en = map.languages["English"].texts;
        en["play"] = "Play";
        // Four parts divided by semicolons, for days, hours, minutes and seconds; each part is a
        // template with its own {0}.
        en["time_format"] = "{0}d;{0}h;{0}m;{0}s";
        en["only_english"] = "English text";
        // Holds a marker for the comma, and a backslash followed by an n as two characters, not a
        // line break.
        en["comma"] = "a#COMMA#b\\nc";
        en["coins"] = "{0} coin{IsPlural(0):s}";
        auto& es = map.languages["Spanish"].texts;
        es["play"] = "Jugar";
        es["only_english"] = "";
        es["time_format"] = "{0} días;{0} horas;{0} min";  // three parts only
        registry.EnableAll();
    }
};

// The case is applied to a text that was found. A missing key comes back untouched, so it can be
// searched for as it is written.
TEST_F(LocalizationTest, MissingKeyIsShownAsItIsWhateverTheCase) {
    EXPECT_EQ(loc.Localize("no_such_key", TextCase::UPPERCASE), "no_such_key");
    EXPECT_EQ(loc.Localize("play", TextCase::UPPERCASE), "PLAY");
}

TEST_F(LocalizationTest, EmptyTextFallsBackToEnglishAndMarkersAreReplaced) {
    language.SetValue("Spanish");
    EXPECT_EQ(loc.Localize("play"), "Jugar");
    // An empty entry counts as missing, so the English text is shown and not a blank.
    EXPECT_EQ(loc.Localize("only_english"), "English text");
    language.SetValue("English");
    // Both markers become the real characters, a comma and a line break.
    EXPECT_EQ(loc.Localize("comma"), "a,b\nc");
}

// The device's language is tried first and written back into the variable, so others that read it
// agree. When that is unknown as well, the English text is shown.
TEST_F(LocalizationTest, UnknownLanguageIsReplacedByTheInitialLanguage) {
    loc.deviceLanguage = "Spanish";
    language.SetValue("Klingon");
    EXPECT_EQ(loc.Localize("play"), "Jugar");
    EXPECT_EQ(language.Value(), "Spanish");
    loc.deviceLanguage = "Klingon";
    language.SetValue("Elvish");
    EXPECT_EQ(loc.Localize("play"), "Play");
}

TEST_F(LocalizationTest, TemplatesAreFilled) {
    struct Case {
        const char* templ;
        std::vector<LocValue> data;
        const char* expected;
    };
    // IsPlural holds from 2 upwards, so 0 and 1 both give "coin"; IsPair holds for 2 alone. The
    // text after the colon may be bare or quoted and may contain further groups, as in the case
    // with "Ann". A closing bracket without an opening one is ordinary text.
    const Case cases[] = {
        {"{0} coin{IsPlural(0):s}", {1}, "1 coin"},
        {"{0} coin{IsPlural(0):s}", {2}, "2 coins"},
        {"{0} coin{IsPlural(0):s}", {0}, "0 coin"},
        {"{IsNotPlural(0):one}{IsPlural(0):many}", {1}, "one"},
        {"{IsPair(0):\"a pair\"}", {2}, "a pair"},
        {"{IsPair(0):\"a pair\"}", {3}, ""},
        {"{1} and {0}", {"x", "y"}, "y and x"},
        {"{0}", {nullptr}, "null"},
        {"{IsPlural(1):\"{0} wins {1} times\"}", {"Ann", 3}, "Ann wins 3 times"},
        {"{IsPlural(0):{IsPair(0):two}}", {2}, "two"},
        {"no groups} here", {1}, "no groups} here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(loc.Format(c.templ, c.data), c.expected);
    }
    // The plural "S" is upper case too: the case covers the filled text, not just the parts
    // written in the table.
    EXPECT_EQ(loc.Localize("coins", TextCase::UPPERCASE, {5}), "5 COINS");
}

// Names full of brackets must come out as typed. With the name "{1}" the result is "{1} scored 7";
// if inserted text were scanned again it would read "7 scored 7".
TEST_F(LocalizationTest, InsertedValuesAreNeverReadAsTemplateText) {
    for (const char* name : {"{", "{1}", "{IsPlural(0):x}", "}{", "{{0}}"}) {
        SCOPED_TRACE(name);
        std::vector<LocValue> data{name, 7};
        EXPECT_EQ(loc.Format("{0} scored {1}", data), std::string(name) + " scored 7");
    }
    // A name taken for a template could also fail and leave a warning, so the engine's log must
    // stay empty.
    EXPECT_TRUE(world->engineLines.lines.empty());
}

TEST_F(LocalizationTest, BadTemplatesShowTheDebugTextAndAreReported) {
    auto owned = std::make_unique<RecordingExceptionSubsystem>();
    // Taken before ownership moves to the facade. The object itself stays where it is, so the
    // reference remains good while the facade keeps it.
    auto& reporter = *owned;
    ctx.facade.AddSystem(std::move(owned));
    struct Case {
        const char* templ;
        std::vector<LocValue> data;
        const char* reason;
    };
    // Wraps the text in eleven nested groups, enough to hit the depth limit. It lives outside the
    // table because the case below keeps a pointer to its characters, so it must not change after
    // that.
    std::string deep = "x";
    for (int i = 0; i < 11; ++i) deep = "{IsPlural(0):" + deep + "}";
    const Case cases[] = {
        {"{0", {1}, "Unclosed bracket"},
        {"{name}", {1}, "Unknown format"},
        {"{IsBig(0):x}", {1}, "Unknown format"},
        {"{IsPlural(0):s}", {"two"}, "Argument is not an integer."},
        {"{3}", {1}, "less than the size of the argument list"},
        {deep.c_str(), {5}, "Max iteration number reached. Recursive call in the format string is too deep."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        // Emptied for each case, so that a warning or report left by the one before cannot satisfy
        // the checks.
        world->engineLines.lines.clear();
        reporter.reports.clear();
        // Format is given no key, so the template takes its place: "{0" with the value 1 gives
        // "key: {0, data: 1".
        std::string expectedDebug = "key: " + std::string(c.templ) + ", data: ";
        for (size_t i = 0; i < c.data.size(); ++i)
            expectedDebug += (i ? ", " : "") + std::string(c.data[i].Text());
        EXPECT_EQ(loc.Format(c.templ, c.data), expectedDebug);
        EXPECT_TRUE(world->engineLines.Contains(c.reason, engine::EngineLogLevel::Warning));
        ASSERT_EQ(reporter.reports.size(), 1u);
        EXPECT_EQ(reporter.reports[0].path, "LogExceptionParameters.Format");
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(reporter.reports[0].exception.message.rfind("Error formatting key ", 0), 0u);
    }
    std::vector<LocValue> two{"a", 1};
    loc.Format("{x}", two);
    // The report puts each value in quotes, the number 1 included, unlike the plain list in the
    // debug text.
    EXPECT_NE(reporter.reports.back().exception.message.find("\"a\",\"1\""), std::string::npos);
}

TEST_F(LocalizationTest, DurationsShowAtMostSizeUnits) {
    struct Case {
        int size, d, h, m, s;
        const char* expected;
    };
    // Units are counted from the largest one that is not zero. With size 2, 1d 0h 5m 3s gives "1d
    // 0h" and the rest is cut; with size 1, 7m 4s gives "7m", not rounded. With size 3, 2h 0m 4s
    // leaves out the empty minutes. A size of 0 and a duration of 0 both give "0s".
    const Case cases[] = {
        {2, 1, 0, 5, 3, "1d 0h"},       {3, 0, 0, 0, 9, "9s"},    {2, 0, 0, 0, 0, "0s"},
        {0, 1, 2, 3, 4, "0s"},          {3, 0, 2, 0, 4, "2h 4s"}, {1, 0, 0, 7, 4, "7m"},
        {4, 1, 2, 3, 4, "1d 2h 3m 4s"}, {2, 0, 0, 1, 0, "1m 0s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(loc, c.size, c.d, c.h, c.m, c.s), c.expected);
    }
}

TEST_F(LocalizationTest, DurationFormatsWithFewerThanFourPartsUseEnglish) {
    language.SetValue("Spanish");
    // The Spanish format has no part for seconds, so the whole English set is used, even though
    // hours and minutes do have Spanish parts.
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(loc, 2, 0, 3, 5, 0), "3h 5m");
    // Worked out once per language: a later table change does not alter them.
    map.languages["Spanish"].texts["time_format"] = "{0}D;{0}H;{0}M;{0}S";
    // Reading the changed table again would give "3H".
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(loc, 1, 0, 3, 0, 0), "3h");
}

TEST_F(LocalizationTest, LetterCases) {
    struct Case {
        const char* text;
        TextCase textCase;
        const char* language;
        const char* expected;
    };
    // Title case keeps capitals that are there, such as "NBA", and starts a new word after a
    // hyphen but not after an apostrophe. Turkish pairs i with İ and ı with I. The smart cases
    // leave sprite tags alone, since a changed name would no longer match, but a tag that is not
    // closed is treated as plain text.
    const Case cases[] = {
        {"héllo wörld", TextCase::UPPERCASE, "English", "HÉLLO WÖRLD"},
        {"ÀBÇ Жук", TextCase::lowercase, "English", "àbç жук"},
        {"éclair tart", TextCase::Capitalized, "English", "Éclair tart"},
        {"the NBA final's game-day", TextCase::TitleCase, "English", "The NBA Final's Game-Day"},
        {"istanbul", TextCase::UPPERCASE, "Turkish", "İSTANBUL"},
        {"ISPARTA", TextCase::lowercase, "Turkish", "ısparta"},
        {"win <sprite=a> and <sprite=b> now", TextCase::SMART_UPPERCASE, "English",
         "WIN <sprite=a> and <sprite=b> NOW"},
        {"a <sprite=Dice> b\nc <sprite=X> d", TextCase::SMART_UPPERCASE, "English",
         "A <sprite=Dice> B\nC <sprite=X> D"},
        {"GET <sprite name=\"Big\"> NOW", TextCase::smart_lowercase, "English",
         "get <sprite name=\"Big\"> now"},
        {"<sprite=a> go now", TextCase::Smart_TitleCase, "English", "<sprite=a> Go Now"},
        {"plain <sprite no close", TextCase::SMART_UPPERCASE, "English", "PLAIN <SPRITE NO CLOSE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextCaseConverter::Apply(c.text, c.textCase, c.language), c.expected);
    }
}

TEST_F(LocalizationTest, CommandBusAndFonts) {
    ctx.facade.AddSystem(loc.CreateSubsystem());
    // The command takes either a bare key or a parameter object that adds a letter case; both go
    // through the same command.
    EXPECT_EQ(ctx.facade.Execute<std::string>(LocalizationCommands::Localize, std::string("play")), "Play");
    EXPECT_EQ(ctx.facade.Execute<std::string>(LocalizationCommands::Localize,
                                              LocalizeParameters{"play", TextCase::UPPERCASE}),
              "PLAY");
    map.languages["Spanish"].fonts["Main"] = "MainLatinExt";
    language.SetValue("Spanish");
    EXPECT_EQ(loc.GetFont("Main"), "MainLatinExt");
    // A font without an entry for the language is returned under its own name, so tables list only
    // the ones that differ.
    EXPECT_EQ(loc.GetFont("Other"), "Other");
}

// Enabling shows the text at once, without waiting for a change. A later change of language is
// given a frame to arrive, and after disabling the old text must stay.
TEST_F(LocalizationTest, TextElementFollowsTheLanguageUntilDisabled) {
    std::string shown;
    LocalizedTextWithKeySelection text;
    text._localizationSystem = &loc;
    text._localizationKey = "play";
    text._textCase = TextCase::UPPERCASE;
    // The sink the element writes to; the test reads the last text from it.
    text.setText = [&](const std::string& t) { shown = t; };
    text.OnEnable();
    EXPECT_EQ(shown, "PLAY");
    language.SetValue("Spanish");
    world->Frames(1);
    EXPECT_EQ(shown, "JUGAR");
    text.OnDisable();
    language.SetValue("English");
    world->Frames(1);
    EXPECT_EQ(shown, "JUGAR");
}

// Gives each test a folder of its own for table files and removes it afterwards.
class LocalizationTablesTest : public GameTest {
  protected:
    // The fixture's address is part of the name, so two fixtures alive in one process do not share
    // a folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("kestro_loc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a loader opens the file. It does not create folders, hence the line above.
        std::ofstream(dir / file) << text;
    }
    // Removing a folder that was not created is no error, so a test that writes nothing ends here
    // as well.
    ~LocalizationTablesTest() override { std::filesystem::remove_all(dir); }
};

// One file for each kind of trouble: a single entry that is no text, JSON that breaks off, a table
// without texts, and a file that is no table. The first costs only its entry and a warning; the
// next two cost the whole table and an error.
TEST_F(LocalizationTablesTest, MalformedTablesAreLoggedAndSkipped) {
    Write("a_english.json", R"({"language":"English","texts":{"play":"Play","n":5,
        "dice":{"one":"{0} die","other":"{0} dice"}}})");
    Write("b_broken.json", R"({"language":"French","texts":{"play":"Jou)");
    Write("c_notexts.json", R"({"language":"German"})");
    Write("readme.txt", "not a table");
    auto& map = registry.Create<LanguageDataMap>("LanguageDataMap");
    auto& loc = registry.Create<LocalizationSystem>("LocalizationSystem");
    loc.tablesFolder = dir.string();
    registry.EnableAll();
    loc.Initialize();
    world->Frames(1);
    EXPECT_TRUE(loc.Initialized());
    // Only English is left: neither broken table may leave an empty language behind, and the text
    // file is not read as one.
    EXPECT_EQ(map.languages.size(), 1u);
    EXPECT_TRUE(
        world->Logged("Malformed localization table b_broken.json", "Localization", LogSeverity::Error));
    EXPECT_TRUE(world->Logged("c_notexts.json", "Localization", LogSeverity::Error));
    EXPECT_TRUE(world->Logged("entry \"n\" is not a text", "Localization", LogSeverity::Warning));
    // An entry with "one" and "other" becomes a single text that picks its form by the number, so
    // 1 gives "die" and 4 gives "dice".
    EXPECT_EQ(loc.Localize("dice", TextCase::AsIs, {1}), "1 die");
    EXPECT_EQ(loc.Localize("dice", TextCase::AsIs, {4}), "4 dice");
}

TEST_F(LocalizationTablesTest, ShippedTablesLoadCleanly) {
    auto& map = registry.Create<LanguageDataMap>("LanguageDataMap");
    auto& loc = registry.Create<LocalizationSystem>("LocalizationSystem");
    registry.EnableAll();
    int loaded = map.LoadFolder(std::string(KESTRO_CONTENT_DIR) + "/localization",
                                ctx.logging.Channel("Localization"));
    EXPECT_GE(loaded, 1);
    ASSERT_TRUE(map.Has("English"));
    // Any line logged so far fails the test, warnings included, and its text becomes the failure
    // message.
    for (auto& l : world->logs) ADD_FAILURE() << l.GetMessage();
    // Every shipped template formats with integer values (three: the opponent's line names a player, a
    // score and a category).
    for (auto& [lang, table] : map.languages) {
        // Each language is made the device's language and then chosen anew, so the lookups below
        // read its own table.
        loc.deviceLanguage = lang;
        loc.ChooseInitialLanguage(true);
        for (auto& [key, text] : table.texts) {
            SCOPED_TRACE(lang + "/" + key);
            std::string out = loc.Localize(key, TextCase::AsIs, {2, 3, 4});
            // A template that cannot be filled returns its debug text, which starts with "key: ",
            // so finding that prefix means the entry is broken.
            EXPECT_EQ(out.rfind("key: ", 0), std::string::npos) << out;
        }
        // Holds whether the table brings four parts of its own or falls back to the English ones.
        EXPECT_EQ(loc.TimeFormats().size(), 4u);
    }
}

}  // namespace
}  // namespace kestro
