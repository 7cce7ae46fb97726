#pragma once
// How a tournament starts its match: through the same start request as every other mode. Continuing
// a saved tournament match comes with the match save.
#include "foundation/Asset.h"
#include "match/MatchEvents.h"

namespace kestro {

class KestroTournamentLogic : public Asset {
  public:
    Required<GameModeBase> _tournamentGamemode{"_tournamentGamemode"};
    Required<GameModeBaseEvent> _onGameModeStartGame{"_onGameModeStartGame"};

    virtual void StartGame() {
        if (_onGameModeStartGame && _tournamentGamemode) _onGameModeStartGame->Invoke(_tournamentGamemode);
    }
};

}  // namespace kestro
