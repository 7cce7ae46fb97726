#include "dice/DifficultyRamp.h"

#include "engine/Random.h"
#include "foundation/GameContext.h"

namespace kestro {

namespace {

template <class T>
void ReadMember(const engine::OrderedJson& j, const char* member, T& out) {
    auto it = j.find(member);
    if (it != j.end() && !it->is_null()) it->get_to(out);
}

void RequireObject(const engine::OrderedJson& j, const char* what) {
    if (!j.is_object()) throw std::invalid_argument(std::string(what) + " is not a JSON object");
}

void LogNoEntry(const Asset& asset, int gameNumber) {
    if (!asset.IsRegistered()) return;
    std::string line = "Difficulty ramp " + asset.name + " has no entry for game " +
                       std::to_string(gameNumber) + "; using 0";
    asset.Context().logging.Kestro().Log([line] { return line; }, LogSeverity::Error);
}

}  // namespace

void to_json(engine::OrderedJson& j, const DifficultyRampUpOpponent::GameData& d) {
    j = engine::OrderedJson::object();
    j["userLuckiness"] = d.userLuckiness;
    j["botWisdom"] = d.botWisdom;
    j["botAggressiveness"] = d.botAggressiveness;
    j["botLuckiness"] = d.botLuckiness;
    j["botKestroFreakness"] = d.botKestroFreakness;
}
void from_json(const engine::OrderedJson& j, DifficultyRampUpOpponent::GameData& d) {
    RequireObject(j, "gameData");
    ReadMember(j, "userLuckiness", d.userLuckiness);
    ReadMember(j, "botWisdom", d.botWisdom);
    ReadMember(j, "botAggressiveness", d.botAggressiveness);
    ReadMember(j, "botLuckiness", d.botLuckiness);
    ReadMember(j, "botKestroFreakness", d.botKestroFreakness);
}
void to_json(engine::OrderedJson& j, const DifficultyRampUpOpponent::GameNumberData& d) {
    j = engine::OrderedJson::object();
    j["gameNumber"] = d.gameNumber;
    j["gameData"] = d.gameData;
}
void from_json(const engine::OrderedJson& j, DifficultyRampUpOpponent::GameNumberData& d) {
    RequireObject(j, "entry");
    ReadMember(j, "gameNumber", d.gameNumber);
    ReadMember(j, "gameData", d.gameData);
}
void to_json(engine::OrderedJson& j, const DifficultyRampUpOpponent& d) {
    j = engine::OrderedJson::object();
    j["gamesData"] = d.gamesData;
}
void from_json(const engine::OrderedJson& j, DifficultyRampUpOpponent& d) {
    RequireObject(j, "ramp");
    ReadMember(j, "gamesData", d.gamesData);
}
void to_json(engine::OrderedJson& j, const DifficultyRampUpSolo::GameNumberData& d) {
    j = engine::OrderedJson::object();
    j["gameNumber"] = d.gameNumber;
    j["userLuckiness"] = d.userLuckiness;
}
void from_json(const engine::OrderedJson& j, DifficultyRampUpSolo::GameNumberData& d) {
    RequireObject(j, "entry");
    ReadMember(j, "gameNumber", d.gameNumber);
    ReadMember(j, "userLuckiness", d.userLuckiness);
}
void to_json(engine::OrderedJson& j, const DifficultyRampUpSolo& d) {
    j = engine::OrderedJson::object();
    j["gamesData"] = d.gamesData;
}
void from_json(const engine::OrderedJson& j, DifficultyRampUpSolo& d) {
    RequireObject(j, "ramp");
    ReadMember(j, "gamesData", d.gamesData);
}

float difficulty_ramp::GetValue(const std::vector<float>& values, engine::Random& random) {
    if (values.empty()) return 0.0f;
    if (values.size() == 1) return values[0];
    return random.Range(values[0], values[1]);
}

float DifficultyRampUpSolo::GameNumberData::GetLuckiness(engine::Random& random) const {
    return difficulty_ramp::GetValue(userLuckiness, random);
}

const DifficultyRampUpOpponent::GameData& OpponentDifficultyVariable::GetGameData(int gameNumber) const {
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
    return Value().gamesData[size_t(i)].GetLuckiness(Context().random);
}

template <class Base>
void DifficultyRamp_Configurable<Base>::LogSync(const std::string& text) const {
    if (!this->IsRegistered()) return;
    std::string line = "Updating config variable " + this->ConfigName() + " with value: " + text;
    this->Context().logging.RemoteConfig().Log([line] { return line; }, LogSeverity::Debug);
}
template class DifficultyRamp_Configurable<OpponentDifficultyVariable>;
template class DifficultyRamp_Configurable<SoloDifficultyVariable>;

}  // namespace kestro
