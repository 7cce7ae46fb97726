#pragma once
// The starter-pack offer after a match: whether its popup is due for the current number of games.
//
//   if (starterPack.ShowStarterPackPopup()) onOpenStarterPackPopup.Invoke([&] { done.TrySetResult(); });
//
// Frequency: 0 shows once, exactly at the minimum; -1 after every match from the minimum on; n shows
// at the minimum and every n games after it.
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Variables.h"

namespace kestro {

class GamesPlayedHandler;

class StarterPackHandlerBase : public Asset {
  public:
    // The offer is switched on (remote); none: off.
    Optional<BoolVariable> _isActive{"_isActive"};
    Required<GamesPlayedHandler> _gamesPlayedHandler{"_gamesPlayedHandler"};
    Required<IntVariable> _minimumGamesPlayed{"_minimumGamesPlayed"};
    Required<IntVariable> _frequency{"_frequency"};

    virtual bool IsActive() const { return _isActive && _isActive->Value(); }
    bool ShowStarterPackPopup() const;
    // The schedule alone, for a number of games played.
    static bool IsDue(int gamesPlayed, int minimum, int frequency);
};

class StarterPackHandler : public StarterPackHandlerBase {};
class StarterPack2Handler : public StarterPackHandlerBase {};

// Stands in for a starter-pack popup that the game does not have yet: answers each open request on the
// next frame as if the popup had closed, so that a caller awaiting the close never waits forever.
class StarterPackPopupPlaceholder : public Asset {
  public:
    Required<ActionEvent> _onOpenPopup{"_onOpenPopup"};
    void OnEnable() override;
    void OnDisable() override { sub_.Reset(); }

  private:
    Subscription sub_;
};

}  // namespace kestro
