/*
 * Decides whether a chest's lines may be doubled and builds the doubled list on a copy, leaving
 * the request unchanged.
 */
#include "economy/ChestData.h"

#include <climits>

namespace kestro {

bool ChestData::CanOfferDouble(Items& registry) const {
    if (!canDouble) return false;
    // One ordinary line is enough; a chest without lines, or with special items alone, gets no
    // offer.
    for (const ItemEntry& line : items)
        if (!line.IsSpecial(registry)) return true;
    return false;
}

std::vector<ItemEntry> ChestData::DoubledItems(Items& registry) const {
    std::vector<ItemEntry> doubled = items;
    for (ItemEntry& line : doubled)
        if (!line.IsSpecial(registry))
            // Saturates: a doubled pay-out must not wrap into a spend.
            line.amount = line.amount > INT_MAX / 2   ? INT_MAX
                          : line.amount < INT_MIN / 2 ? INT_MIN
                                                      : line.amount * 2;
    return doubled;
}

}  // namespace kestro
