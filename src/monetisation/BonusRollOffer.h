#pragma once
// The bonus-roll offer: what the bonus-roll button offers once the regular rolls of a turn are used
// (one more roll bought with one die, taken free, or earned with a rewarded ad; the high-revenue ad,
// which also awards an extra die, in a button of its own) and what a tap on it does. The button
// gathers the facts, shows the answer and carries the tap out.
//
//   BonusRollOffer offer(facts);
//   BonusRollOffer::View view = offer.Shown();
//   BonusRollOffer::Tap tap = BonusRollOffer::OnTap(view.state, facts.diceBalance, isHighCPM);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kestro {

class BonusRollOffer {
  public:
    enum class State { Price = 0, Free = 1, Ad = 2 };

    struct Facts {
        int diceBalance = 0;
        bool freeBonusRoll = false;
        // The rewarded-ad bonus roll is switched on; so is its high-revenue variant.
        bool withAdActive = false;
        bool highCpmActive = false;
        // UTC now and the app's first open, Unix seconds, and the whole days required between them.
        int64_t now = 0;
        int64_t firstOpen = 0;
        int daysPlayed = 0;
        // The last purchase (none without purchases), and the whole days required since it.
        std::optional<int64_t> lastPurchase;
        int daysLastPurchase = 0;
        // Asked only once every condition before them holds: whether the ad-pack window has room for
        // another rewarded ad (asking prunes the window), then whether the highest-priority loaded ad
        // is a high-revenue one. None answers no.
        std::function<bool()> canWatchAd;
        std::function<bool()> highCpmAdLoaded;
    };

    // The state of the normal button's looks, or the high-revenue ad button in place of the normal
    // one (`highCpm`; the normal button's looks then stay as they were).
    struct View {
        State state = State::Price;
        bool highCpm = false;
    };

    enum class TapAction { OpenShop, SpendDieAndRoll, TakeFreeAndRoll, ShowRewardedAd };
    struct Tap {
        TapAction action = TapAction::OpenShop;
        const char* adPlacement = nullptr;  // the rewarded ad's placement, for ShowRewardedAd
    };

    static constexpr int64_t kSecondsPerDay = 86400;

    explicit BonusRollOffer(Facts facts) : facts_(std::move(facts)) {}

    // No dice, the ad variant on, enough whole days since the first open and since the last purchase,
    // and room in the ad-pack window; tested in that order.
    bool AdBonusRollAvailable() const;
    // Free first, then the ad (in the high-revenue button when such an ad is loaded and that variant
    // is on), else the price.
    View Shown() const;

    // A tap on the state shown: buying without dice opens the shop instead.
    static Tap OnTap(State shown, int diceBalance, bool isHighCPM);
    // The spending source of a bought bonus roll in a mode.
    static std::string SpendSource(const std::string& gamemodeName) { return "bonus_roll_" + gamemodeName; }
    // After a bonus roll the offer waits for the roll count to change; the opponent's rolls (player 1)
    // do not end the wait.
    static bool RollChangeEndsWait(int currentPlayerIndex) { return currentPlayerIndex != 1; }
    // Whole days from `from` to `to`, truncated toward zero.
    static int64_t WholeDays(int64_t from, int64_t to) { return (to - from) / kSecondsPerDay; }

  private:
    Facts facts_;
};

}  // namespace kestro
