#pragma once
// A burst of sprites that leave one point and fly to another (rewards flying into their counter).
//
//   auto& burst = scene.CreateCanvas("FlyIn", 50).AddChild("Burst").AddComponent<Particles>();
//   burst.sprite = coinIcon;
//   auto sub = burst.onArrival.Add([&](int live) { counter.Show(live); });
//   burst.Play(fromWorld, toWorld);   // emits settings.count, one every settings.emitInterval seconds
//   burst.Stop();                     // no more emission, live particles gone, no more arrivals
//
// Timing runs on the frame loop's game time: particle i leaves at emitInterval * i after Play and lands
// exactly flightTime later; only the curve each one takes comes from the seeded generator, so where and
// in which order they land is the same on every run. The particles are child nodes with an Image, drawn
// by the backend like any other image; the per-frame work is bound to the component's lifetime.
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Random.h"
#include "engine/Subscription.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

class Particles : public Component {
  public:
    struct Settings {
        int count = 30;
        double emitInterval = 0.02;  // seconds between two emissions
        double flightTime = 0.6;     // seconds from emission to arrival
        float spread = 220;          // how far the curve may swing out, canvas units
        float size = 56;             // side of a particle, canvas units
        uint32_t seed = 1;
    };
    Settings settings;
    std::shared_ptr<Sprite> sprite;  // null: plain squares of `color`
    Color color = Color::White();

    // Each arrival, with the count still to land after it (emitted or not; 0 with the last one).
    ListenerList<int> onArrival;

    // Starts a burst from `from` to `to` (world positions). A burst still running is stopped first.
    void Play(Vec2 from, Vec2 to);
    // Ends emission and clears every live particle; nothing arrives afterwards.
    void Stop();

    bool IsPlaying() const { return playing_; }
    // Emitted and still in flight.
    int LiveCount() const { return live_; }
    int ArrivedCount() const { return arrived_; }
    int TotalCount() const { return int(flights_.size()); }

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    bool WantsUpdate() const override { return false; }

  private:
    struct Flight {
        Vec2 control;  // the curve's middle point
        double start = 0;
        bool arrived = false;
    };
    void Step();
    Node& ParticleNode(size_t i);
    void Place(Node& n, Vec2 world);

    std::vector<Flight> flights_;
    std::vector<Node*> pool_;
    Vec2 from_{}, to_{};
    double startTime_ = 0;
    int live_ = 0, arrived_ = 0;
    bool playing_ = false;
    TimerHandle tick_;
    Lifetime playLife_;
};

}  // namespace kestro::engine
