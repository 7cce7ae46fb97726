// The ads through the real executable: a remote-config document lowers the interstitial's start
// thresholds, an ads setup file chooses how each show ends (the placeholder tapped like a player, a
// reward at once, nothing to show), and the scripts of this folder play; the analytics log, the dumps
// and the store tell what happened.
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

// The statuses of the "ad_show_attempt" events of `format` in the run's analytics log, in order.
std::vector<std::string> AttemptStatuses(const fs::path& dir, const std::string& format) {
    std::ifstream in(dir / "data" / "analytics.jsonl");
    std::vector<std::string> statuses;
    for (std::string line; std::getline(in, line);) {
        auto event = kestro::engine::ParseJson(line);
        if (!event || event->value("event", "") != "ad_show_attempt") continue;
        const Json params = event->value("params", Json::object());
        if (params.value("format", "") == format) statuses.push_back(params.value("status", ""));
    }
    return statuses;
}

// The five dice's faces in a dump.
std::vector<int> Faces(const fs::path& dump) {
    std::vector<int> faces(5, -1);
    for (auto& node : ReadDump(dump).nodes) {
        const std::string path = node.value("path", "");
        const size_t at = path.rfind("/DieButton_");
        if (at == std::string::npos || path.size() != at + 12) continue;
        const int die = path.back() - '0';
        if (die >= 0 && die < 5) faces[size_t(die)] = node.value("state", Json::object()).value("face", -1);
    }
    return faces;
}

// A played-in folder without dice, with the remote configuration and the ads setup of its run.
fs::path AdsDir(const std::string& name, double minTimeBetweenAds, const char* interstitial,
                const char* rewarded) {
    fs::path dir = PreparedDir(name, 0);
    WriteAdsAtOnceRemoteConfig(dir / "rc.json", minTimeBetweenAds);
    WriteAdsSetup(dir / "ads.json", interstitial, rewarded);
    return dir;
}

RunResult PlayAds(const fs::path& dir, const std::string& script, const std::string& extra = "") {
    return RunGame(dir, "--headless --seed 3 --data-dir data --remote-config rc.json --ads ads.json " +
                            extra + " --script '" + (ScriptDir() / (script + ".txt")).string() + "'");
}

TEST(AdsE2E, AFinishedMatchShowsThePlaceholderInterstitialAndASecondOneAtOnceShowsNone) {
    fs::path dir = AdsDir("ads-pacing", 90, "placeholder", "placeholder");
    RunResult r = PlayAds(dir, "ads_interstitial_pacing");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(AttemptStatuses(dir, "interstitial"),
              (std::vector<std::string>{"shown", "conditions_violated_RECENTLY_WATCHED"}));
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    fs::remove_all(dir);
}

TEST(AdsE2E, TheBonusRollsAdRollsWhenWatchedAndNotWhenSkipped) {
    fs::path dir = AdsDir("ads-bonus-roll", 60, "placeholder", "placeholder");
    RunResult r = PlayAds(dir, "ads_bonus_roll");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(Faces(dir / "reward_before.json"), Faces(dir / "reward_after.json")) << "the bonus roll rolled";
    EXPECT_EQ(Faces(dir / "skip_before.json"), Faces(dir / "skip_after.json"))
        << "a skipped ad gives nothing";
    EXPECT_EQ(AttemptStatuses(dir, "rewarded"), (std::vector<std::string>{"shown", "shown"}));
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "dice"), "0");
    fs::remove_all(dir);
}

TEST(AdsE2E, WithNoAdToShowTheNoAdsNoticeOpensAndItsOkClosesIt) {
    fs::path dir = AdsDir("ads-unavailable", 60, "placeholder", "unavailable");
    RunResult r = PlayAds(dir, "ads_unavailable");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "message_popup.png"));
    std::ifstream in(dir / "data" / "analytics.jsonl");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("\"ad_unavailable_rewarded\""), std::string::npos);
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    fs::remove_all(dir);
}

TEST(AdsE2E, AfterANoAdsPeriodTheFirstShownAdBringsTheAdsAreBackPopupOnce) {
    fs::path dir = AdsDir("ads-are-back", 0, "reward", "placeholder");
    // A period that ran and ended long ago.
    SetStoreValues(dir / "data" / "kestro.db", {{"had_no_ads_active", "True"},
                                                {"ads_are_back_popup_shown", "False"},
                                                {"no_ads_timer", "{\"noAdsEndDateTime\":1000}"}});
    RunResult r = PlayAds(dir, "ads_are_back");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "ads_are_back.png"));
    EXPECT_EQ(AttemptStatuses(dir, "interstitial"), (std::vector<std::string>{"shown", "shown"}));
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "ads_are_back_popup_shown"), "True");
    fs::remove_all(dir);
}

