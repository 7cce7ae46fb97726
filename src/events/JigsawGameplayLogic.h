#pragma once
// What a match asks of the jigsaw-puzzle event. Every match of a jigsaw mode reports Lose as its
// result (EndGameHandler); the event judges a won piece itself, from the local player's total.
#include "foundation/Asset.h"

namespace kestro {

class JigsawGameplayLogic : public Asset {
  public:
    // True when the local player's total reaches the current piece's target; then it also opens the
    // event's screen to return to after a win.
    virtual bool CheckWin() = 0;
    // Opens the event's screen to return to when a jigsaw match is quit or left by next match.
    virtual void ReturnToStateAfterQuit() = 0;
};

}  // namespace kestro
