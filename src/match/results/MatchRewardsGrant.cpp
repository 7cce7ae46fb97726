/*
 * Defines the JSON conversion of the record's count and lines.
 */
#include "match/results/MatchRewardsGrant.h"

#include "engine/JsonRecord.h"

namespace kestro {

KESTRO_JSON_RECORD(MatchRewardsGrant, matches, lines)

}  // namespace kestro
