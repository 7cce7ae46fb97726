#pragma once
// The desktop's ads: a full-screen placeholder overlay that the player closes after a few seconds.
//
//   PlaceholderAdMediation ads(scene, 5.0);   // the close button becomes usable after 5 s
//
// The overlay is its own root canvas drawn above everything: a dark panel that swallows every touch,
// a title, a countdown and a close button that is not interactable until the time is up. A rewarded ad
// also has a skip button that closes it at once without the reward. Closing with the close button
// counts as a completed view: only then is a rewarded ad's reward reported. An overlay destroyed any
// other way reports an ad closed without completion, so a caller never waits forever.
//
// Its texts come from `texts` by key (AdsPlaceholder::kTitle...; "{0}" stands for the seconds left), so
// the game shows them in the player's language; a key it has no text for keeps the English one. The
// placement is for the log, never shown.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ads.h"
#include "engine/AdsSetup.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

class Button;
class EngineLog;
class Scene;
class Text;

// The text of a key; empty (or the key itself) when there is none.
using PlaceholderTexts = std::function<std::string(std::string_view key)>;

class AdsPlaceholder : public Component {
  public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr int kSortingOrder = 32000;
    // The keys of its texts.
    static constexpr const char* kTitle = "ad_title";
    static constexpr const char* kClose = "ad_close";
    static constexpr const char* kCloseIn = "ad_close_in";
    static constexpr const char* kCanClose = "ad_can_close";
    static constexpr const char* kRewardIn = "ad_reward_in";
    static constexpr const char* kRewardEarned = "ad_reward_earned";
    static constexpr const char* kSkip = "ad_skip";

    // Builds the overlay under the scene's root; `onDone(completed)` runs once, on the main thread.
    static AdsPlaceholder& Show(Scene& scene, Kind kind, double seconds,
                                std::function<void(bool completed)> onDone,
                                const PlaceholderTexts& texts = {});

    Kind kind = Kind::Interstitial;
    double seconds = 5;
    Button* closeButton = nullptr;
    Button* skipButton = nullptr;  // rewarded only
    Text* countdown = nullptr;

    double Elapsed() const { return elapsed_; }
    bool CanClose() const { return elapsed_ >= seconds; }
    // Ends the ad; `completed` only counts once the time is up.
    void Close(bool completed);

    void Update() override;
    void OnDestroy() override;

  private:
    void Report(bool completed);
    void RefreshCountdown();
    std::string TextOf(const char* key) const;
    PlaceholderTexts texts_;
    double elapsed_ = 0;
    std::function<void(bool)> onDone_;
    bool closing_ = false;
};

class PlaceholderAdMediation final : public AdMediationService {
  public:
    static constexpr const char* kInterstitialUnit = "desktop_interstitial";
    static constexpr const char* kRewardedUnit = "desktop_rewarded";

    explicit PlaceholderAdMediation(Scene& scene, double seconds = 5.0, EngineLog* log = nullptr)
        : scene_(scene), seconds_(seconds), log_(log), setup_(AdsSetup::Default()) {}
    // Its units and each format's outcome from a setup document (AdsSetup.h).
    PlaceholderAdMediation(Scene& scene, AdsSetup setup, EngineLog* log = nullptr)
        : scene_(scene), seconds_(setup.seconds), log_(log), setup_(std::move(setup)) {}

    // Whether the units report a loaded ad (off: every show is refused as not loaded).
    bool fill = true;
    // Whether the rewarded unit is one bought at a high price floor.
    bool rewardedHighCpm = false;
    // The overlay's texts (see AdsPlaceholder); unset: English.
    PlaceholderTexts texts;
    // The overlay on screen, if any.
    AdsPlaceholder* Current() const;

    void Initialize(std::function<void(bool ok)> done) override;
    std::vector<AdUnit> Units(AdFormat format) const override;
    AdLoadState LoadState(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement,
                          std::function<void(InterstitialOutcome)> onClosed) override;
    void ShowRewarded(const std::string& unitId, const std::string& placement,
                      std::function<void(RewardedOutcome)> onResult) override;
    void ShowInterstitialAsRewarded(const std::string& unitId, const std::string& placement,
                                    std::function<void(RewardedOutcome)> onResult) override;

  private:
    const AdUnitSetup* Find(const std::string& unitId) const;
    void ShowRewardedOverlay(const std::string& unitId, const std::string& placement, AdFormat format,
                             std::function<void(RewardedOutcome)> onResult);
    bool CanShow(const std::string& unitId) const;
    void LogShown(const char* kind, const std::string& placement) const;
    Scene& scene_;
    double seconds_;
    EngineLog* log_;
    AdsSetup setup_;
    NodeRef current_;
};

}  // namespace kestro::engine
