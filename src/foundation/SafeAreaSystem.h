#pragma once
// The usable screen rectangle: the device's safe area, less the banner ad while it shows. Every change
// is announced through `onSafeAreaChanged` and the command bus; the scene's adapters (SafeAreaAdapters.h)
// fit anchors, sizes and canvas resolutions to it.
//
//   system._screen = &scene;          // the device: screen size, safe area and orientation
//   system._adsSystem = &banner;      // may stay empty: banner changes are then not taken
//   auto sub = system.onSafeAreaChanged.Add([&] { Fit(system.safeArea); });
#include <functional>

#include "engine/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "foundation/Facade.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"
#include "foundation/Systems.h"

namespace kestro {

// What the safe area needs of the banner ad; the ads system provides it.
class ISafeAreaBanner {
  public:
    virtual ~ISafeAreaBanner() = default;
    // Whether there is a banner handler at all (no ad platform, or one without a banner: none).
    virtual bool HasBannerHandler() const = 0;
    virtual bool IsBannerShowing() const = 0;
    // The banner's height in pixels on a screen of this height.
    virtual float BannerHeight(float screenHeight) const = 0;
    // Called with the new visibility on the main thread while the handle lives.
    [[nodiscard]] virtual Subscription SubscribeBannerVisibility(std::function<void(bool shown)> fn) = 0;
};

struct SafeAreaEvents {
    static FacadeEvent<engine::Rect> SafeAreaChanged;
    // The screen's resolution changed (a resized window, a rotated device).
    static FacadeEvent<engine::Vec2> ResolutionChanged;
};

class SafeAreaSystem : public QuellorySystem {
  public:
    Required<engine::Scene> _screen{"_screen"};
    Optional<ISafeAreaBanner> _adsSystem{"_adsSystem"};
    engine::Rect safeArea{};
    engine::Rect _cachedScreenSafeArea{};
    ListenerList<> onSafeAreaChanged;
    engine::Scene::Orientation _lastOrientaion = engine::Scene::Orientation::Portrait;
    bool _isBannerShown = false;
    // How often the orientation and safe-area checks run (several times a second, not every frame).
    double _checkInterval = 0.25;

    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;
    // Recomputes the area with the banner shown or hidden, and notifies.
    void OnBannerVisibilityChanged(bool shown);
    void ForceUpdateSafeArea();
    // One pass of the two continuous checks (the frame loop runs them every `_checkInterval`).
    void CheckOrientation();
    void CheckSafeArea();

  private:
    engine::Rect DeviceSafeArea() const { return _screen->SafeArea(); }
    void Notify();
    void SubscribeBanner();
    engine::TimerHandle checks_;
    Subscription bannerSub_, resolutionSub_, screenSub_;
};

}  // namespace kestro
