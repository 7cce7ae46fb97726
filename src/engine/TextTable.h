#pragma once
// A map of text keys to text values kept in one array, with an open-addressing index beside it: it is
// filled, searched and freed without a heap node per entry, which is what a store of many thousand
// short rows spends most of its open on otherwise. Entries are in no particular order.
//
//   TextTable rows;
//   rows.Set("coins", "120");
//   if (const std::string* v = rows.Find("coins")) ...
//   rows.Erase("coins");
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestro::engine {

class TextTable {
  public:
    using Entry = std::pair<std::string, std::string>;

    // The value under `key`, or null; valid until the next Set or Erase.
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Inserts, or replaces the value of an entry already there.
    void Set(std::string key, std::string value);
    void Erase(std::string_view key);
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    struct Slot {
        uint32_t entry = 0;  // index + 1 into entries_; 0: empty
        uint32_t hash = 0;   // the key's hash, low bits: compared before the key, and its home slot
    };
    static uint32_t Hash(std::string_view key);
    // The slot that holds `key`, or the empty one where it would go.
    size_t Probe(std::string_view key, uint32_t hash) const;
    void Grow();

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two in size, at most half full
};

}  // namespace kestro::engine
