#pragma once
// A map of text keys to text values kept in one buffer, with an open-addressing index beside it: each
// entry is its two texts side by side, so it is filled, searched and freed without a heap block per
// entry, and a lookup touches the index slot and the entry's own bytes only, which is what a store of
// many thousand short rows spends most of its open and load on otherwise. Entries are in no particular
// order. A replaced or erased entry's bytes stay behind until they outweigh the live ones; the buffer is
// then rewritten without them.
//
//   TextTable rows;
//   rows.Set("coins", "120");
//   if (auto v = rows.Find("coins")) ...
//   rows.Erase("coins");
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestro::engine {

class TextTable {
  public:
    using Entry = std::pair<std::string_view, std::string_view>;

    // The value under `key`, or nullopt; valid until the next Set or Erase.
    std::optional<std::string_view> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key).has_value(); }
    // Inserts, or replaces the value of an entry already there.
    void Set(std::string_view key, std::string_view value);
    void Erase(std::string_view key);
    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    // The live entries, as views valid until the next Set or Erase.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = Entry;
        Iterator(const TextTable* table, size_t at) : table_(table), at_(at) { SkipDead(); }
        Entry operator*() const { return table_->EntryAt(uint32_t(at_)); }
        Iterator& operator++() {
            at_ += table_->RecordSize(uint32_t(at_));
            SkipDead();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        void SkipDead() {
            while (at_ < table_->text_.size() && table_->Dead(uint32_t(at_)))
                at_ += table_->RecordSize(uint32_t(at_));
        }
        const TextTable* table_;
        size_t at_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, text_.size()); }

  private:
    // An entry in text_: a header (key length, value length, a dead mark) and the key's then the value's
    // bytes.
    struct Header {
        uint32_t keySize;
        uint32_t valueSize;
        uint32_t dead;
    };
    struct Slot {
        uint32_t entry = 0;  // offset + 1 of the entry in text_; 0: empty
        uint32_t hash = 0;   // the key's hash, low bits: compared before the key, and its home slot
    };
    static uint32_t Hash(std::string_view key);
    Header HeaderAt(uint32_t at) const;
    size_t RecordSize(uint32_t at) const;
    bool Dead(uint32_t at) const { return HeaderAt(at).dead != 0; }
    Entry EntryAt(uint32_t at) const;
    // The slot that holds `key`, or the empty one where it would go.
    size_t Probe(std::string_view key, uint32_t hash) const;
    uint32_t Append(std::string_view key, std::string_view value);
    void Kill(uint32_t at);
    void Grow();
    // Rewrites text_ with the live entries only, and the index to match.
    void Compact();

    std::string text_;
    std::vector<Slot> slots_;  // a power of two in size, at most half full
    size_t size_ = 0;
    size_t deadBytes_ = 0;
};

}  // namespace kestro::engine
