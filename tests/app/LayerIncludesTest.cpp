// The layers hold in the sources: every quoted include under src/ goes down or sideways as the table
// beside this test allows (tests/app/layers.txt), and a wrong one is named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Which folder may include which, as the table lists them.
class LayerTable {
  public:
    std::map<std::string, std::set<std::string>> allowed;

    // Reads "folder: allowed folders..." lines; '#' starts a comment. Returns false and says why on a
    // line it cannot read.
    bool Parse(std::istream& in, std::string& error) {
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            line = line.substr(0, line.find('#'));
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            const size_t colon = line.find(':');
            std::istringstream head(line.substr(0, colon));
            std::string folder;
            if (colon == std::string::npos || !(head >> folder) || allowed.count(folder)) {
                error = "line " + std::to_string(number) + ": \"" + line + "\"";
                return false;
            }
            std::istringstream rest(line.substr(colon + 1));
            for (std::string to; rest >> to;) allowed[folder].insert(to);
        }
        return true;
    }

    // The longest listed folder that holds the path ("match/ui/X.h" is match); empty when none does.
    std::string FolderOf(const std::string& path) const {
        std::string best;
        for (const auto& [folder, _] : allowed)
            if (path.compare(0, folder.size() + 1, folder + "/") == 0 && folder.size() > best.size())
                best = folder;
        return best;
    }

    // Appends "file:line: ..." for each quoted include of `text` that the table does not allow for
    // `file` (a path under src/). `resolve` turns an include into its path under src/.
    template <class Resolve>
    void Check(const std::string& file, std::istream& text, Resolve resolve,
               std::vector<std::string>& violations, size_t* includesSeen = nullptr) const {
        static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
        const std::string from = FolderOf(file);
        std::string line;
        for (int number = 1; std::getline(text, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, kInclude)) continue;
            if (includesSeen) ++*includesSeen;
            const std::string target = resolve(file, m[1].str());
            const std::string to = FolderOf(target);
            const std::string where = file + ":" + std::to_string(number) + ": \"" + m[1].str() + "\"";
            if (from.empty())
                violations.push_back(where + " (the file's folder is not in the table)");
            else if (to.empty())
                violations.push_back(where + " (includes a folder that is not in the table)");
            else if (!allowed.at(from).count(to))
                violations.push_back(where + " (" + from + " may not include " + to + ")");
        }
    }
};

// Includes name paths under src/; one found beside its file is taken as the compiler would.
std::string ResolveUnderSrc(const fs::path& src, const std::string& file, const std::string& include) {
    const fs::path beside = fs::path(file).parent_path() / include;
    if (fs::exists(src / beside)) return beside.lexically_normal().generic_string();
    return fs::path(include).lexically_normal().generic_string();
}

LayerTable ProjectTable() {
    LayerTable table;
    std::ifstream in(KESTRO_TESTS_DIR "/app/layers.txt");
    EXPECT_TRUE(in) << "no table at " KESTRO_TESTS_DIR "/app/layers.txt";
    std::string error;
    EXPECT_TRUE(table.Parse(in, error)) << error;
    return table;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out;
}

TEST(LayerIncludes, EveryIncludeUnderSrcFollowsTheTable) {
    const LayerTable table = ProjectTable();
    ASSERT_FALSE(table.allowed.empty());
    const fs::path src = KESTRO_SOURCE_DIR;
    std::vector<std::string> violations;
    std::map<std::string, size_t> filesPerFolder;
    size_t includes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        ++filesPerFolder[table.FolderOf(file)];
        std::ifstream text(entry.path());
        table.Check(
            file, text,
            [&](const std::string& f, const std::string& i) { return ResolveUnderSrc(src, f, i); },
            violations, &includes);
    }
    EXPECT_TRUE(violations.empty()) << violations.size()
                                    << " include(s) against the layers:" << Joined(violations);
    // A walk that read nothing would pass as well: it must have met the layers and their includes.
    for (const char* folder :
         {"engine", "engine/headless", "engine/sdl", "foundation", "dice", "match", "app"})
        EXPECT_GT(filesPerFolder[folder], 0u) << folder;
    EXPECT_GT(includes, 500u);
}

