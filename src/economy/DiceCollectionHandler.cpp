#include "economy/DiceCollectionHandler.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace kestro {

void DiceCollectionHandler::Initialize() {
    QuellorySystem::Initialize();
    SortCatalogue();
    MarkInitialized();
}

std::string DiceCollectionHandler::GetDiceAddressByIndex(int index) const {
    if (index < 0 || index >= DiceCount()) return {};
    return catalogue[size_t(index)].address;
}

const DiceInfo* DiceCollectionHandler::GetDiceInfo(const std::string& address) const {
    for (const DiceInfo& info : catalogue)
        if (info.address == address) return &info;
    return nullptr;
}

std::shared_ptr<const engine::ImageData> DiceCollectionHandler::GetDicePreview(const std::string&) const {
    return nullptr;
}

std::optional<int> DiceCollectionHandler::DiceId(const std::string& address) {
    const std::string_view prefix = AddressPrefix;
    if (address.size() <= prefix.size() || address.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    int id = 0;
    const char* first = address.data() + prefix.size();
    const char* last = address.data() + address.size();
    auto [end, ec] = std::from_chars(first, last, id);
    if (ec != std::errc() || end != last) return std::nullopt;
    return id;
}

void DiceCollectionHandler::SortCatalogue() {
    std::stable_sort(catalogue.begin(), catalogue.end(), [](const DiceInfo& a, const DiceInfo& b) {
        if (a.IsSpecialDice() != b.IsSpecialDice()) return !a.IsSpecialDice();
        if (a.coins != b.coins) return a.coins < b.coins;
        return DiceId(a.address).value_or(INT_MAX) < DiceId(b.address).value_or(INT_MAX);
    });
}

}  // namespace kestro
