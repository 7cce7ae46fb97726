#pragma once
// The ad pack's rolling window: at most `_adPackLimit` rewarded ads for dice within `_adPackCooldown`
// hours. Every feature that grants dice for a watched ad appends the local time to `_adsWatched`.
//
//   if (adPack.CanWatch()) rewarded.ShowRewardAd("ad_pack_dice", [&] { ...; adPack.RecordWatch(); }, {}, {});
//
// Times are the device's local time (UTC plus the clock's local offset).
#include <optional>

#include "foundation/Asset.h"
#include "foundation/Variables.h"

namespace kestro {

namespace engine {
class Clock;
}

class AdPackHandler : public Asset {
  public:
    Required<DateTimeListVariable> _adsWatched{"_adsWatched"};
    Required<IntVariable> _adPackLimit{"_adPackLimit"};
    Required<IntVariable> _adPackCooldown{"_adPackCooldown"};
    // The context's clock unless set.
    const engine::Clock* _clock = nullptr;

    // Drops the watch times older than the cooldown (a write: the list is saved), then whether another ad
    // is allowed.
    bool CanWatch();
    // The local date and time now.
    DateTime LocalNow() const;
    // Appends the local now to the watch list; the list is saved with the next batch.
    void RecordWatch();
    // Seconds until the oldest watch leaves the window, within 0 .. the window: a stamp the clock has since
    // gone back past counts as watched now. None with nothing watched (nothing to count down from).
    std::optional<int64_t> CooldownRemainingSeconds() const;
};

}  // namespace kestro
