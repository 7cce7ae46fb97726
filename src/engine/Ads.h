#pragma once
// The ad-mediation service: which ad units exist and whether each is loaded, and full-screen shows
// that report how they ended.
//
//   mediation.Initialize([](bool ok) { ... });                         // any thread
//   if (mediation.LoadState("rewarded_main").loaded)
//       mediation.ShowRewarded("rewarded_main", "bonus_roll", [](RewardedOutcome o) { ... });
//
// Every callback may arrive on another thread (mobile SDKs report on their own threads): the caller
// posts it to its main thread before touching game state. A show reports exactly once.
//
// Two implementations: HeadlessAdMediation below (tests choose each outcome) and
// PlaceholderAdMediation (AdsPlaceholder.h: a full-screen placeholder on the desktop).
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kestro::engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

struct AdUnit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    // A unit bought at a high price floor.
    bool is_high_cpm = false;
};

// What the last load of a unit reported: whether an ad is ready, the revenue of the loaded ad, and the
// network and revenue of the last load (unset: the loaded ad's revenue). Network names and unit ids are
// only ever compared.
struct AdLoadState {
    AdLoadState(bool loaded_ = false, double revenue_ = 0, std::string network_ = {})
        : loaded(loaded_), revenue(revenue_), network(std::move(network_)) {}
    bool loaded = false;
    double revenue = 0;
    std::string network;
    std::optional<double> lastLoadRevenue;
    double LastLoadRevenue() const { return lastLoadRevenue.value_or(revenue); }
};

enum class InterstitialOutcome { Closed, NotShown };
// Rewarded: the view was completed; NotRewarded: closed before that; Unavailable: nothing could be shown.
enum class RewardedOutcome { Rewarded, NotRewarded, Unavailable };

const char* ToString(InterstitialOutcome outcome);
const char* ToString(RewardedOutcome outcome);

// The banner at the bottom of the screen; platforms without one have none.
class BannerAdService {
  public:
    virtual ~BannerAdService() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    // The adaptive banner's height in density-independent points, and pixels per point.
    virtual float AdaptiveHeightDp() const = 0;
    virtual float Density() const = 0;
    // Called with the new visibility whenever the banner appears or disappears (any thread).
    virtual void SetVisibilityListener(std::function<void(bool shown)> listener) = 0;
};

class AdMediationService {
  public:
    virtual ~AdMediationService() = default;
    // Starts the service; `done` runs once with whether ads can be shown.
    virtual void Initialize(std::function<void(bool ok)> done) = 0;
    // Configured units of a format, in configuration order.
    virtual std::vector<AdUnit> Units(AdFormat format) const = 0;
    virtual AdLoadState LoadState(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId, const std::string& placement,
                                  std::function<void(InterstitialOutcome)> onClosed) = 0;
    virtual void ShowRewarded(const std::string& unitId, const std::string& placement,
                              std::function<void(RewardedOutcome)> onResult) = 0;
    // An interstitial unit's ad shown in place of a rewarded one: its completed view is the reward.
    virtual void ShowInterstitialAsRewarded(const std::string& unitId, const std::string& placement,
                                            std::function<void(RewardedOutcome)> onResult) = 0;
    // Null when the platform has no banner.
    virtual BannerAdService* Banner() { return nullptr; }
};

// A banner for tests: Show and Hide report the change to the listener at once.
class HeadlessBannerAd final : public BannerAdService {
  public:
    float heightDp = 50;
    float density = 2.75f;
    void Show() override;
    void Hide() override;
    bool IsShowing() const override { return showing_; }
    float AdaptiveHeightDp() const override { return heightDp; }
    float Density() const override { return density; }
    void SetVisibilityListener(std::function<void(bool shown)> listener) override {
        listener_ = std::move(listener);
    }

  private:
    bool showing_ = false;
    std::function<void(bool)> listener_;
};

// The test double: tests declare units and load states and choose how each show ends. Results are
// reported at once on the calling thread, on a thread of their own, or held until Complete().
class HeadlessAdMediation final : public AdMediationService {
  public:
    enum class Delivery { Immediate, OtherThread, Held };

    struct Shown {
        AdFormat format;
        std::string unitId;
        std::string placement;
        bool asRewarded = false;  // an interstitial shown in place of a rewarded ad
    };
    // How one show ends and how its report travels; `delay` holds a threaded report back that long.
    struct Choice {
        Delivery delivery = Delivery::Immediate;
        InterstitialOutcome interstitial = InterstitialOutcome::Closed;
        RewardedOutcome rewarded = RewardedOutcome::Rewarded;
        bool reportTwice = false;
        std::chrono::microseconds delay{0};
    };

    HeadlessAdMediation() = default;
    ~HeadlessAdMediation() override;
    HeadlessAdMediation(const HeadlessAdMediation&) = delete;
    HeadlessAdMediation& operator=(const HeadlessAdMediation&) = delete;

    // Set up.
    void AddUnit(AdUnit unit, AdLoadState state = {true, 0, "test"});
    void SetLoadState(const std::string& unitId, AdLoadState state);
    bool initializeSucceeds = true;
    Delivery delivery = Delivery::Immediate;
    InterstitialOutcome nextInterstitial = InterstitialOutcome::Closed;
    RewardedOutcome nextRewarded = RewardedOutcome::Rewarded;
    // A misbehaving SDK that reports a show twice (the second with the opposite outcome).
    bool reportTwice = false;
    // When set, asked at each show instead of the fields above (a test choosing each show's ending).
    std::function<Choice(const Shown&)> choose;

    // Results held with Delivery::Held, delivered now on this thread; returns how many.
    int Complete();
    // Waits for the results delivered on other threads.
    void JoinThreads();
    std::vector<Shown> Shows() const;
    int initializeCalls = 0;
    // The banner this platform offers; none unless a test sets one.
    BannerAdService* banner = nullptr;

    void Initialize(std::function<void(bool ok)> done) override;
    std::vector<AdUnit> Units(AdFormat format) const override;
    AdLoadState LoadState(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement,
                          std::function<void(InterstitialOutcome)> onClosed) override;
    void ShowRewarded(const std::string& unitId, const std::string& placement,
                      std::function<void(RewardedOutcome)> onResult) override;
    void ShowInterstitialAsRewarded(const std::string& unitId, const std::string& placement,
                                    std::function<void(RewardedOutcome)> onResult) override;
    BannerAdService* Banner() override { return banner; }

  private:
    Choice ChoiceFor(const Shown& shown) const;
    void ShowRewardedKind(Shown shown, std::function<void(RewardedOutcome)> onResult);
    void Deliver(Delivery delivery, std::chrono::microseconds delay, std::function<void()> report);
    struct UnitEntry {
        AdUnit unit;
        AdLoadState state;
    };
    mutable std::mutex mutex_;
    std::vector<UnitEntry> units_;
    std::vector<Shown> shows_;
    std::vector<std::function<void()>> held_;
    std::vector<std::thread> threads_;
};

}  // namespace kestro::engine
