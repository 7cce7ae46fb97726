#pragma once
// The game's currency: spending and earning also go to the game's own analytics front
// ("resource_sink" / "resource_source" with the games played and the level).
#include <string>

#include "economy/Resource.h"

namespace kestro {

class AnalyticsEventsHandler;

class KestroResource : public Resource_SoftCurrency {
  public:
    Required<AnalyticsEventsHandler> _analyticsEventsHandler{"_analyticsEventsHandler"};
    std::string iconPrefab;

    // The currency's own queued report (when auto-reporting), then the game's report at once.
    void SendSinkEvent(int preSinkBalance, int amount, const std::string& source) override;
    // Only the game's report: the currency's own source report is never sent.
    void SendSourceEvent(int preSourceBalance, int amount, const std::string& source) override;
};

}  // namespace kestro
