/*
 * Stores entries as back-to-back records in text_ and finds them through slots_, which hold a
 * record's offset plus one and its key's hash. Lookups, inserts and erases go through Probe, whose
 * answer is either the key's slot or the empty one where it belongs. Replacing a value appends a
 * new record, marks the old one dead and repoints the slot. Set and Erase may end in Compact,
 * which moves records and so invalidates offsets and views.
 */
#include "engine/TextTable.h"

#include <cstring>
#include <functional>

namespace kestro::engine {

uint32_t TextTable::Hash(std::string_view key) {
    return uint32_t(std::hash<std::string_view>{}(key));
}

TextTable::Header TextTable::HeaderAt(uint32_t at) const {
    Header h;
    // Texts of any length precede a record, so its header can start at an unaligned offset;
    // copying the bytes out avoids a misaligned read.
    std::memcpy(&h, text_.data() + at, sizeof h);
    return h;
}

size_t TextTable::RecordSize(uint32_t at) const {
    const Header h = HeaderAt(at);
    return sizeof(Header) + h.keySize + h.valueSize;
}

TextTable::Entry TextTable::EntryAt(uint32_t at) const {
    const Header h = HeaderAt(at);
    const char* key = text_.data() + at + sizeof(Header);
    return {std::string_view(key, h.keySize), std::string_view(key + h.keySize, h.valueSize)};
}

size_t TextTable::Probe(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    // The mask stands in for a modulo because the slot count is a power of two, and the search
    // ends because Set keeps at least half the slots empty. Callers must rule out an empty index
    // first.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry == 0) return i;
        if (s.hash != hash) continue;
        const Header h = HeaderAt(s.entry - 1);
        if (h.keySize == key.size() &&
            std::memcmp(text_.data() + s.entry - 1 + sizeof(Header), key.data(), key.size()) == 0)
            return i;
    }
}

std::optional<std::string_view> TextTable::Find(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& s = slots_[Probe(key, Hash(key))];
    if (!s.entry) return std::nullopt;
    return EntryAt(s.entry - 1).second;
}

uint32_t TextTable::Append(std::string_view key, std::string_view value) {
    const auto at = uint32_t(text_.size());
    const Header h{uint32_t(key.size()), uint32_t(value.size()), 0};
    text_.append(reinterpret_cast<const char*>(&h), sizeof h);
    text_.append(key);
    text_.append(value);
    return at;
}

void TextTable::Kill(uint32_t at) {
    Header h = HeaderAt(at);
    h.dead = 1;
    std::memcpy(text_.data() + at, &h, sizeof h);
    deadBytes_ += sizeof(Header) + h.keySize + h.valueSize;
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

void TextTable::Compact() {
    std::string old = std::move(text_);
    text_.clear();
    text_.reserve(old.size() - deadBytes_);
    // Each live entry moves to its new offset; its slot is found by its old one.
    for (Slot& s : slots_) {
        if (s.entry == 0) continue;
        Header h;
        std::memcpy(&h, old.data() + s.entry - 1, sizeof h);
        const char* key = old.data() + s.entry - 1 + sizeof(Header);
        // Dead records have no slot, so they are left behind; live ones land in slot order, which
        // can change the iteration order.
        s.entry = Append(std::string_view(key, h.keySize), std::string_view(key + h.keySize, h.valueSize)) + 1;
    }
    deadBytes_ = 0;
}

void TextTable::Set(std::string_view key, std::string_view value) {
    // Texts viewed from this table would move as it grows: they are copied first.
    const auto inside = [this](std::string_view t) {
        return !t.empty() && t.data() >= text_.data() && t.data() < text_.data() + text_.size();
    };
    if (inside(key) || inside(value)) {
        const std::string k(key), v(value);
        Set(k, v);
        return;
    }
    // With 16 slots the eighth entry still fits, as 8 * 2 is 16; the ninth doubles the index
    // first. Growing must precede Probe, since it rehomes the slots.
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    const uint32_t hash = Hash(key);
    Slot& s = slots_[Probe(key, hash)];
    if (s.entry) {
        Kill(s.entry - 1);
        s.entry = Append(key, value) + 1;
    } else {
        s = Slot{Append(key, value) + 1, hash};
        ++size_;
    }
    if (deadBytes_ > 4096 && deadBytes_ * 2 > text_.size()) Compact();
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
        // Distances are taken round the ring. With the hole at 3 and a slot at 5, home 2 gives 3
        // >= 2 and moves up, while home 4 gives 1 < 2 and stays, since a search starting at 4
        // would miss it at 3.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots_[hole] = slots_[j];
            slots_[j] = Slot{};
            hole = j;
        }
    }
    Kill(erased - 1);
    --size_;
    if (size_ == 0) {
        text_.clear();
        deadBytes_ = 0;
    } else if (deadBytes_ > 4096 && deadBytes_ * 2 > text_.size()) {
        Compact();
    }
}

}  // namespace kestro::engine
