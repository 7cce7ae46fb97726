#pragma once
// The variable assets the match publishes for its screen: what may happen now (a roll, a commit) and
// which board layout is shown (one player, or two). The match writes them; the screen's buttons and
// layouts follow them. Listeners run at once, so the screen follows within the same step: a button as
// the turn hands over, a layout before the set-up's events reach the boards inside it.
#include "foundation/Variables.h"

namespace kestro {

// What the match allows now: a roll, a commit.
using AllowedVariable = ReactiveVariable<bool>;

// None: no mode has set up yet (the screen leaves both layouts as built).
enum class MatchLayout { None = 0, Solo = 1, Opponent = 2 };

class MatchLayoutVariable : public ReactiveVariable<MatchLayout> {};

}  // namespace kestro
