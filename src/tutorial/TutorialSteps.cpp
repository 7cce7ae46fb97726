/*
 * Turns the tutorial's JSON text into a TutorialScript and refuses it at the first fault.
 * ParseTutorialScript() walks the steps in order, building each one and then reading its moments
 * into maps keyed by step index. The helpers report only the reason in `why`, and the caller puts
 * the step's name in front of it. Wrongly typed members inside a step raise an exception, which is
 * turned into the same kind of message.
 */
#include "tutorial/TutorialSteps.h"

#include "engine/Json.h"

namespace kestro {

// Tries each category's key in turn. Bonus is passed over, so no step can target it, and `out` is
// untouched when nothing matches.
bool CategoryFromKey(const std::string& key, DiceCombinationType& out) {
    for (int i = 0; i < kDiceCombinationTypeCount; ++i) {
        auto type = static_cast<DiceCombinationType>(i);
        if (type == DiceCombinationType::Bonus) continue;
        if (DiceCombinationData::combinationKeys[type] == key) {
            out = type;
            return true;
        }
    }
    return false;
}

namespace {

using engine::Json;

// Steps are named from 0, as popUpStep counts them, and so are dice; rolls in the messages start
// at 1.
std::string StepName(size_t i) {
    return "tutorial step " + std::to_string(i);
}

bool ReadRolls(const Json& rolls, int maxRolls, TutorialStepDice& step, std::string& why) {
    if (!rolls.is_array() || rolls.empty() || int(rolls.size()) > maxRolls) {
        why = "needs 1 to " + std::to_string(maxRolls) + " scripted rolls";
        return false;
    }
    for (size_t r = 0; r < rolls.size(); ++r) {
        const Json& faces = rolls[r];
        if (!faces.is_array() || faces.size() != 5) {
            why = "roll " + std::to_string(r + 1) + " needs five faces";
            return false;
        }
        DiceRoll roll;
        for (size_t d = 0; d < 5; ++d) {
            // Anything but a whole number becomes 0, which the range test below refuses; the
            // message still prints the value as written.
            const int face = faces[d].is_number_integer() ? faces[d].get<int>() : 0;
            const bool held = face == -1;
            if (held && r == 0) {
                why = "roll 1 holds die " + std::to_string(d) + " (-1), but no die can be held before it";
                return false;
            }
            // A 7 as third face of the second roll ends in "roll 2 gives die 2 the face 7 (1 to 6,
            // or -1 to hold it)".
            if (!held && (face < 1 || face > 6)) {
                why = "roll " + std::to_string(r + 1) + " gives die " + std::to_string(d) + " the face " +
                      faces[d].dump() + " (1 to 6, or -1 to hold it)";
                return false;
            }
            roll.diceValue[d] = face;
        }
        step.diceRolls.push_back(roll);
    }
    return true;
}

bool ReadMoments(const Json& list, size_t stepIndex, const std::set<std::string>& knownStateIds,
                 const std::set<std::string>& knownPanels, TutorialScript& out, std::string& why) {
    // A step may leave out its moments; the caller then passes null, which is valid and adds
    // nothing.
    if (list.is_null()) return true;
    if (!list.is_array()) {
        why = "its moments must be a list";
        return false;
    }
    const int step = int(stepIndex);
    for (const Json& m : list) {
        if (!m.is_object() || !m.contains("roll") || !m["roll"].is_number_integer()) {
            why = "a moment needs its roll number";
            return false;
        }
        // A missing "held" means false, so {"roll": 1} describes the time after roll 1 while some
        // die is still to be held.
        TutorialMoment moment{m["roll"].get<int>(), m.value("held", false)};
        if (m.contains("text")) {
            if (!m["text"].is_string() || m["text"].get<std::string>().empty()) {
                why = "a moment's text must be a localization key";
                return false;
            }
            // If a step lists the same moment twice, the later text replaces the earlier one,
            // whereas shading entries below are appended.
            out.texts[step][moment] = m["text"].get<std::string>();
        }
        if (m.contains("state")) {
            std::string id = m["state"].is_string() ? m["state"].get<std::string>() : "";
            if (!knownStateIds.count(id)) {
                why = "names the mascot state \"" + id + "\", which the mascot does not have";
                return false;
            }
            // The ids of all steps go into one set, so a state used several times is kept once and
            // its step is not recorded.
            out.characterStateIds.insert(id);
        }
        if (m.contains("shade")) {
            const Json& shade = m["shade"];
            if (!shade.is_object()) {
                why = "a moment's shading must map panels to true or false";
                return false;
            }
            auto& states = out.shading[step][moment];
            for (auto it = shade.begin(); it != shade.end(); ++it) {
                if (!knownPanels.count(it.key()) || !it.value().is_boolean()) {
                    why = "shades the unknown panel \"" + it.key() + "\"";
                    return false;
                }
                states.emplace_back(it.key(), it.value().get<bool>());
            }
        }
    }
    return true;
}

}  // namespace

bool ParseTutorialScript(const std::string& text, int maxRolls, const std::set<std::string>& knownStateIds,
                         const std::set<std::string>& knownPanels, TutorialScript& out, std::string& error) {
    std::string parseError;
    auto doc = engine::ParseJson(text, &parseError);
    if (!doc || !doc->is_object()) {
        error = "the tutorial script is not a JSON object" + (parseError.empty() ? "" : ": " + parseError);
        return false;
    }
    // Until here a failure leaves `out` as it was. From now on the old script is gone, and a false
    // result can leave some steps and texts behind, so use `out` only after true.
    out = TutorialScript{};
    // A missing popUpStep becomes -1, which the range test at the end refuses; the script has to
    // name one.
    out.popUpStep = doc->value("popUpStep", -1);
    const Json steps = doc->value("steps", Json::array());
    if (!steps.is_array() || steps.empty()) {
        error = "the tutorial script has no steps";
        return false;
    }
    // Declared outside the try block so that the handler can still tell which step was being read.
    size_t i = 0;
    // A member of the wrong type throws while it is read; the step being read is named.
    try {
        for (; i < steps.size(); ++i) {
            const Json& s = steps[i];
            std::string why;
            // A step that is not an object gets an empty type and ends in the last branch, before
            // any other member is read from it.
            const std::string type = s.is_object() ? s.value("type", "") : "";
            const std::string row = s.is_object() ? s.value("row", "") : "";
            DiceCombinationType category{};
            bool ok = true;
            if (type == "dice") {
                auto step = std::make_unique<TutorialStepDice>();
                // Missing rolls arrive as null, which ReadRolls() rejects because it is not an
                // array.
                ok = ReadRolls(s.value("rolls", Json()), maxRolls, *step, why);
                if (ok && !CategoryFromKey(row, step->diceCombinationType)) {
                    why = "needs a target row (\"" + row + "\" is none)";
                    ok = false;
                }
                out.steps.push_back(std::move(step));
            } else if (type == "tooltip") {
                auto step = std::make_unique<TutorialStepTooltip>();
                if (!CategoryFromKey(row, category)) {
                    why = "needs the row whose tooltip opens (\"" + row + "\" is none)";
                    ok = false;
                }
                step->row = category;
                out.steps.push_back(std::move(step));
            } else {
                why = "is neither a dice step nor a tooltip step";
                ok = false;
            }
            // Moments are read only for a step that is valid so far, which keeps the first reason
            // in `why` from being overwritten.
            if (ok) ok = ReadMoments(s.value("moments", Json()), i, knownStateIds, knownPanels, out, why);
            if (!ok) {
                error = StepName(i) + " " + why;
                return false;
            }
        }
    } catch (const std::exception& e) {
        error = StepName(i) + " cannot be read: " + e.what();
        return false;
    }
    // Tested last because it needs the final number of steps: with six steps, 0 to 5 are accepted.
    if (out.popUpStep < 0 || out.popUpStep >= int(out.steps.size())) {
        error = "the tutorial's popup step " + std::to_string(out.popUpStep) + " is not one of its " +
                std::to_string(out.steps.size()) + " steps";
        return false;
    }
    return true;
}

}  // namespace kestro
