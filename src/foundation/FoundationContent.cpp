#include "foundation/FoundationContent.h"

#include "foundation/Analytics.h"
#include "foundation/Events.h"
#include "foundation/Systems.h"

namespace kestro {

void CreateFoundationContent(AssetRegistry& registry, const FoundationContentOptions& options) {
    auto& mainInit = registry.Create<SimpleEvent>(assets::MainInit);
    auto& mainDone = registry.Create<SimpleEvent>(assets::MainInitHandled);
    auto& lazyInit = registry.Create<SimpleEvent>(assets::LazyInit);
    auto& lazyDone = registry.Create<SimpleEvent>(assets::LazyInitHandled);
    registry.Create<BoolEvent>(assets::OnRemoteConfigFetched);
    auto& onPause = registry.Create<BoolEvent>(assets::OnAppPause);

    auto& loadingTime = registry.Create<LoadingTime>(assets::LoadingTime);
    loadingTime._onPause = &onPause;

    auto& init = registry.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
    init._mainInit = &mainInit;
    init._mainInitHandled = &mainDone;
    init._lazyInit = &lazyInit;
    init._lazyInitHandled = &lazyDone;
    init.loadingTime = &loadingTime;

    if (options.analytics) {
        engine::AnalyticsSink* sink = options.analytics;
        init.AddSubsystem("Analytics", [sink] { return std::make_unique<AnalyticsSubsystem>(*sink); });
    }

    auto& deps = registry.Create<ServiceDependenciesFixer>("ServiceDependenciesFixer");
    init.AddSystem(deps);
}

}  // namespace kestro
