#pragma once
// One player's score card: slot key -> score, -1 for an empty slot. The slots keep the order in which
// they were added (a new card lists Aces to Bonus of column 0), so a saved card lists them the same way.
//
//   ScoreCard card;
//   card.ScoreData[DiceCombinationData(DiceCombinationType::Chance, 0)] = 22;
//   int upper = card.SectionScore(0);
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dice/DiceCombinationData.h"

namespace kestro {

// A map that enumerates in insertion order, with hashed lookup.
template <class K, class V>
class InsertionOrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    // Throws std::out_of_range for a missing key, like the standard maps.
    V& at(const K& key) { return entries_[index_.at(key)].second; }
    const V& at(const K& key) const { return entries_[index_.at(key)].second; }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t pos = it->second;
        entries_.erase(entries_.begin() + std::ptrdiff_t(pos));
        index_.erase(it);
        for (auto& [k, i] : index_)
            if (i > pos) --i;
        return true;
    }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    std::vector<value_type> entries_;
    std::unordered_map<K, size_t> index_;
};

class ScoreCard {
  public:
    static constexpr int kEmpty = -1;
    static constexpr int kFiveOfAKindScore = 50;

    // Fourteen empty slots: (t, 0) for t = Aces .. Bonus.
    ScoreCard();

    InsertionOrderedMap<DiceCombinationData, int> ScoreData;

    // The upper-section score of a column: each of its six slots clamped to 0..300 and summed.
    int SectionScore(int combinationIndex) const;
    // Slots holding exactly 50 over every column: the scored five-of-a-kinds, whatever their category.
    int CountFiveOfAKinds() const;
    // Whether the slot exists and is still -1.
    bool IsEmpty(const DiceCombinationData& key) const;

  private:
    // A missing slot counts 0 rather than failing: callers only ask for slots the card holds.
    int GetFinalValue(const DiceCombinationData& key) const;
};

}  // namespace kestro
