#pragma once
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

namespace kestro {

// A looping loading indicator: the brightness travels from circle to circle, once round per `duration`.
// The sequence is built on the first frame, paused; Play and Pause drive it.
class CirclesLoadingAnimation : public engine::Component {
  public:
    float duration = 1.0f;
    std::vector<engine::Image*> circles;
    engine::SequencePtr _sequence;

    void Start() override;
    void OnDestroy() override;
    void Play();
    void Pause();
    // A circle's alpha at value v of its tween: v - 1 while above 1, then v.
    static float AlphaFor(float v) { return v > 1 ? v - 1 : v; }

  private:
    void Build();
    bool playRequested_ = false;
};

}  // namespace kestro
