#include "engine/TextTable.h"

#include <functional>

namespace kestro::engine {

uint32_t TextTable::Hash(std::string_view key) {
    return uint32_t(std::hash<std::string_view>{}(key));
}

size_t TextTable::Probe(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry == 0 || (s.hash == hash && entries_[s.entry - 1].first == key)) return i;
    }
}

const std::string* TextTable::Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const Slot& s = slots_[Probe(key, Hash(key))];
    return s.entry ? &entries_[s.entry - 1].second : nullptr;
}

void TextTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.entry == 0) continue;
        size_t i = s.hash & mask;
        while (slots_[i].entry) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void TextTable::Set(std::string key, std::string value) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const uint32_t hash = Hash(key);
    Slot& s = slots_[Probe(key, hash)];
    if (s.entry) {
        entries_[s.entry - 1].second = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    s = Slot{uint32_t(entries_.size()), hash};
}

void TextTable::Erase(std::string_view key) {
    if (slots_.empty()) return;
    size_t hole = Probe(key, Hash(key));
    const uint32_t erased = slots_[hole].entry;
    if (erased == 0) return;
    // Linear probing without tombstones: every later slot of the run that may live in the hole moves up.
    const size_t mask = slots_.size() - 1;
    slots_[hole] = Slot{};
    for (size_t j = (hole + 1) & mask; slots_[j].entry; j = (j + 1) & mask) {
        const size_t home = slots_[j].hash & mask;
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots_[hole] = slots_[j];
            slots_[j] = Slot{};
            hole = j;
        }
    }
    // The last entry takes the erased one's place in the array, so the array stays without gaps.
    const size_t at = erased - 1, last = entries_.size() - 1;
    if (at != last) {
        Slot& moved = slots_[Probe(entries_[last].first, Hash(entries_[last].first))];
        entries_[at] = std::move(entries_[last]);
        moved.entry = uint32_t(at + 1);
    }
    entries_.pop_back();
}

}  // namespace kestro::engine
