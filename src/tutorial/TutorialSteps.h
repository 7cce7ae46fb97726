#pragma once
// The first-match tutorial's authored script: its steps (a scripted turn, or a row tooltip to open),
// the step at which the skip/practice choice opens, and, per moment of a step, the text the panel shows
// and the shading of the match screen. A moment is (rolls made in the turn, every die to hold is held).
//
//   TutorialScript script;
//   std::string error;
//   if (!ParseTutorialScript(text, 3, script, error)) ...   // error names the step and what is wrong
//
// The script is checked when it is read: a die face is 1 to 6, or -1 (held from the roll before) after
// the first roll; a dice step scripts 1 to `maxRolls` rolls and names a target row; a tooltip step names
// its row; every mascot state id the script names is one of the mascot's states.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dice/DiceCombinationData.h"

namespace kestro {

namespace engine {
class Node;
}

class TutorialStepBase {
  public:
    virtual ~TutorialStepBase() = default;
};

// One scripted roll: the face each die shows after it, or -1 for a die held from the roll before.
struct DiceRoll {
    std::array<int, 5> diceValue{};
};

// One turn of the player: entry k of `diceRolls` is roll k + 1; the target row is column 0.
class TutorialStepDice : public TutorialStepBase {
  public:
    std::vector<DiceRoll> diceRolls;
    DiceCombinationType diceCombinationType = DiceCombinationType::Chance;
};

// The player opens the tooltip of one row; the scene resolves the row object when it is built.
class TutorialStepTooltip : public TutorialStepBase {
  public:
    DiceCombinationType row = DiceCombinationType::Chance;
    engine::Node* combinationReference = nullptr;
};

// A moment of a step: the rolls made in its turn and whether every die to hold is held.
using TutorialMoment = std::pair<int, bool>;

struct TutorialScript {
    std::vector<std::unique_ptr<TutorialStepBase>> steps;
    int popUpStep = -1;
    // step -> moment -> localization key of the panel's text.
    std::map<int, std::map<TutorialMoment, std::string>> texts;
    // step -> moment -> (panel name, shaded) for each shadow panel the moment sets.
    std::map<int, std::map<TutorialMoment, std::vector<std::pair<std::string, bool>>>> shading;
    // The mascot state each step's text shows (by its position among the texts); checked against the
    // mascot's states.
    std::set<std::string> characterStateIds;
};

// Reads and checks the script. `knownStateIds` are the mascot's state ids; `knownPanels` the names of
// the shadow panels. False with `error` naming the step on the first fault.
bool ParseTutorialScript(const std::string& text, int maxRolls, const std::set<std::string>& knownStateIds,
                         const std::set<std::string>& knownPanels, TutorialScript& out, std::string& error);

// The category of a row key ("twos"), or false.
bool CategoryFromKey(const std::string& key, DiceCombinationType& out);

}  // namespace kestro
