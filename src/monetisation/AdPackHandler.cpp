/*
 * Keeps the watch times in the order they were appended, so the front entry is taken as the
 * oldest: CanWatch prunes from the front, RecordWatch appends, and CooldownRemainingSeconds counts
 * from the front entry.
 */
#include "monetisation/AdPackHandler.h"

#include <algorithm>

#include "engine/Clock.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"

namespace kestro {

DateTime AdPackHandler::LocalNow() const {
    const engine::Clock& clock = _clock ? *_clock : Context().clock;
    return DateTime{clock.UtcNowSeconds() + clock.LocalOffsetSeconds()};
}

bool AdPackHandler::CanWatch() {
    if (KESTRO_FAIL_SOFT(!_adsWatched || !_adPackLimit || !_adPackCooldown, *this)) return false;
    const double cooldownHours = _adPackCooldown->Value();
    const int64_t now = LocalNow().unixSeconds;
    const std::vector<DateTime>& list = _adsWatched->Value();
    size_t expired = 0;
    // Stops at the first time still inside the window, and the test is strict: with a cooldown of
    // 24 hours, a watch exactly 24 hours old still counts.
    while (expired < list.size() && double(now - list[expired].unixSeconds) / 3600.0 > cooldownHours)
        ++expired;
    // A write, so that the pruned list is saved even when no watch follows.
    if (expired > 0) _adsWatched->SetValue(std::vector<DateTime>(list.begin() + ptrdiff_t(expired), list.end()));
    return int64_t(_adsWatched->Value().size()) < int64_t(_adPackLimit->Value());
}

void AdPackHandler::RecordWatch() {
    if (KESTRO_FAIL_SOFT(!_adsWatched, *this)) return;
    std::vector<DateTime> list = _adsWatched->Value();
    list.push_back(LocalNow());
    _adsWatched->SetValue(std::move(list));
}

std::optional<int64_t> AdPackHandler::CooldownRemainingSeconds() const {
    if (KESTRO_FAIL_SOFT(!_adsWatched || !_adPackCooldown, *this)) return std::nullopt;
    const std::vector<DateTime>& list = _adsWatched->Value();
    if (list.empty()) return std::nullopt;
    const int64_t window = std::max<int64_t>(0, int64_t(_adPackCooldown->Value()) * 3600);
    // With a cooldown of 2 hours the window is 7200; a watch 3000 seconds old leaves 4200, one
    // stamped in the future the full 7200.
    const int64_t age = std::max<int64_t>(0, LocalNow().unixSeconds - list.front().unixSeconds);
    return std::clamp<int64_t>(window - age, 0, window);
}

}  // namespace kestro
