/*
 * Sets the bot's skill and the human player's luckiness from the ramp's data for the current game
 * number.
 */
#include "dice/AdaptiveBot.h"

#include "dice/DifficultyRamp.h"
#include "foundation/GameContext.h"

namespace kestro {

// Counts from one: no handler or 0 games played gives 1, and 4 games played gives 5.
int AdaptiveBot::GameNumber() const {
    return (_gamesPlayedHandler ? _gamesPlayedHandler() : 0) + 1;
}

void AdaptiveBot::Initialize() {
    // Without a ramp nothing is drawn and the earlier values stay; only a registered bot logs the
    // error.
    if (!opponentDifficulty) {
        if (IsRegistered())
            Context().logging.Kestro().Log("AdaptiveBot " + name + " has no difficulty ramp; its skill stays",
                                           LogSeverity::Error);
        return;
    }
    const DifficultyRampUpOpponent::GameData& data = opponentDifficulty->GetGameData(GameNumber());
    engine::Random& random = Context().random;
    // These draws share the context's generator, so reordering them changes what a given seed
    // produces.
    drawnPlayerLuckiness = OpponentDifficultyVariable::GetValue(data.userLuckiness, random);
    ApplyPlayerLuckiness();
    wiseness = OpponentDifficultyVariable::GetValue(data.botWisdom, random);
    aggressiveness = OpponentDifficultyVariable::GetValue(data.botAggressiveness, random);
    luckiness = OpponentDifficultyVariable::GetValue(data.botLuckiness, random);
    kestroFreakness = OpponentDifficultyVariable::GetValue(data.botKestroFreakness, random);
}

// Writes the stored draw without drawing again, so a repeated call gives the same luckiness.
void AdaptiveBot::ApplyPlayerLuckiness() {
    if (_playerLuckiness) _playerLuckiness->SetValue(drawnPlayerLuckiness);
}

}  // namespace kestro
