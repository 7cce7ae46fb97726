#pragma once
// While its screen is open, replays the authored tweens that carry one id, waiting for all of them to
// finish and then `_repeatDelay` seconds before each replay.
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class UI_RepeatTweenByID : public UIBehaviour_Component {
  public:
    std::string _animationID = "repeat";
    float _repeatDelay = 1;
    bool _loopActive = false;
    std::vector<engine::TweenPtr> _tweens;

    void Activated() override;
    void Deactivated() override;
    void OnDestroy() override;

  private:
    void RunRound(uint64_t generation);
    void WaitForRound(uint64_t generation);
    // Bumped on every activation and deactivation: a round of an older one stops.
    uint64_t generation_ = 0;
    engine::FrameLoop* loop_ = nullptr;
};

}  // namespace kestro
