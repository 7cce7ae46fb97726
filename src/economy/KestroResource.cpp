/*
 * Forwards spending and earning to the game's analytics, identifying the currency by its
 * LocalizationKey.
 */
#include "economy/KestroResource.h"

#include "foundation/AnalyticsEventsHandler.h"

namespace kestro {

// Both reports carry the balance from before the change: spending 20 of 100 sends 20 and 100.
void KestroResource::SendSinkEvent(int preSinkBalance, int amount, const std::string& source) {
    Resource::SendSinkEvent(preSinkBalance, amount, source);
    if (_analyticsEventsHandler)
        _analyticsEventsHandler->ResourceSinkEvent(source, LocalizationKey, amount, preSinkBalance);
}

void KestroResource::SendSourceEvent(int preSourceBalance, int amount, const std::string& source) {
    if (_analyticsEventsHandler)
        _analyticsEventsHandler->ResourceSourceEvent(source, LocalizationKey, amount, preSourceBalance);
}

}  // namespace kestro
