/*
 * Fills the opponent's seat under a fetched profile: it opens the search screen, asks the loader
 * for a player and, in the callback, either adds that player to the score list and shows the
 * versus screen, or raises the no-internet message whose answer leads home. The loaded profile is
 * kept here until the next search unloads it.
 */
#include "match/GameModeOnline.h"

#include "foundation/GameContext.h"
#include "foundation/UISystem.h"

namespace kestro {

void GameModeOnline::SetBot(std::function<void()> done) {
    _searchPlayersState->Activate();
    if (_loadedPlayerData) {
        _loadedPlayerData->Unload();
        _loadedPlayerData.reset();
    }
    // With the popup switch off this is true on every search; with it on, only when
    // hideInternetPopup was set beforehand.
    const bool loadLocal = _onlineInternetPopup->Value() ? hideInternetPopup : true;
    const uint64_t generation = setupGeneration_;
    _playersLoader->GetPlayer(loadLocal, [this, generation,
                                          done = std::move(done)](std::shared_ptr<LoadedPlayerData> player) {
        hideInternetPopup = false;
        // A newer set-up, or a player who left the search screen, no longer waits for this opponent.
        const bool stillSearching = generation == setupGeneration_ && _searchPlayersState->_system &&
                                    _searchPlayersState->_system->CurrentState() == _searchPlayersState.get();
        if (!stillSearching) {
            // Nothing else takes over a late profile, so it is unloaded here.
            if (player) player->Unload();
            return;
        }
        _loadedPlayerData = std::move(player);
        if (_loadedPlayerData) {
            PlayerScores.emplace_back(_loadedPlayerData->loadedPlayerInfo.name, _loadedPlayerData->photo);
            _vsState->Activate();
        } else {
            Context().dispatcher.RunOnMain([this] {
                _noInternetEvent->Invoke(kNoInternetKey, [this] {
                    Context().loop.NextFrame([this] { _homeState->Activate(); }, &Life());
                });
            });
        }
        done();
    });
}

void GameModeOnline::Rematch() {
    GameModeBot::Rematch();
    _vsState->Activate();
}

}  // namespace kestro
