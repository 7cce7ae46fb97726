#include "dice/DiceCombinationData.h"

#include <stdexcept>

#include "engine/Json.h"

namespace kestro {

namespace {

// A member that is absent reads as 0; a present one must be an integer in the 32-bit range.
bool ReadMember(const engine::OrderedJson& object, const char* name, int32_t& out) {
    auto it = object.find(name);
    if (it == object.end()) {
        out = 0;
        return true;
    }
    auto value = engine::JsonToInteger<int32_t>(*it);
    if (!value) return false;
    out = *value;
    return true;
}

}  // namespace

DiceCombinationData::DiceCombinationData(std::string_view serialize) {
    auto parsed = TryParse(serialize);
    if (!parsed)
        throw std::invalid_argument("not a score-card key: " + std::string(serialize.substr(0, 100)));
    *this = *parsed;
}

std::string DiceCombinationData::ToString() const {
    // Written by hand: the saved match writes every slot's key after every roll.
    std::string text = "{\"diceCombinationType\":";
    text += std::to_string(Type());
    text += ",\"combinationIndex\":";
    text += std::to_string(combinationIndex);
    text += '}';
    return text;
}

std::optional<DiceCombinationData> DiceCombinationData::TryParse(std::string_view text) {
    auto j = engine::ParseOrderedJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    int32_t type = 0, index = 0;
    if (!ReadMember(*j, "diceCombinationType", type) || !ReadMember(*j, "combinationIndex", index))
        return std::nullopt;
    return DiceCombinationData(type, index);
}

}  // namespace kestro