TEST(LayerIncludes, TheCheckerNamesEachWrongIncludeByFileAndLine) {
    const LayerTable table = ProjectTable();
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        // Upward and into a backend.
        {"foundation/AnalyticsEventsHandler.cpp", "#include \"match/GameModeBase.h\"", false},
        {"foundation/MovarinMilestonesHandler.cpp", "#include \"dice/ScoreCalculationBase.h\"", false},
        {"dice/BotPlayer.cpp", "#include \"match/GameplayHandler.h\"", false},
        {"engine/Clock.cpp", "#include \"foundation/Asset.h\"", false},
        {"engine/scene/Node.cpp", "#include \"engine/headless/HeadlessBackend.h\"", false},
        {"engine/headless/HeadlessBackend.cpp", "#include \"engine/automation/ScriptDriver.h\"", false},
        {"match/ui/DiceController.cpp", "#include \"engine/sdl/TtfFont.h\"", false},
        {"foundation/Facade.cpp", "#include \"engine/headless/HeadlessBackend.h\"", false},
        {"shell/HomeScreen.cpp", "#include \"app/Game.h\"", false},
        {"devtools/DebugMenu.cpp", "#include \"app/Options.h\"", false},
        {"shell/HomeScreen.cpp", "  #  include \"app/Game.h\"  // spaced", false},
        // Folders the table does not know.
        {"tools/Gen.cpp", "#include \"engine/Json.h\"", false},
        {"dice/DiceFaces.h", "#include \"DiceFaces_impl.h\"", false},
        // Down and sideways.
        {"app/Game.cpp", "#include \"engine/sdl/SdlBackend.h\"", true},
        {"app/Game.cpp", "#include \"match/GameModeBase.h\"", true},
        {"match/ui/DiceController.cpp", "#include \"shell/ProgressContent.h\"", true},
        {"economy/EconomyContent.cpp", "#include \"monetisation/AdsSystem.h\"", true},
        {"dice/BotPlayer.cpp", "#include \"foundation/Asset.h\"", true},
        {"engine/sdl/SdlBackend.cpp", "#include \"engine/scene/Node.h\"", true},
        // Not a quoted include.
        {"engine/Clock.cpp", "#include <vector>", true},
        {"engine/Clock.cpp", "// #include \"match/GameModeBase.h\"", true},
    };
    auto asWritten = [](const std::string&, const std::string& include) { return include; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.line);
        std::vector<std::string> violations;
        std::istringstream text(std::string("#pragma once\n\n") + c.line + "\n");
        table.Check(c.file, text, asWritten, violations);
        if (c.allowed) {
            EXPECT_TRUE(violations.empty()) << Joined(violations);
        } else {
            ASSERT_EQ(violations.size(), 1u);
            EXPECT_EQ(violations[0].rfind(std::string(c.file) + ":3: \"", 0), 0u) << violations[0];
        }
    }
}

TEST(LayerIncludes, TheTableKeepsTheFlowOneWay) {
    // Loosening the table to silence the walk would pass it; these directions never change.
    const LayerTable table = ProjectTable();
    const std::set<std::string> backends = {"engine/headless", "engine/automation", "engine/sdl"};
    const std::set<std::string> game = {"foundation", "dice",   "match",        "shell",   "economy",
                                        "tutorial",   "events", "monetisation", "devtools"};
    for (const auto& [from, to] : table.allowed) {
        SCOPED_TRACE(from);
        if (from != "app") {
            EXPECT_EQ(to.count("app"), 0u) << "nothing includes app";
        }
        for (const auto& backend : backends) {
            if (from != "app" && from != backend) {
                EXPECT_EQ(to.count(backend), 0u) << "only app includes the backend " << backend;
            }
        }
        if (from.rfind("engine", 0) == 0) {
            for (const auto& folder : game) {
                EXPECT_EQ(to.count(folder), 0u) << "the engine includes " << folder;
            }
        }
    }
    const std::set<std::string> foundation = {"foundation", "engine"};
    const std::set<std::string> dice = {"dice", "foundation", "engine"};
    EXPECT_EQ(table.allowed.at("foundation"), foundation);
    EXPECT_EQ(table.allowed.at("dice"), dice);
    EXPECT_EQ(table.allowed.at("engine"), std::set<std::string>{"engine"});

    LayerTable broken;
    std::string error;
    std::istringstream text("engine: engine\nfoundation engine\n");
    EXPECT_FALSE(broken.Parse(text, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace kestro
