// The player's dice skins through the real executable: a data folder is prepared with the skins the
// case owns and wears, a script plays the first roll of a solo match, and the screenshot's dice, the
// store and the analytics tell which skin was worn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/UnansweredRequests.h"
#include "economy/DiceSkinPainter.h"
#include "engine/Clock.h"
#include "engine/ImageData.h"
#include "engine/Json.h"
#include "engine/SqliteKeyValueStore.h"
#include "support/RunCommand.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using RunResult = testing::CommandResult;

// Each case gives itself a temp folder through Prepared, which starts the game once so that it
// writes its own store and then overwrites the chosen keys. Play starts the game a second time on
// that folder, and the checks read what that run left behind: output, dump, screenshot, store and
// analytics. The two runs and the test share state only through files, so the order prepare, play,
// check must hold. The script's name ties the steps together, since DieBody looks for a dump and a
// picture named after it.
struct SkinRun {
    fs::path dir;
    RunResult result;
};

std::string ReadText(const fs::path& file) {
    // A missing file reads as empty text, so it is the caller's checks that report it.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

RunResult Kestro(const fs::path& dir, const std::string& args) {
    // The cd makes relative arguments such as data, boot.txt and assets resolve inside the case's
    // folder. Stderr is merged into the output, so checks on the output see both streams.
    return testing::RunCommand("cd '" + dir.string() + "' && LC_ALL=en_US.UTF-8 " + KESTRO_BINARY + " " +
                               args + " 2>&1");
}

// A played-in data folder (its store written by a first start) whose store then holds `stored`.
fs::path Prepared(const std::string& name, const std::vector<std::pair<std::string, std::string>>& stored) {
    // The name keeps cases apart and the process id keeps test processes running at the same time
    // apart.
    fs::path dir =
        fs::temp_directory_path() / ("kestro-e2e-skins-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    kestro::testing::TutorialDoneDataDir(dir / "data");
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game reads it.
    std::ofstream(dir / "boot.txt") << "waitfor ModeSolo 15\nwait 0.5s\n";
    RunResult boot = Kestro(dir, "--headless --seed 3 --data-dir data --script boot.txt");
    // ASSERT macros need a void function, so failures here are recorded with EXPECT and the
    // function goes on.
    EXPECT_EQ(boot.status, 0) << boot.output;
    if (!stored.empty()) {
        engine::SystemClock clock;
        auto opened = engine::SqliteKeyValueStore::Open((dir / "data" / "kestro.db").string(), clock);
        EXPECT_TRUE(opened.store) << opened.result.message;
        if (opened.store) {
            // Keys that are not listed keep the values the first start gave them.
            for (auto& [key, value] : stored) opened.store->Set(key, value);
            EXPECT_TRUE(opened.store->Flush());
        }
    }
    return dir;
}

// A store that cannot be opened and a key that is absent give different texts, so the fresh case's
// "(none)" cannot be met by a failed open.
std::string Stored(const fs::path& dir, const std::string& key) {
    engine::SystemClock clock;
    auto opened = engine::SqliteKeyValueStore::Open((dir / "data" / "kestro.db").string(), clock);
    if (!opened.store) return "(no store)";
    return opened.store->Get(key).value_or("(none)");
}

SkinRun Play(const fs::path& dir, const std::string& script, const std::string& extra = "") {
    // The shell splits `extra` into words, so an option and its value can be passed in one string.
    return {dir, Kestro(dir, "--headless --seed 4 --data-dir data " + extra + " --script '" +
                                 (fs::path(KESTRO_TESTS_DIR) / "e2e" / (script + ".txt")).string() + "'")};
}

// The colour of the first player die's face beside its pips, read from the screenshot where the dump
// says the die is drawn.
uint32_t DieBody(const fs::path& dir, const std::string& script) {
    auto nodes = engine::ParseJson(ReadText(dir / (script + ".json")));
    EXPECT_TRUE(nodes && nodes->is_array());
    auto picture = engine::LoadImageFile((dir / (script + ".png")).string());
    EXPECT_TRUE(picture);
    // The failure is already recorded by the checks above; this return only avoids dereferencing
    // an empty result.
    if (!nodes || !picture) return 0;
    for (auto& node : *nodes) {
        std::string path = node.value("path", "");
        if (path.find("Set0/DieParent_0/Die/Mesh") == std::string::npos) continue;
        auto rect = node["rect"];
        float x = rect[0].get<float>(), y = rect[1].get<float>(), w = rect[2].get<float>(),
              h = rect[3].get<float>();
        // The sample lies 12% in from the left edge at half height: a die at (100, 200) sized 50
        // by 50 is read at (106, 225). The shift drops the lowest byte, leaving 0xRRGGBB as Rgb
        // packs it.
        return picture->At(int(x + w * 0.12f), int(y + h * 0.5f)) >> 8;
    }
    ADD_FAILURE() << "no die in the dump";
    return 0;
}

uint32_t Rgb(DiceSkinPainter::Rgb c) {
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// Within a few steps a channel: the die is drawn scaled.
bool Near(uint32_t a, uint32_t b) {
    // The channels are compared as signed ints because an unsigned difference would wrap. A red of
    // 20 against 28 still passes, 20 against 29 does not.
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
}

bool WearsSkin(uint32_t body, int id) {
    // The sampled spot may show either colour of the skin, so a match with one of them is enough.
    auto look = DiceSkinPainter::LookOf(id);
    return Near(body, Rgb(look.body)) || Near(body, Rgb(look.accent));
}

void ExpectPassed(const SkinRun& run) {
    EXPECT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_EQ(testing::UnexpectedUnansweredRequests(run.result.output), std::vector<std::string>{})
        << run.result.output;
}

TEST(DiceSkinsE2E, AFreshStartOwnsTheFreeSkinsAndPlaysWithTheDefault) {
    fs::path dir = Prepared("fresh", {});
    SkinRun run = Play(dir, "skins_fresh");
    ExpectPassed(run);
    EXPECT_TRUE(WearsSkin(DieBody(dir, "skins_fresh"), 0));
    EXPECT_EQ(Stored(dir, "selected_dice"), "(none)") << "the default needed no repair";
    // The report of each start: the two free regular skins of the default catalogue are owned.
    std::string analytics = ReadText(dir / "data" / "analytics.jsonl");
    // The first start in Prepared writes to the same data folder, so the last report in the file
    // is the one taken.
    auto line = analytics.rfind("\"collection_balance\"");
    ASSERT_NE(line, std::string::npos);
    auto end = analytics.find('\n', line);
    // Without a final newline `end` is npos, and substr then stops at the end of the text.
    std::string report = analytics.substr(line, end - line);
    EXPECT_NE(report.find("\"regular_unlocked_amount\":2"), std::string::npos) << report;
    EXPECT_NE(report.find("\"total_unlocked_amount\":2"), std::string::npos) << report;
    fs::remove_all(dir);
}

TEST(DiceSkinsE2E, AnOwnedAndEquippedSkinIsWornDrawnOrAuthored) {
    {
        SCOPED_TRACE("drawn from its id");
        fs::path dir =
            Prepared("equipped", {{"selected_dice", "Dice/3"}, {"unlocked_dice", "Dice/0,Dice/3,"}});
        SkinRun run = Play(dir, "skins_equipped");
        ExpectPassed(run);
        uint32_t body = DieBody(dir, "skins_equipped");
        EXPECT_TRUE(WearsSkin(body, 3)) << std::hex << body;
        EXPECT_FALSE(WearsSkin(body, 0));
        fs::remove_all(dir);
    }
    {
        SCOPED_TRACE("an authored picture in the assets folder");
        fs::path dir =
            Prepared("authored", {{"selected_dice", "Dice/3"}, {"unlocked_dice", "Dice/0,Dice/3,"}});
        fs::create_directories(dir / "assets" / "dice");
        // One solid colour makes the sampled pixel independent of which part of the picture the
        // die shows.
        ASSERT_TRUE(engine::SavePng((dir / "assets" / "dice" / "3.png").string(),
                                    engine::ImageData::Solid(7 * 32, 32, 20, 90, 200)));
        SkinRun run = Play(dir, "skins_equipped", "--assets-dir assets");
        ExpectPassed(run);
        uint32_t body = DieBody(dir, "skins_equipped");
        // 0x145AC8 is the picture's 20, 90, 200, compared directly because LookOf describes only
        // the drawn skin.
        EXPECT_TRUE(Near(body, 0x145AC8)) << std::hex << body;
        fs::remove_all(dir);
    }
}

TEST(DiceSkinsE2E, AnEquippedSkinNoLongerListedBecomesTheFirstListedOwnedSkin) {
    // Dice/9 was a skin of an older catalogue; Dice/2 is the first owned one the catalogue lists.
    fs::path dir =
        Prepared("unlisted", {{"selected_dice", "Dice/9"}, {"unlocked_dice", "Dice/9,Dice/2,Dice/0,"}});
    SkinRun run = Play(dir, "skins_unlisted");
    ExpectPassed(run);
    // Dice/0 is owned too, so this tells the first listed owned skin from a plain fall back to the
    // default.
    EXPECT_EQ(Stored(dir, "selected_dice"), "Dice/2");
    EXPECT_TRUE(WearsSkin(DieBody(dir, "skins_unlisted"), 2));
    fs::remove_all(dir);
}

TEST(DiceSkinsE2E, ASkinWhosePictureCannotLoadFallsBackToTheDefault) {
    fs::path dir = Prepared("fallback", {{"selected_dice", "Dice/3"}, {"unlocked_dice", "Dice/0,Dice/3,"}});
    fs::create_directories(dir / "assets" / "dice");
    // A picture cut short after its header.
    std::vector<uint8_t> png = engine::EncodePng(engine::ImageData::Solid(70, 10, 200, 0, 0));
    png.resize(png.size() / 2);
    // Binary mode keeps the bytes as encoded, and the stream closes here, before the game starts.
    std::ofstream(dir / "assets" / "dice" / "3.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    SkinRun run = Play(dir, "skins_fallback", "--assets-dir assets");
    ExpectPassed(run);
    // The fallback is written to the store, unlike the fresh start, where the key stays absent.
    EXPECT_EQ(Stored(dir, "selected_dice"), "Dice/0");
    EXPECT_TRUE(WearsSkin(DieBody(dir, "skins_fallback"), 0));
    EXPECT_NE(run.result.output.find("Dice/3 could not be loaded"), std::string::npos) << run.result.output;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestro
