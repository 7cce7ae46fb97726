#pragma once
// Start-up figures for the player's first seconds: how long after the process started the home screen
// takes a tap (the moment from which a tap is taken: one made then is read at the next frame's input),
// and the memory the run holds. Printed by `kestro --startup-report`; the scripts
// that time the start read them.
//
//   StartupReport report(scene, std::cout);
//   report.Watch(loop);      // checks, as each frame is done, whether a tap on home would be taken
//   ...run...
//   report.PrintMemory();
#include <optional>
#include <ostream>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/Lifetime.h"
#include "engine/scene/Scene.h"

namespace kestro::app {

class StartupReport {
  public:
    // The home screen's button whose tap counts: its first mode button, the first to pop in.
    static constexpr const char* kHomeTarget = "ModeBot";

    StartupReport(engine::Scene& scene, std::ostream& out, std::string target = kHomeTarget);
    // Checks at the end of each frame, once the backends have drawn it and its destructions are done,
    // and prints the time once a tap would be taken.
    void Watch(engine::FrameLoop& loop);
    // Seconds from process start to the end of the first frame after which a tap is taken; empty until
    // then.
    std::optional<double> HomeAcceptedAfter() const { return acceptedAfter_; }
    // Prints the run's peak and current resident memory.
    void PrintMemory();
    // At the end of the run: says so when home never took a tap.
    void PrintUnreached();

    // Whether a tap at the centre of `node` now would click its button: the node is shown, the raycast
    // there reaches it (nothing covers it), it and every group above take input, and input is on.
    static bool TapWouldClick(engine::Scene& scene, const engine::Node& node);

  private:
    void Check();
    engine::Scene& scene_;
    std::ostream& out_;
    std::string target_;
    engine::FrameLoop* loop_ = nullptr;
    engine::TimerHandle check_;
    std::optional<double> acceptedAfter_;
    engine::Lifetime lifetime_;
};

}  // namespace kestro::app
