/*
 * Handles the end of a match: it checks that the match screen is open, logs the totals, then waits
 * before raising the results event or activating the home state. Subscribing happens in OnEnable,
 * which also fetches the frame loop the delay needs.
 */
#include "match/ui/UI_MatchCompletedRouter.h"

#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "foundation/UIBehaviour.h"
#include "foundation/UIStateBase.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

void UI_MatchCompletedRouter::OnEnable() {
    loop_ = &GetScene()->Loop();
    if (_onMatchCompleted) sub_ = _onMatchCompleted->Subscribe([this] { OnMatchCompleted(); });
}

void UI_MatchCompletedRouter::OnDisable() {
    sub_.Reset();
}

std::string UI_MatchCompletedRouter::TotalsLine() const {
    const GameModeBase* mode = _gameplayHandler->gameMode();
    std::string line = "Match completed (" + (mode ? mode->gamemodeName : std::string("no mode")) + "):";
    // Index i names the same player in PlayerScores and in the handler's totals. Without a mode
    // the line ends after "(no mode):".
    if (mode)
        for (size_t i = 0; i < mode->PlayerScores.size(); ++i)
            line += (i ? ", " : " ") + mode->PlayerScores[i].playerName + " " +
                    std::to_string(_gameplayHandler->GetTotalScoreForPlayer(int(i)));
    return line;
}

void UI_MatchCompletedRouter::OnMatchCompleted() {
    if (_matchScreen && !_matchScreen->IsOpen()) return;
    if (_gameplayHandler->IsRegistered()) {
        // The text is built now and captured by value, so it keeps the totals as they stood at
        // completion whenever the logger asks for it.
        std::string line = TotalsLine();
        _gameplayHandler->Context().logging.Kestro().Log([line] { return line; }, LogSeverity::Notice);
    }
    loop_->CallAfter(
        _delay,
        [this] {
            if (_onShowResults)
                _onShowResults->Invoke();
            else
                _homeState->Activate();
        },
        &Life());
}

}  // namespace kestro
