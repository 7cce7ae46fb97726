#pragma once
// A match against the computer opponent presented as one against another person: while the search
// screen shows, an opponent profile (name and photo) is fetched, and the versus intro presents it. When no
// profile can be had and the no-internet switch is on, the player is told and sent back home.
//
//   mode.hideInternetPopup = true;     // the tutorial, right before it starts this mode: built-in fallback
//   startGame.Invoke(&mode);           // search screen, then the versus intro with the fetched opponent
#include <memory>

#include "foundation/Events.h"
#include "foundation/UIStateBase.h"
#include "match/GameModeBot.h"
#include "match/PlayersLoader.h"

namespace kestro {

class GameModeOnline : public GameModeBot {
  public:
    Required<StringActionEvent> _noInternetEvent{"_noInternetEvent"};
    Required<UIStateBase> _homeState{"_homeState"};
    Required<UIStateBase> _searchPlayersState{"_searchPlayersState"};
    Required<UIStateBase> _vsState{"_vsState"};
    // Off: a fetch always ends with some profile (store or built-in) and never shows the popup.
    Required<BoolVariable> _onlineInternetPopup{"_onlineInternetPopup"};
    Required<PlayersLoader> _playersLoader{"_playersLoader"};
    // Set by the tutorial before it starts this mode; cleared after every fetch.
    bool hideInternetPopup = false;
    std::shared_ptr<LoadedPlayerData> _loadedPlayerData;

    static constexpr const char* kNoInternetKey = "no_internet_opponent";

    void SetBot(std::function<void()> done) override;
    void Rematch() override;
};

}  // namespace kestro
