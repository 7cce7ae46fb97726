// Every screen a player meets, in English and in Spanish: each visible text is a text of the current
// language's table (or one of its templates filled in), a number or a name; never a key, never a text
// of the other language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "dice/DiceCombinationData.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Graphic.h"
#include "foundation/LanguageDataMap.h"
#include "foundation/TextCase.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// The shipped tables, read as the game reads them.
const LanguageDataMap& ShippedTables() {
    static const LanguageDataMap tables = [] {
        LanguageDataMap map;
        for (const char* file : {"english.json", "spanish.json"}) {
            std::ifstream in(fs::path(KESTRO_CONTENT_DIR) / "localization" / file);
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            if (auto table = LanguageDataMap::ParseTable(text.str(), error))
                map.languages[table->first] = std::move(table->second);
            else
                ADD_FAILURE() << file << ": " << error;
        }
        return map;
    }();
    return tables;
}

std::string Lower(std::string_view text) {
    return TextCaseConverter::ToLower(text);
}

// A table text as a pattern of what it shows: every {...} group (a value, a plural choice) may stand
// for any text. Compared in lower case, as the screens show some texts in capitals or title case.
std::regex TemplatePattern(std::string text) {
    for (auto [from, to] : {std::pair<const char*, const char*>{"#COMMA#", ","}, {"\\n", "\n"}})
        for (size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, std::string(from).size(), to);
    std::string pattern;
    int depth = 0;
    for (char c : Lower(text)) {
        if (c == '{') {
            if (depth++ == 0) pattern += "[\\s\\S]*";
            continue;
        }
        if (c == '}' && depth > 0) {
            --depth;
            continue;
        }
        if (depth > 0) continue;
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return std::regex(pattern, std::regex::ECMAScript);
}

bool LooksLikeAnIdentifier(const std::string& text) {
    static const std::regex identifier("[A-Za-z0-9]+_[A-Za-z0-9_]+");
    return std::regex_search(text, identifier);
}

// Scores, counters and the version: no words.
bool IsNumberLike(const std::string& text) {
    static const std::regex numbers("[xv]?[0-9][0-9./+ -]*");
    return std::regex_match(text, numbers);
}

struct Language {
    const char* name;
    const char* locale;
};

class ScreenTextsE2ETest : public ::testing::TestWithParam<Language> {
  protected:
    fs::path dir = fs::temp_directory_path() /
                   ("kestro-e2e-texts-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
    std::unique_ptr<app::Game> game;
    std::optional<std::string> savedLocale;
    std::ostringstream log;
    const LanguageTable* table = nullptr;
    std::vector<std::regex> patterns;
    std::set<std::string> keys;

    void SetUp() override {
        table = ShippedTables().Find(GetParam().name);
        ASSERT_NE(table, nullptr);
        for (const auto& [key, text] : table->texts) {
            patterns.push_back(TemplatePattern(text));
            keys.insert(key);
        }
        // The game takes its language from the desktop's locale on a first start.
        if (const char* old = std::getenv("LC_ALL")) savedLocale = old;
        ::setenv("LC_ALL", GetParam().locale, 1);
        fs::remove_all(dir);
        app::Options options;
        options.headless = true;
        options.seed = 11;
        options.dataDir = testing::TutorialDoneDataDir(dir / "data");
        game = std::make_unique<app::Game>(options);
        game->Start();
        ASSERT_EQ(game->UnwiredReferences(), std::vector<std::string>{});
    }
    void TearDown() override {
        game.reset();
        if (savedLocale)
            ::setenv("LC_ALL", savedLocale->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        fs::remove_all(dir);
    }

    int Play(const std::string& script) {
        engine::ScriptDriver driver(game->Scene(), game->Loop(), {}, &log);
        if (!driver.Load(script)) return -1;
        int code = driver.RunToEnd(60000);
        if (code != 0) log << driver.Message() << "\n";
        return code;
    }
    void Go(const std::string& script) { ASSERT_EQ(Play(script), 0) << log.str(); }
    bool Shown(const std::string& target) const {
        return engine::ScriptDriver::FindTarget(game->Scene(), target) != nullptr;
    }

    std::string Text(const std::string& key, TextCase textCase = TextCase::AsIs) const {
        const std::string* text = table->Find(key);
        return text ? TextCaseConverter::Apply(*text, textCase, GetParam().name)
                    : "(no text for " + key + ")";
    }
    const engine::Text* Label(const std::string& target) const {
        engine::Node* node = engine::ScriptDriver::FindTarget(game->Scene(), target);
        return node ? node->GetComponent<engine::Text>() : nullptr;
    }

    std::set<std::string> Names() const {
        std::set<std::string> names = {"Kestro"};
        auto& hub = game->Registry().Get<GameplayHandler>(match_assets::GameplayHandler);
        if (hub.gameMode())
            for (const PlayerBase& player : hub.gameMode()->PlayerScores) names.insert(player.playerName);
        return names;
    }

    // Why `text` cannot be shown in this language; empty when it can.
    std::string Fault(const std::string& text, const std::set<std::string>& names) const {
        if (LooksLikeAnIdentifier(text)) return "looks like a key";
        if (keys.count(text) && *table->Find(text) != text) return "is a key";
        if (IsNumberLike(text) || names.count(text)) return "";
        const std::string lower = Lower(text);
        for (const std::regex& pattern : patterns)
            if (std::regex_match(lower, pattern)) return "";
        return "is no text of the " + std::string(GetParam().name) + " table";
    }

    // Every text visible now.
    void CheckScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        game->Scene().UpdateLayout();
        const std::set<std::string> names = Names();
        int shown = 0;
        for (const std::string& text : engine::ScriptDriver::VisibleTexts(game->Scene())) {
            if (text.empty()) continue;
            ++shown;
            std::string fault = Fault(text, names);
            EXPECT_EQ(fault, "") << "\"" << text << "\" on " << screen;
        }
        EXPECT_GT(shown, 0) << screen << " shows no text";
    }

    // The opponent's line names the category as the score card shows it.
    void CheckOpponentLine(const std::string& board) {
        const engine::Text* line = Label("OpponentPlay");
        ASSERT_NE(line, nullptr) << "the opponent's line is not shown";
        bool named = false;
        for (size_t c = 0; c < 13; ++c) {
            const engine::Text* row =
                Label(board + "/Label_" +
                      std::string(DiceCombinationData::combinationKeys[DiceCombinationType(c)]));
            ASSERT_NE(row, nullptr);
            named = named || line->text().find(row->text()) != std::string::npos;
        }
        EXPECT_TRUE(named) << "\"" << line->text() << "\" names no category of the score card";
    }

    void QuitMatch(const std::string& mode) {
        // A five of a kind's celebration holds the match's input a while, and the back button takes
        // no tap meanwhile: the tap waits for it.
        const IntVariable& blocked = game->Registry().Get<IntVariable>(match_assets::InputBlocked);
        for (int frame = 0; frame < 300 && blocked.Value() != 0; ++frame) game->Loop().Frames(1);
        Go("tap BackButton\nwaitfor QuitConfirm 5\nwait 0.5s\n");
        if (HasFatalFailure()) return;
        CheckScreen(mode + ": quit popup");
        Go("tap QuitConfirm\nwaitfor ModeSolo 5\nwait 0.8s\n");
    }
};

// A step that cannot be played ends the walk there.
#define GO(step)                       \
    do {                               \
        step;                          \
        if (HasFatalFailure()) return; \
    } while (0)

TEST_P(ScreenTextsE2ETest, EveryScreenShowsOnlyTextsOfItsLanguage) {
    GO(Go("waitfor \"" + Text("loading") + "\" 10\n"));
    CheckScreen("loading");
    GO(Go("waitfor ModeSolo 15\nwait 0.8s\n"));
    CheckScreen("home");

    struct Mode {
        const char* button;
        const char* board;
        bool opponent, local;
    };
    for (Mode mode :
         {Mode{"ModeBot", "VersusBoard", true, false}, Mode{"ModeOnline", "VersusBoard", true, false},
          Mode{"ModeLocal", "VersusBoard", false, true}, Mode{"ModeSolo", "SoloBoard", false, false},
          Mode{"ModeTriples", "TriplesBoard", false, false}}) {
        SCOPED_TRACE(mode.button);
        const std::string name = mode.button;
        const bool online = name == "ModeOnline";
        GO(Go("tap " + name + "\nwait 0.5s\n"));
        if (Shown("ContinueButton")) GO(Go("tap NewGameButton\n"));
        // The online-looking opponent is searched for first (the built-in ones answer within 3.5 s).
        if (online) {
            GO(Go("waitfor SearchTitle 3\n"));
            CheckScreen(name + ": search");
        }
        GO(Go(std::string("waitfor FirstRollButton ") + (online ? "15" : "5") + "\nwait 0.5s\n"));
        CheckScreen(name + ": start");
        GO(Go("tap FirstRollButton\nwait 2.7s\n"));
        CheckScreen(name + ": rolled");
        GO(Go(std::string("tap ") + mode.board + "/P0C0/chance\nwait 0.2s\n"));
        CheckScreen(name + ": selected");
        GO(Go("tap PlayButton\nwait 0.3s\n"));
        CheckScreen(name + ": committing");
        if (mode.opponent) {
            GO(Go("waitfor OpponentPlay 20\n"));
            CheckScreen(name + ": the opponent's turn");
            CheckOpponentLine(mode.board);
            GO(Go("waitfor FirstRollButton 30\n"));
        } else if (mode.local) {
            GO(Go("wait 2s\nwaitfor FirstRollButton 5\n"));
            CheckScreen(name + ": hand-over");
            // The hand-over goes to the second player, named in the language.
            const engine::Text* second = Label("VersusBoard/P1C0/Name");
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->text(), Text("player_2", TextCase::Capitalized));
        } else {
            GO(Go("wait 2s\nwaitfor FirstRollButton 5\n"));
        }
        if (name == "ModeSolo") {
            // Out of rolls: the boosters.
            GO(Go("tap FirstRollButton\nwait 2.7s\ntap RollButton\nwait 2.7s\ntap RollButton\nwait 2.7s\n"));
            CheckScreen(name + ": out of rolls");
        }
        GO(QuitMatch(name));
        // The saved match is offered again.
        GO(Go("tap " + name + "\nwaitfor ContinueButton 5\nwait 0.5s\n"));
        CheckScreen(name + ": continue popup");
        GO(Go(std::string("tap ContinueButton\nwaitfor BackButton ") + (online ? "15" : "10") +
              "\nwait 0.5s\n"));
        CheckScreen(name + ": continued");
        GO(QuitMatch(name));
    }
}

// The end of a match: the last box played, the screen until it leaves.
TEST_P(ScreenTextsE2ETest, TheLastBoxOfAMatchShowsOnlyTextsOfItsLanguage) {
    GO(Go("waitfor ModeSolo 15\nwait 0.8s\ntap ModeSolo\nwaitfor FirstRollButton 5\n"));
    for (size_t c = 0; c < 13; ++c) {
        std::string key(DiceCombinationData::combinationKeys[DiceCombinationType(c)]);
        GO(Go("waitfor FirstRollButton 10\ntap FirstRollButton\nwait 2.7s\ntap SoloBoard/P0C0/" + key +
              "\ntap PlayButton\nwait 0.5s\n"));
    }
    CheckScreen("match completed");
    // The results screen comes first; its home button leads home once usable.
    GO(Go("waitfor-usable ResultsHome 30\ntap ResultsHome\nwaitfor ModeSolo 30\nwait 0.8s\n"));
    CheckScreen("home after the match");
}

// The three-column card keeps its columns' weights as headers with the player's name above the whole
// card, and its one total is the weighted sum of the columns.
TEST_P(ScreenTextsE2ETest, TheThreeColumnCardShowsItsWeightsTheNameAboveAndTheWeightedTotal) {
    GO(Go("waitfor ModeSolo 15\nwait 0.8s\ntap ModeTriples\nwaitfor FirstRollButton 5\n"));
    const std::vector<std::string> weights = {"x1", "x2", "x3"};
    for (size_t c = 0; c < weights.size(); ++c) {
        const engine::Text* header = Label("TriplesBoard/P0C" + std::to_string(c) + "/Name");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->text(), weights[c]);
    }
    const engine::Text* name = Label("TriplesBoard/PlayerName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(),
              game->Registry().Get<GameplayHandler>(match_assets::GameplayHandler).GetPlayerName(0));
    game->Scene().UpdateLayout();
    const engine::Rect first = Label("TriplesBoard/P0C0/Name")->GetNode().rect.WorldRect();
    const engine::Rect third = Label("TriplesBoard/P0C2/Name")->GetNode().rect.WorldRect();
    const engine::Rect above = name->GetNode().rect.WorldRect();
    EXPECT_GE(above.y, first.y + first.height) << "the name stands above the headers";
    EXPECT_LE(above.x, first.x);
    EXPECT_GE(above.x + above.width, third.x + third.width) << "the name spans the card";

    // One box in each weighted column: the total is 1, 2 and 3 times their values.
    int expected = 0;
    for (int column : {1, 2}) {
        GO(Go("waitfor FirstRollButton 10\ntap FirstRollButton\nwait 2.7s\ntap TriplesBoard/P0C" +
              std::to_string(column) + "/chance\ntap PlayButton\nwait 2s\n"));
        const engine::Text* played =
            Label("TriplesBoard/P0C" + std::to_string(column) + "/chance/Played/Value");
        ASSERT_NE(played, nullptr);
        expected += (column + 1) * std::stoi(played->text());
    }
    const engine::Text* total = Label("TriplesBoard/P0C0/Total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), std::to_string(expected));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTextsE2ETest,
                         ::testing::Values(Language{"English", "en_US.UTF-8"},
                                           Language{"Spanish", "es_ES.UTF-8"}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

// Both tables hold every key, and the Spanish one is written in Spanish: no text is left empty (it would
// show the English one) or copied from English, but for names and words both languages share.
TEST(LocalizationTables, EveryKeyHasAnOwnTextInBothLanguages) {
    const LanguageTable* english = ShippedTables().Find("English");
    const LanguageTable* spanish = ShippedTables().Find("Spanish");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(spanish, nullptr);
    // Unit letters, the game's name and words that are the same in Spanish.
    const std::set<std::string> shared = {"time_format", "kestro", "total", "versus"};
    auto hasWords = [](const std::string& text) {
        static const std::regex placeholder("\\{[^}]*\\}");
        static const std::regex letter("[A-Za-z]");
        return std::regex_search(std::regex_replace(text, placeholder, ""), letter);
    };
    for (const auto& [key, text] : english->texts) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(text.empty());
        const std::string* translated = spanish->Find(key);
        ASSERT_NE(translated, nullptr) << "no Spanish text";
        EXPECT_FALSE(translated->empty());
        if (!shared.count(key) && hasWords(text)) {
            EXPECT_NE(*translated, text) << "the Spanish text is English";
        }
    }
    for (const auto& [key, text] : spanish->texts) EXPECT_NE(english->Find(key), nullptr) << key;
}

}  // namespace
}  // namespace kestro
