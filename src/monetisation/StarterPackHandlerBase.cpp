/*
 * Tests a count of played games against a schedule, and answers popup requests by reporting them
 * closed one frame later.
 */
#include "monetisation/StarterPackHandlerBase.h"

#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "shell/GamesPlayedHandler.h"

namespace kestro {

// With minimum 5 and frequency 3 this is true at 5, 8 and 11: at 8 the remainder of 3 by 3 is 0,
// at 7 it is 2.
bool StarterPackHandlerBase::IsDue(int gamesPlayed, int minimum, int frequency) {
    if (gamesPlayed < minimum) return false;
    if (frequency == -1) return true;
    // Settled before the remainder below, which is undefined for a divisor of 0.
    if (frequency == 0) return gamesPlayed == minimum;
    // In 64 bits: the difference of two extreme counts does not overflow.
    return (int64_t(gamesPlayed) - minimum) % frequency == 0;
}

bool StarterPackHandlerBase::ShowStarterPackPopup() const {
    if (!IsActive() || !_gamesPlayedHandler || !_minimumGamesPlayed || !_frequency) return false;
    return IsDue(_gamesPlayedHandler->GetTotalGamesPlayed(), _minimumGamesPlayed->Value(),
                 _frequency->Value());
}

void StarterPackPopupPlaceholder::OnEnable() {
    if (KESTRO_FAIL_SOFT(!_onOpenPopup, *this)) return;
    sub_ = _onOpenPopup->Subscribe([this](const std::function<void()>& onClosed) {
        Context().logging.Kestro().Log("Starter-pack popup requested; it is not in the game yet",
                                       LogSeverity::Warning);
        // Captured by value: the referenced parameter may be gone by the next frame.
        Context().loop.NextFrame([onClosed] { ActionExtensions::Fire(onClosed); });
    });
}

}  // namespace kestro
