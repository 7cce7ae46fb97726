// The authored script is checked when it is read, and a fault names its step; the remote tuning keeps
// what it has when a remote text cannot be used, and brings the hand delay into range.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/ConfigurableVariables.h"
#include "support/TestContext.h"
#include "tutorial/TutorialConfiguration.h"
#include "tutorial/TutorialSteps.h"

namespace kestro::testing {
namespace {

// Feeds JSON texts to the tutorial's two parsers, then to the variables that accept remote texts.
// The script tests give ParseTutorialScript the mascot states and panels it may accept, and look
// at its return value and message. The tuning tests first call ParseTutorialConfiguration
// directly, where a refusal and a clamping come back in separate strings, then go through
// LoadOverride on registered variables and look for both outcomes in the log.
const std::set<std::string> kStates = {"tutorial_main_1"};
// Neither "Sky" nor "x_1" is in these two sets, which is what makes the unknown panel and unknown
// mascot state cases fail.
const std::set<std::string> kPanels = {"Board", "Dice"};

// The step under test lands at index 1, behind a valid dice step, so a fault in it must be
// reported as step 1, and popUpStep 1 stays in range.
std::string Script(const std::string& secondStep) {
    return R"({"popUpStep": 1, "steps": [{"type": "dice", "rolls": [[1, 2, 3, 4, 5]], "row": "chance"}, )" +
           secondStep + "]}";
}

TEST(TutorialScriptTest, TheShippedScriptReadsAndItsStepsAreAsAuthored) {
    std::ifstream in(std::string(KESTRO_CONTENT_DIR) + "/tutorial/first_match.json");
    std::stringstream text;
    text << in.rdbuf();
    auto doc = engine::ParseJson(text.str());
    ASSERT_TRUE(doc);
    std::set<std::string> states;
    for (auto it = (*doc)["characterStates"].begin(); it != (*doc)["characterStates"].end(); ++it)
        states.insert(it.key());
    TutorialScript script;
    std::string error;
    ASSERT_TRUE(ParseTutorialScript(text.str(), 3, states, {"Board", "Dice", "Actions"}, script, error))
        << error;
    EXPECT_GE(script.steps.size(), 2u);
    EXPECT_TRUE(script.popUpStep >= 0 && script.popUpStep < int(script.steps.size()));
}

TEST(TutorialScriptTest, ABadStepIsRefusedWithAMessageNamingIt) {
    struct Case {
        const char* name;
        std::string step;
        // A fragment the message has to contain. It counts rolls from 1 but dice from 0, so a -1
        // at the start of the first roll reads as roll 1, die 0.
        const char* says;
    };
    const Case cases[] = {
        {"a face of 7", R"({"type": "dice", "rolls": [[1, 2, 7, 4, 5]], "row": "chance"})", "face 7"},
        {"a face of 0", R"({"type": "dice", "rolls": [[0, 2, 3, 4, 5]], "row": "chance"})", "face 0"},
        {"a hold in the first roll", R"({"type": "dice", "rolls": [[-1, 2, 3, 4, 5]], "row": "chance"})",
         "roll 1 holds die 0"},
        {"four faces", R"({"type": "dice", "rolls": [[1, 2, 3, 4]], "row": "chance"})", "five faces"},
        {"no roll", R"({"type": "dice", "rolls": [], "row": "chance"})", "1 to 3 scripted rolls"},
        {"four rolls",
         R"({"type": "dice", "rolls": [[1,1,1,1,1],[1,1,1,1,1],[1,1,1,1,1],[1,1,1,1,1]], "row": "chance"})",
         "1 to 3 scripted rolls"},
        {"no target row", R"({"type": "dice", "rolls": [[1, 2, 3, 4, 5]]})", "target row"},
        {"an unknown row", R"({"type": "dice", "rolls": [[1, 2, 3, 4, 5]], "row": "bonus"})", "target row"},
        {"a tooltip without its row", R"({"type": "tooltip"})", "row whose tooltip"},
        {"an unknown kind", R"({"type": "quiz"})", "neither a dice step nor a tooltip step"},
        {"an unknown mascot state",
         R"({"type": "tooltip", "row": "chance", "moments": [{"roll": 0, "state": "x_1"}]})",
         "mascot state \"x_1\""},
        {"an unknown panel",
         R"({"type": "tooltip", "row": "chance", "moments": [{"roll": 0, "shade": {"Sky": true}}]})",
         "panel \"Sky\""},
        {"a row of the wrong type", R"({"type": "tooltip", "row": 3})", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so text left by the case before cannot satisfy the searches below.
        TutorialScript script;
        std::string error;
        EXPECT_FALSE(ParseTutorialScript(Script(c.step), 3, kStates, kPanels, script, error));
        EXPECT_NE(error.find("tutorial step 1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    TutorialScript script;
    std::string error;
    // A -1 is accepted in the second roll, where there is an earlier face to hold: four dice are
    // held and the one at index 2 comes up 6.
    EXPECT_TRUE(ParseTutorialScript(
        Script(R"({"type": "dice", "rolls": [[1,2,3,4,5],[-1,-1,6,-1,-1]], "row": "sixes"})"), 3, kStates,
        kPanels, script, error))
        << error;
    // The single step is valid by itself, so the refusal comes from the index: 5 is past the only
    // step, 0.
    EXPECT_FALSE(ParseTutorialScript(R"({"popUpStep": 5, "steps": [{"type": "tooltip", "row": "chance"}]})",
                                     3, kStates, kPanels, script, error));
    EXPECT_NE(error.find("popup step 5"), std::string::npos) << error;
}

TEST(TutorialScriptTest, TheHandDelayIsBroughtIntoZeroToTenSecondsAndSaysSo) {
    struct Case {
        const char* text;
        float delay;
        bool clamped;
    };
    // -2 rises to 0 and 99 falls to 10, both with a note, while the bounds 0 and 10 pass without
    // one. A delay that is not a number becomes 0 with a note instead of failing the parse.
    for (Case c :
         {Case{R"({"handAppearDelay": 1.5})", 1.5f, false}, Case{R"({"handAppearDelay": -2})", 0, true},
          Case{R"({"handAppearDelay": 99})", 10, true}, Case{R"({"handAppearDelay": "soon"})", 0, true},
          Case{R"({"handAppearDelay": 10})", 10, false}, Case{R"({"handAppearDelay": 0})", 0, false}}) {
        SCOPED_TRACE(c.text);
        TutorialConfiguration config;
        std::string why, clamped;
        ASSERT_TRUE(ParseTutorialConfiguration(c.text, config, why, clamped)) << why;
        EXPECT_FLOAT_EQ(config.handAppearDelay, c.delay);
        EXPECT_EQ(!clamped.empty(), c.clamped) << clamped;
    }
}

class TutorialRemoteTest : public GameTest {};

// An empty remote text keeps the current value; one that cannot be used keeps it too and is logged.
TEST_F(TutorialRemoteTest, BadOrEmptyRemoteTextsKeepTheValuesAndAreLogged) {
    auto& config = registry.Create<TutorialConfiguration_Configurable>("TutorialConfiguration");
    config.key = "tutorial_configuration";
    // The first override below moves the delay from 2 to 4 and the highlight from false to true,
    // so a bad text that fell back to these defaults would show.
    config._defaultValue = {2.0f, false, false};
    auto& skippable = registry.Create<TutorialSwitch_Configurable>("Skippable");
    skippable.key = "tutorial_skippable";
    skippable._defaultValue = true;
    auto& destination = registry.Create<TutorialDestination_Configurable>("StartGame");
    destination.key = "tutorial_start_game";
    destination._defaultValue = "bot";
    registry.EnableAll();
    world->Frames(1);

    config.LoadOverride(R"({"handAppearDelay": 4, "flashierBoardHighlight": true})");
    EXPECT_FLOAT_EQ(config.Value().handAppearDelay, 4);
    EXPECT_TRUE(config.Value().flashierBoardHighlight);
    // Three ways to be unusable: not JSON, JSON that is not an object, and a field of the wrong
    // type. A string in place of the switch refuses the text, unlike a string in place of the
    // delay.
    for (const char* bad : {"not json", "[1, 2]", R"({"flashierBoardHighlight": "yes"})"}) {
        SCOPED_TRACE(bad);
        config.LoadOverride(bad);
        EXPECT_FLOAT_EQ(config.Value().handAppearDelay, 4);
        EXPECT_TRUE(config.Value().flashierBoardHighlight);
    }
    EXPECT_TRUE(world->Logged("tutorial_configuration", "RemoteConfig"));
    config.LoadOverride(R"({"handAppearDelay": 40})");
    EXPECT_FLOAT_EQ(config.Value().handAppearDelay, 10);
    EXPECT_TRUE(world->Logged("above 10 s", "RemoteConfig"));

    // Moves the value off its default of true first; otherwise keeping the value and returning to
    // the default would look the same after "maybe".
    skippable.LoadOverride("false");
    EXPECT_FALSE(skippable.Value());
    skippable.LoadOverride("maybe");
    EXPECT_FALSE(skippable.Value());
    EXPECT_TRUE(world->Logged("tutorial_skippable", "RemoteConfig"));

    destination.LoadOverride("opponent");
    EXPECT_EQ(destination.Value(), "opponent");
    destination.LoadOverride("moon");
    EXPECT_EQ(destination.Value(), "opponent");
    EXPECT_TRUE(world->Logged("tutorial_start_game", "RemoteConfig"));
}

}  // namespace
}  // namespace kestro::testing
