#pragma once
// Creates and wires the foundation's assets: the start-up events, the loading clock, the
// auto-initializer with its systems and subsystems, and the shared fetch-finished event.
#include "engine/Analytics.h"
#include "foundation/Asset.h"

namespace kestro {

class QuelloryAutoInitializer;

struct FoundationContentOptions {
    engine::AnalyticsSink* analytics = nullptr;  // receives every custom analytics event
};

void CreateFoundationContent(AssetRegistry& registry, const FoundationContentOptions& options);

// Asset names other content files refer to.
namespace assets {
inline constexpr const char* MainInit = "Event_MainInit";
inline constexpr const char* MainInitHandled = "Event_MainInitHandled";
inline constexpr const char* LazyInit = "Event_LazyInit";
inline constexpr const char* LazyInitHandled = "Event_LazyInitHandled";
inline constexpr const char* AutoInitializer = "QuelloryAutoInitializer";
inline constexpr const char* LoadingTime = "LoadingTime";
inline constexpr const char* OnRemoteConfigFetched = "Event_OnRemoteConfigFetched";
inline constexpr const char* OnAppPause = "Event_OnAppPause";
}  // namespace assets

}  // namespace kestro
