/*
 * Looks up the difficulty settings for a game number, for matches against an opponent and for solo
 * games, and turns their value lists into numbers. Both lookups go through FindEntryIndex, and a
 * negative index is logged and answered with zero settings instead of failing.
 */
#include "dice/DifficultyRamp.h"

#include "engine/JsonRecord.h"
#include "engine/Random.h"
#include "foundation/GameContext.h"

namespace kestro {

namespace {

void LogNoEntry(const Asset& asset, int gameNumber) {
    if (!asset.IsRegistered()) return;
    std::string line = "Difficulty ramp " + asset.name + " has no entry for game " +
                       std::to_string(gameNumber) + "; using 0";
    // The lambda owns a copy of the text, so it does not depend on this function's local variable.
    asset.Context().logging.Kestro().Log([line] { return line; }, LogSeverity::Error);
}

}  // namespace

KESTRO_JSON_RECORD(DifficultyRampUpOpponent::GameData, userLuckiness, botWisdom, botAggressiveness,
                   botLuckiness, botKestroFreakness)
KESTRO_JSON_RECORD(DifficultyRampUpOpponent::GameNumberData, gameNumber, gameData)
KESTRO_JSON_RECORD(DifficultyRampUpOpponent, gamesData)
KESTRO_JSON_RECORD(DifficultyRampUpSolo::GameNumberData, gameNumber, userLuckiness)
KESTRO_JSON_RECORD(DifficultyRampUpSolo, gamesData)

float difficulty_ramp::GetValue(const std::vector<float>& values, engine::Random& random) {
    // An empty list gives 0, one value is fixed, and two are the bounds of a random draw; further
    // values are ignored.
    if (values.empty()) return 0.0f;
    if (values.size() == 1) return values[0];
    return random.Range(values[0], values[1]);
}

float DifficultyRampUpSolo::GameNumberData::GetLuckiness(engine::Random& random) const {
    return difficulty_ramp::GetValue(userLuckiness, random);
}

const DifficultyRampUpOpponent::GameData& OpponentDifficultyVariable::GetGameData(int gameNumber) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const DifficultyRampUpOpponent::GameData kNone{};
    int i = difficulty_ramp::FindEntryIndex(Value().gamesData, gameNumber);
    if (i < 0) {
        LogNoEntry(*this, gameNumber);
        return kNone;
    }
    return Value().gamesData[size_t(i)].gameData;
}

float SoloDifficultyVariable::GetLuckiness(int gameNumber) const {
    int i = difficulty_ramp::FindEntryIndex(Value().gamesData, gameNumber);
    if (i < 0) {
        LogNoEntry(*this, gameNumber);
        return 0.0f;
    }
    // With two bounds this draws anew on each call, so a caller that needs one steady value must
    // keep the result.
    return Value().gamesData[size_t(i)].GetLuckiness(Context().random);
}

template <class Base>
void DifficultyRamp_Configurable<Base>::LogSync(const std::string& text) const {
    if (!this->IsRegistered()) return;
    std::string line = "Updating config variable " + this->ConfigName() + " with value: " + text;
    this->Context().logging.RemoteConfig().Log([line] { return line; }, LogSeverity::Debug);
}
// The member template is defined in this source file, so each base it is used with needs its own
// instantiation here.
template class DifficultyRamp_Configurable<OpponentDifficultyVariable>;
template class DifficultyRamp_Configurable<SoloDifficultyVariable>;

}  // namespace kestro
