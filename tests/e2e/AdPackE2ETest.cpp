// The ad pack, the out-of-dice popup and the free dice through the real executable, from played-in
// folders without dice: the match's get-more-rolls opens out of dice, its ad pays and the shop's ad
// pack then shows its cooldown; the shop closed from the match offers free dice that pay one; and a
// kill at any moment of the ad pack's pay-out keeps the dice, their record and the watch together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/E2eRuns.h"
#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;
using namespace kestro::testing::e2e;
using kestro::engine::Json;

// A folder without dice whose remote configuration allows one ad-pack watch a window and offers free
// dice when the shop closes; ads end as the placeholder is tapped.
fs::path AdPackDir(const std::string& name) {
    fs::path dir = PreparedDir(name, 0);
    std::ifstream in(std::string(KESTRO_CONTENT_DIR) + "/remote-config.json");
    std::stringstream text;
    text << in.rdbuf();
    Json doc = *kestro::engine::ParseJson(text.str());
    doc["ad_pack_limit"] = "1";
    doc["free_dice_on_close_shop"] = "true";
    std::ofstream(dir / "data" / "rc.json") << doc.dump();
    WriteAdsSetup(dir / "data" / "ads.json", "placeholder", "placeholder");
    return dir;
}

RunResult Play(const fs::path& dir, const fs::path& script) {
    return RunGame(dir, "--headless --seed 3 --data-dir data --remote-config data/rc.json --ads data/ads.json"
                        " --script '" + script.string() + "'");
}

// The "action" of every "out_of_rolls_popup" event in the run's analytics log, in order.
std::vector<std::string> OutOfDiceActions(const fs::path& dir) {
    std::ifstream in(dir / "data" / "analytics.jsonl");
    std::vector<std::string> actions;
    for (std::string line; std::getline(in, line);) {
        auto event = kestro::engine::ParseJson(line);
        if (!event || event->value("event", "") != "out_of_rolls_popup") continue;
        actions.push_back(event->value("params", Json::object()).value("action", ""));
    }
    return actions;
}

// Kept beside the other end-to-end pictures.
void KeepPicture(const fs::path& png) {
    const fs::path pictures = fs::temp_directory_path() / "kestro-e2e-pictures";
    fs::create_directories(pictures);
    fs::copy_file(png, pictures / png.filename(), fs::copy_options::overwrite_existing);
}

size_t WatchCount(const fs::path& db) {
    auto list = kestro::engine::ParseJson(StoreValue(db, "ads_watched"));
    return list && list->is_array() ? list->size() : 0;
}

