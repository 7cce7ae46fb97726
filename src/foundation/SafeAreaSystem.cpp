#include "foundation/SafeAreaSystem.h"

#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"

namespace kestro {

FacadeEvent<engine::Rect> SafeAreaEvents::SafeAreaChanged("SafeAreaChanged");
FacadeEvent<engine::Vec2> SafeAreaEvents::ResolutionChanged("ResolutionChanged");

void SafeAreaSystem::OnEnable() {
    SubscribeBanner();
    // The screen's size change is the bus's resolution change, for every listener of the bus.
    screenSub_ = _screen->onScreenSizeChanged.Add([this](const engine::Vec2& size) {
        Context().facade.Notify(SafeAreaEvents::ResolutionChanged, size);
    });
}

void SafeAreaSystem::OnDisable() {
    bannerSub_.Reset();
    resolutionSub_.Reset();
    screenSub_.Reset();
    Context().loop.Cancel(checks_);
}

void SafeAreaSystem::SubscribeBanner() {
    if (KESTRO_FAIL_SOFT(!_adsSystem, *this)) return;
    bannerSub_ =
        _adsSystem->SubscribeBannerVisibility([this](bool shown) { OnBannerVisibilityChanged(shown); });
}

void SafeAreaSystem::Initialize() {
    QuellorySystem::Initialize();
    safeArea = _cachedScreenSafeArea = DeviceSafeArea();
    _lastOrientaion = _screen->ScreenOrientation();
    Notify();
    auto& loop = Context().loop;
    loop.Cancel(checks_);
    checks_ = loop.CallEvery(_checkInterval, [this] {
        CheckOrientation();
        CheckSafeArea();
    });
    resolutionSub_ = Context().facade.Subscribe(
        SafeAreaEvents::ResolutionChanged,
        [this](const engine::Vec2&) { OnBannerVisibilityChanged(_isBannerShown); });
    MarkInitialized(SystemInitializationStatus::Ok);
}

void SafeAreaSystem::CheckOrientation() {
    auto orientation = _screen->ScreenOrientation();
    if (orientation == _lastOrientaion) return;
    _lastOrientaion = orientation;
    // A rotation starts from the device's numbers; the banner is taken again at its next change.
    safeArea = _cachedScreenSafeArea = DeviceSafeArea();
    Notify();
}

void SafeAreaSystem::CheckSafeArea() {
    if (DeviceSafeArea() == _cachedScreenSafeArea) return;
    // Without a banner there is nothing to take out of the area, but the device's change still counts:
    // dropping it would leave every screen fitted to an area the device no longer has.
    const bool banner = _adsSystem && _adsSystem->HasBannerHandler();
    OnBannerVisibilityChanged(banner && _adsSystem->IsBannerShowing());
}

void SafeAreaSystem::ForceUpdateSafeArea() {
    OnBannerVisibilityChanged(_adsSystem && _adsSystem->HasBannerHandler() && _adsSystem->IsBannerShowing());
}

void SafeAreaSystem::OnBannerVisibilityChanged(bool shown) {
    auto& ui = Context().logging.UI();
    ui.Log(std::string("OnBannerVisibilityChanged: ") + (shown ? "True" : "False"));
    safeArea = _cachedScreenSafeArea = DeviceSafeArea();
    _isBannerShown = shown;
    if (shown && _adsSystem) {
        ui.Log("Adding Banner to unsafe area");
        float banner = _adsSystem->BannerHeight(_screen->ScreenSize().y);
        safeArea.y += banner;
        safeArea.height -= banner;
    }
    Notify();
}

void SafeAreaSystem::Notify() {
    onSafeAreaChanged.Raise();
    Context().facade.Notify(SafeAreaEvents::SafeAreaChanged, safeArea);
}

}  // namespace kestro
