// The opponent ramp as shipped: the embedded remote-config document agrees with the designer defaults,
// and simulated matches against it keep the intended shape (a new player wins most matches, later ones
// about half), with the steering no longer making five of a kind a common first roll.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BotMatchSimulator.h"
#include "foundation/RemoteConfigSystem.h"
#include "match/MatchContent.h"

namespace kestro::testing {
namespace {

std::string EmbeddedDocument() {
    std::ifstream in(DefaultRemoteConfigPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OpponentRampDefaultsTest, TheEmbeddedDocumentHoldsTheDesignerDefaultRamps) {
    const nlohmann::json doc = nlohmann::json::parse(EmbeddedDocument(), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << DefaultRemoteConfigPath();
    struct Case {
        const char* key;
        const char* designerDefault;
    };
    for (const Case& c : {Case{match_remote_keys::OpponentRamp, kDefaultOpponentRamp},
                          Case{match_remote_keys::SoloRamp, kDefaultSoloRamp}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(doc.contains(c.key));
        EXPECT_EQ(doc[c.key], nlohmann::json::parse(c.designerDefault, nullptr, false));
    }
}

TEST(OpponentRampDefaultsTest, ThePlayerWinsLessOftenAlongTheRamp) {
    constexpr int kMatches = 300;
    const std::string document = EmbeddedDocument();
    struct Step {
        int game;
        double lowWin, highWin;  // percent of matches the local player wins
    };
    const Step steps[] = {{1, 70, 95}, {6, 53, 77}, {15, 43, 67}, {40, 38, 62}};
    for (const Step& step : steps) {
        SCOPED_TRACE("match number " + std::to_string(step.game));
        BotMatchSimulator sim(uint64_t(step.game), document);
        sim.gamesPlayed = step.game - 1;
        int wins = 0, openingKestros = 0;
        for (int m = 0; m < kMatches; ++m) {
            BotMatchResult r = sim.PlayMatch();
            ASSERT_TRUE(r.completed);
            wins += r.playerScore > r.opponentScore;
            openingKestros += r.openingKestro;
        }
        const double win = 100.0 * wins / kMatches;
        EXPECT_GE(win, step.lowWin);
        EXPECT_LE(win, step.highWin);
        // Fair dice open with five of a kind 0.08% of the time; steering may add a little, not a habit.
        EXPECT_LT(100.0 * openingKestros / kMatches, 3.0);
    }
}

}  // namespace
}  // namespace kestro::testing