TEST(AdPackE2E, WithNoDiceMoreRollsOpenOutOfDiceWhoseAdPaysAndTheShopThenShowsTheCooldown) {
    fs::path dir = AdPackDir("out-of-dice");
    RunResult r = Play(dir, ScriptDir() / "out_of_dice.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(IsPng(dir / "out_of_dice.png"));
    KeepPicture(dir / "out_of_dice.png");
    const fs::path db = dir / "data" / "kestro.db";
    EXPECT_EQ(StoreValue(db, "dice"), "5");
    EXPECT_EQ(StoreValue(db, "ad_pack_dice_granted"), "1");
    EXPECT_EQ(WatchCount(db), 1u);
    EXPECT_EQ(OutOfDiceActions(dir),
              (std::vector<std::string>{"pop-up shown", "free_dice_rewarded", "pop-up closed"}));
    const std::string left = ReadDump(dir / "cooldown.json").Text("AdPack/Cooldown/Time");
    EXPECT_NE(left, "(none)");
    EXPECT_FALSE(left.empty()) << "a watch in the window counts down";
    EXPECT_EQ(left.find('-'), std::string::npos) << left;
    RecordProperty("cooldown_text", left);
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    fs::remove_all(dir);
}

TEST(AdPackE2E, TheShopClosedFromTheMatchOffersFreeDiceThatPayOne) {
    fs::path dir = AdPackDir("free-dice");
    RunResult r = Play(dir, ScriptDir() / "free_dice_close_shop.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(IsPng(dir / "free_dice.png"));
    KeepPicture(dir / "free_dice.png");
    const fs::path db = dir / "data" / "kestro.db";
    EXPECT_EQ(StoreValue(db, "dice"), "1");
    EXPECT_EQ(StoreValue(db, "free_dice_granted"), "1");
    EXPECT_EQ(WatchCount(db), 1u) << "the free dice's watch counts in the ad pack's window";
    fs::remove_all(dir);
}

TEST(AdPackE2E, TheShopClosedToHomeOffersFreeDiceOnTheNextArrivalThatPayOne) {
    fs::path dir = AdPackDir("free-dice-home");
    RunResult r = Play(dir, ScriptDir() / "free_dice_home_arrival.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReadDump(dir / "closed.json").Count("FreeDicePopup/Content/Panel"), 0)
        << "on home the offer waits for the arrival queue";
    const fs::path db = dir / "data" / "kestro.db";
    EXPECT_EQ(StoreValue(db, "dice"), "1");
    EXPECT_EQ(StoreValue(db, "free_dice_granted"), "1");
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    fs::remove_all(dir);
}

// Kills the game at random moments of the out-of-dice popup's ad-pack pay-out: the dice are in the
// store exactly when their record and their watch are, a restart pays nothing again, and no input block
// outlives the kill.
TEST(AdPackE2E, AKillDuringTheAdPacksPayOutGrantsItOnceOrNotAtAll) {
    fs::path base = AdPackDir("ad-pack-kill");
    const fs::path script = base / "payout.txt";
    {
        std::ifstream in(ScriptDir() / "out_of_dice.txt");
        std::ofstream out(script);
        for (std::string line; std::getline(in, line) && line.rfind("dump paid.json", 0) != 0;)
            if (line.rfind("screenshot", 0) != 0) out << line << "\n";
    }
    const GameFlags flags(std::vector<std::string>{"--remote-config", "data/rc.json", "--ads", "data/ads.json"});
    const fs::path db = "data/kestro.db";
    int paid = 0;
    const int kills = KillAtRandomMoments(
        base, script, flags, 20261229,
        [&](const fs::path& timing) {
            EXPECT_EQ(StoreValue(timing / db, "dice"), "5") << "an uncut run pays";
        },
        [&](const fs::path& dir, std::chrono::microseconds delay) {
            const std::string granted = StoreValue(dir / db, "ad_pack_dice_granted");
            EXPECT_TRUE(granted.empty() || granted == "0" || granted == "1") << granted;
            const bool once = granted == "1";
            EXPECT_EQ(StoreValue(dir / db, "dice"), once ? "5" : "0") << "killed after " << delay.count() << " us";
            EXPECT_EQ(WatchCount(dir / db), once ? 1u : 0u);
            paid += once ? 1 : 0;
            // Input is not blocked after the restart: a tap on the mode leaves home.
            std::ofstream(dir / "again.txt") << "waitfor ModeSolo 15\nwait 0.5s\ntap ModeSolo\nwait 1s\n"
                                                "dump tapped.json\n";
            RunResult again = RunGame(dir, "--headless --seed 3 --data-dir data --script again.txt");
            EXPECT_EQ(again.status, 0) << again.output;
            Dump tapped = ReadDump(dir / "tapped.json");
            EXPECT_TRUE(tapped.Count("FirstRollButton") > 0 || tapped.Count("ContinuePopup") > 0);
            EXPECT_EQ(StoreValue(dir / db, "dice"), once ? "5" : "0") << "a restart pays nothing again";
        });
    EXPECT_GE(kills, 50) << "fifty runs must be cut short";
    RecordProperty("runs_paid", paid);
    fs::remove_all(base);
}

}  // namespace
