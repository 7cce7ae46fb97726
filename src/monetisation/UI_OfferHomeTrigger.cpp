/*
 * Answers true without awaiting anything, for the three derived triggers too.
 */
#include "monetisation/UI_OfferHomeTrigger.h"

namespace kestro {

engine::Task<bool> UI_OfferHomeTrigger::CheckTrigger() {
    co_return true;
}

}  // namespace kestro
