#pragma once
// The record of the match rewards credited at a completion: how many completions have been paid and
// the list the last one composed. It is committed with the credit itself, so the results screen, even
// after a restart, shows the very lines that were paid.
#include <vector>

#include "economy/KestroItemEntry.h"
#include "foundation/Variables.h"

namespace kestro {

struct MatchRewardsGrant {
    int matches = 0;
    std::vector<Kestro::ItemEntry> lines;
    bool operator==(const MatchRewardsGrant&) const = default;
};

void to_json(engine::OrderedJson& j, const MatchRewardsGrant& g);
void from_json(const engine::OrderedJson& j, MatchRewardsGrant& g);

class MatchRewardsGrantVariable : public JsonVariable<MatchRewardsGrant> {};

}  // namespace kestro
