#pragma once
// Which ad units the desktop's ad service offers and how its shows end, read from a small JSON document
// (content/ads/units.json for the window; `--ads FILE` for any run), so that a tester reaches every rule
// of the ads without a real network:
//
//   {"seconds": 5,
//    "interstitial": "placeholder",            // placeholder | reward | closed_early | unavailable
//    "rewarded": "placeholder",
//    "units": [{"id": "desktop_rewarded", "format": "rewarded", "high_value": false,
//               "loaded": true, "revenue": 0.01, "network": "placeholder"}]}
//
// "placeholder" shows the overlay that the player (or a script) closes; "reward" completes the view at
// once (an interstitial closes); "closed_early" closes it without the reward; "unavailable" makes every
// unit of the format report nothing loaded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ads.h"

namespace kestro::engine {

enum class AdShowOutcome { Placeholder, Reward, ClosedEarly, Unavailable };

struct AdUnitSetup {
    AdUnit unit;
    AdLoadState state;
};

struct AdsSetup {
    double seconds = 5;
    AdShowOutcome interstitial = AdShowOutcome::Placeholder;
    AdShowOutcome rewarded = AdShowOutcome::Placeholder;
    std::vector<AdUnitSetup> units;

    // One interstitial and one rewarded unit, both loaded.
    static AdsSetup Default();
    AdShowOutcome OutcomeOf(AdFormat format) const {
        return format == AdFormat::Rewarded ? rewarded : interstitial;
    }
};

// The document's setup; none (and `error` says why) when it is not such a document. A unit without an
// id, of an unknown format or with a mistyped member is left out and named in `warnings`.
std::optional<AdsSetup> ParseAdsSetup(std::string_view text, std::string* error,
                                      std::vector<std::string>* warnings = nullptr);

class EngineLog;

// The setup in the file at `path`; one that cannot be read or parsed gives the default setup, and every
// problem is logged.
AdsSetup LoadAdsSetupFile(const std::string& path, EngineLog* log);

}  // namespace kestro::engine
