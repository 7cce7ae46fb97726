/*
 * Turns the JSON of per-mode win rewards into a map of schedules and back, and tells whether a
 * schedule is due. A remote text goes from Sync through ApplyRemote to LoadOverride, which parses
 * it into a local value and stores it only if the whole text was accepted. The reading helpers
 * throw on a bad member, and Read converts that into a SerializationError; a member given in both
 * spellings only adds to the warnings list passed down through the calls.
 */
#include "economy/SpecialRewardsData_Configurable.h"

#include <stdexcept>

#include "economy/RewardConfigVariable.h"
#include "engine/Json.h"
#include "foundation/GameContext.h"

namespace kestro {

// With startLevel 3 and levelInterval 5 this is true at 3, 8 and 13 wins and false at 7, where 7 -
// 3 = 4 leaves a remainder. An interval of -5 gives the same wins as 5, because the sign does not
// affect whether the remainder is zero. Interval 0 must be handled before the modulo, which would
// otherwise divide by zero.
bool RewardData::IsDue(int wonGames) const {
    if (wonGames < startLevel) return false;
    if (levelInterval == 0) return wonGames == startLevel;
    if (levelInterval == -1) return true;
    // 64-bit: wins minus a very negative start level must not overflow.
    return (int64_t(wonGames) - int64_t(startLevel)) % int64_t(levelInterval) == 0;
}

namespace {

struct Spelling {
    const char* snake;
    const char* camel;
};
constexpr Spelling kWheel{"wheel_reward", "wheelReward"};
constexpr Spelling kScratch{"scratch_reward", "scratchReward"};
constexpr Spelling kAdd{"add_to_rewards", "addToRewards"};
constexpr Spelling kStart{"start_level", "startLevel"};
constexpr Spelling kInterval{"level_interval", "levelInterval"};

// The member in either spelling; null when absent or null. Snake_case wins over camelCase.
const engine::Json* Member(const engine::Json& object, Spelling name, const std::string& where,
                           std::vector<std::string>& warnings) {
    // A null counts as absent, so a null "start_level" beside a "startLevel" of 4 yields the 4
    // without a warning. The returned pointer leads into the parsed document and is valid only
    // while that document lives.
    auto snake = object.find(name.snake);
    auto camel = object.find(name.camel);
    bool hasSnake = snake != object.end() && !snake->is_null();
    bool hasCamel = camel != object.end() && !camel->is_null();
    if (hasSnake && hasCamel)
        warnings.push_back(where + " has both \"" + name.snake + "\" and \"" + name.camel + "\"; using \"" +
                           name.snake + "\"");
    if (hasSnake) return &*snake;
    if (hasCamel) return &*camel;
    return nullptr;
}

// A missing member takes the fallback, but one that is present and does not convert to an int
// throws, so a mistyped value refuses the text and does not quietly become 0.
int ReadInt(const engine::Json* value, const char* member, int fallback) {
    if (!value) return fallback;
    std::string why;
    auto n = engine::JsonToInteger<int>(*value, &why);
    if (!n) throw std::invalid_argument(std::string("\"") + member + "\": " + why);
    return *n;
}

RewardData ReadReward(const engine::Json* value, const std::string& where,
                      std::vector<std::string>& warnings) {
    RewardData reward;
    // An absent reward is the default one, with start 0 and interval 0, which IsDue reports as due
    // at exactly 0 wins.
    if (!value) return reward;
    if (!value->is_object()) throw std::invalid_argument(where + " is not an object");
    if (const engine::Json* add = Member(*value, kAdd, where, warnings)) {
        if (!add->is_boolean()) throw std::invalid_argument(where + ": \"add_to_rewards\" is not a boolean");
        reward.addToRewards = add->get<bool>();
    }
    reward.startLevel = ReadInt(Member(*value, kStart, where, warnings), kStart.snake, 0);
    reward.levelInterval = ReadInt(Member(*value, kInterval, where, warnings), kInterval.snake, 0);
    return reward;
}

engine::Json WriteReward(const RewardData& r) {
    return engine::Json{
        {kAdd.snake, r.addToRewards}, {kStart.snake, r.startLevel}, {kInterval.snake, r.levelInterval}};
}

}  // namespace

std::string CustomSerializer_SpecialRewards::Serialize(const SpecialRewardsData& value) {
    engine::Json j = engine::Json::object();
    // Both rewards are written even when they hold defaults, so the text spells out the full
    // schedule of each mode.
    for (const auto& [mode, data] : value)
        j[mode] = engine::Json{{kWheel.snake, WriteReward(data.wheelReward)},
                               {kScratch.snake, WriteReward(data.scratchReward)}};
    return engine::DumpCompact(j);
}

SpecialRewardsData CustomSerializer_SpecialRewards::Deserialize(std::string_view text) {
    std::vector<std::string> warnings;
    return Read(text, warnings);
}

SpecialRewardsData CustomSerializer_SpecialRewards::Read(std::string_view text,
                                                         std::vector<std::string>& warnings) {
    std::string error;
    auto j = engine::ParseJson(text, &error);
    if (!j) throw SerializationError(error);
    try {
        if (!j->is_object()) throw std::invalid_argument("the special rewards are not an object");
        // Checked before any mode is converted: 64 modes pass, 65 refuse the whole text.
        if (j->size() > kMaxSpecialRewardModes)
            throw std::invalid_argument(std::to_string(j->size()) + " modes, more than " +
                                        std::to_string(kMaxSpecialRewardModes));
        SpecialRewardsData out;
        for (const auto& [mode, value] : j->items()) {
            if (mode.empty()) throw std::invalid_argument("a mode without a name");
            if (!value.is_object()) throw std::invalid_argument("\"" + mode + "\" is not an object");
            SpecialRewardsGamemodeData data;
            // The place named in messages follows the nesting: a doubled wheel member is reported
            // under "solo", a doubled member inside it under "solo.wheel_reward".
            data.wheelReward =
                ReadReward(Member(value, kWheel, mode, warnings), mode + "." + kWheel.snake, warnings);
            data.scratchReward =
                ReadReward(Member(value, kScratch, mode, warnings), mode + "." + kScratch.snake, warnings);
            out.emplace(mode, data);
        }
        return out;
    } catch (const SerializationError&) {
        throw;
    } catch (const std::exception& e) {
        // Gives callers one exception type, whichever helper refused the text.
        throw SerializationError(e.what());
    }
}

void SpecialRewardsData_Configurable::Sync() {
    auto text = RemoteConfigText(*this, key);
    if (!text || text->empty()) return;  // the current value stays
    ApplyRemote(*text);
}

void SpecialRewardsData_Configurable::LoadOverride(const std::string& text) {
    std::vector<std::string> warnings;
    SpecialRewardsData value;
    try {
        value = CustomSerializer_SpecialRewards::Read(text, warnings);
    } catch (const std::exception& e) {
        Kestro::LogRefusedRewardConfig(*this, key, text, e.what());
        return;
    }
    // Logging needs the context, so an unregistered variable takes the value without reporting the
    // warnings.
    if (IsRegistered())
        for (const std::string& w : warnings)
            Context().logging.RemoteConfig().Log([w, this] { return key + ": " + w; }, LogSeverity::Warning);
    SetValue(std::move(value));
}

// The result points into the stored map, so do not keep it: storing another value can free the
// entry.
const SpecialRewardsGamemodeData* SpecialRewardsData_Configurable::Find(
    const std::string& gamemodeName) const {
    auto it = Value().find(gamemodeName);
    return it == Value().end() ? nullptr : &it->second;
}

}  // namespace kestro