TEST(AdsE2E, WithAdsRemovedForGoodNoInterstitialShowsAndRewardedAdsStillPay) {
    fs::path dir = AdsDir("ads-bought", 0, "placeholder", "placeholder");
    SetStoreValues(dir / "data" / "kestro.db", {{"no_ads_bought", "True"}});
    RunResult r = PlayAds(dir, "ads_no_ads_bought");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(AttemptStatuses(dir, "interstitial"),
              std::vector<std::string>{"conditions_violated_NO_ADS_PURCHASED"});
    EXPECT_EQ(AttemptStatuses(dir, "rewarded"), std::vector<std::string>{"shown"});
    EXPECT_NE(Faces(dir / "reward_before.json"), Faces(dir / "reward_after.json"));
    fs::remove_all(dir);
}

// Kills the game at random moments of the high-value bonus roll's rewarded ad, watched to its end in
// one script and skipped in the other, from a folder holding no dice: the die is in the store exactly
// when its grant record is, never when the view was skipped, and the next start plays on with it.
TEST(AdsE2E, AKillDuringAHighValueRewardedAdGrantsItsDieOnlyForACompletedView) {
    fs::path base = AdsDir("ads-kill", 60, "placeholder", "placeholder");
    fs::copy_file(base / "rc.json", base / "data" / "rc.json");
    fs::copy_file(base / "ads.json", base / "data" / "ads.json");
    // The high-value die's script to the ad, then the ad watched (or skipped) and the die's landing.
    auto writeScript = [&](const char* name, const char* ending) {
        fs::path script = base / name;
        std::ifstream in(ScriptDir() / "high_value_die.txt");
        std::ofstream out(script);
        for (std::string line; std::getline(in, line) && line != "tap HighCPM";) out << line << "\n";
        out << "tap HighCPM\n" << ending << "wait 2s\n";
        return script;
    };
    const fs::path watched = writeScript("watched.txt",
                                         "waitfor AdPlaceholder/Panel/CloseButton 5\nwait 5.2s\n"
                                         "tap AdPlaceholder/Panel/CloseButton\n");
    const fs::path skipped = writeScript("skipped.txt",
                                         "waitfor AdPlaceholder/Panel/SkipButton 5\nwait 2s\n"
                                         "tap AdPlaceholder/Panel/SkipButton\n");
    const GameFlags flags(std::vector<std::string>{"--high-value-ad", "--remote-config", "data/rc.json",
                                                   "--ads", "data/ads.json"});
    const fs::path db = "data/kestro.db";
    auto restartPlays = [](const fs::path& dir) {
        // Input is not blocked after the restart: a tap on the mode leaves home for the match or its
        // continue question.
        std::ofstream(dir / "again.txt") << "waitfor ModeSolo 15\nwait 0.5s\ntap ModeSolo\nwait 1s\n"
                                            "dump tapped.json\n";
        RunResult again = RunGame(dir, "--headless --seed 3 --data-dir data --script again.txt");
        EXPECT_EQ(again.status, 0) << again.output;
        Dump tapped = ReadDump(dir / "tapped.json");
        EXPECT_TRUE(tapped.Count("FirstRollButton") > 0 || tapped.Count("ContinuePopup") > 0);
    };
    int kills = 0, withDie = 0;
    kills += KillAtRandomMoments(
        base, watched, flags, 20261231,
        [&](const fs::path& timing) {
            EXPECT_EQ(StoreValue(timing / db, "dice"), "1") << "a watched ad pays";
        },
        [&](const fs::path& dir, std::chrono::microseconds delay) {
            const std::string granted = StoreValue(dir / db, "high_value_extra_dice_granted");
            const std::string expected = granted == "1" ? "1" : "0";
            EXPECT_TRUE(granted.empty() || granted == "0" || granted == "1") << granted;
            EXPECT_EQ(StoreValue(dir / db, "dice"), expected) << "killed after " << delay.count() << " us";
            withDie += expected == "1" ? 1 : 0;
            restartPlays(dir);
            EXPECT_EQ(StoreValue(dir / db, "dice"), expected) << "a restart pays nothing again";
        },
        25);
    fs::remove_all(base / "timing");
    kills += KillAtRandomMoments(
        base, skipped, flags, 20270101,
        [&](const fs::path& timing) {
            EXPECT_EQ(StoreValue(timing / db, "dice"), "0") << "a skipped ad pays nothing";
        },
        [&](const fs::path& dir, std::chrono::microseconds delay) {
            EXPECT_EQ(StoreValue(dir / db, "dice"), "0") << "killed after " << delay.count() << " us";
            EXPECT_NE(StoreValue(dir / db, "high_value_extra_dice_granted"), "1");
            restartPlays(dir);
            EXPECT_EQ(StoreValue(dir / db, "dice"), "0");
        },
        25);
    EXPECT_GE(kills, 50) << "fifty runs must be cut short";
    RecordProperty("watched_runs_with_the_die", withDie);
    fs::remove_all(base);
}

}  // namespace
