#pragma once
// Plays the game as a person would, from a script, for end-to-end tests:
//   kestro --headless --script play.txt
//
// Script format: one step per line; blank lines and lines starting with '#' are ignored. A target is
// either "quoted visible text" (the first visible text node whose text equals it) or a node path
// (names joined by '/', matched against the end of full paths on whole names, e.g. Home/Play) of a node
// with something visible in it or that takes taps (a hit area drawn transparent, as over a die).
//
//   tap <target>                    tap the centre of the target (the tap hits whatever is on top there)
//   drag <target> <dx> <dy> [s]     press on the target, move by (dx, dy) screen pixels over s seconds
//                                   (default 0.3), release
//   back                            press the back key
//   wait <n>s | wait <n>f | wait <n>   wait n seconds (suffix s or none) or n frames (suffix f)
//   waitfor <target> [s]            wait until the target is visible (default timeout 5 s), else fail
//   waitfor-usable <target> [s]     the same, until a control in the target would take a tap (interactable,
//                                   its canvas groups letting input through, input not blocked)
//   expect <target>                 fail unless the target is visible now
//   expect-not <target>             fail if the target is visible now
//   dump [file]                     write the visible tree and the hit areas as JSON (to the output
//                                   stream when no file)
//   screenshot <file>               write a PNG through the backend (fails headless)
//   type "<text>"                   type text into the focused input field
//   quit                            end the script successfully now
//
// Failures stop the script with exit code 1 and a message naming the line, the step and what was
// visible instead; a script that runs out of steps ends with exit code 0. A script that cannot be used
// at all (not a regular file, unreadable, no steps) gives exit code 2, as a bad command line does. Waits
// are at most a day (kMaxWaitSeconds, or kMaxWaitFrames whole frames); a longer one is a syntax error.
// A tap or drag on a target that cannot be found waits for it like waitfor before failing.
//
// The driver runs in the loop's input phase; under the headless backend call RunToEnd, under a window
// keep running frames until Finished().
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace kestro::engine {

class ScriptDriver {
  public:
    using ScreenshotFn = std::function<bool(const std::string& path)>;
    ScriptDriver(Scene& scene, FrameLoop& loop, ScreenshotFn screenshot = {}, std::ostream* out = nullptr);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Parses the whole script first; a syntax error fails at once (false, message in Message()).
    bool Load(std::string_view script);
    bool LoadFile(const std::string& path);
    // Registers with the loop; steps run from the next frame's input phase.
    void Start();
    // Headless: Start() if needed, then steps the loop until the script ends or `maxFrames` pass
    // (a time-out fails the script). Returns the exit code.
    int RunToEnd(int maxFrames = 600000);

    bool Finished() const { return finished_; }
    // The script's steps, and how many of them have run to their end (fewer when one failed or quit
    // ended the script early).
    size_t StepCount() const;
    size_t StepsRun() const { return stepsRun_; }
    int ExitCode() const { return exitCode_; }
    // The failure message (empty on success).
    const std::string& Message() const { return message_; }

    // The visible tree as JSON: [{"path", "rect":[x,y,w,h] (screen pixels, y down), "text"?,
    // "interactable"?, "button"?, "visible":false? (a transparent hit area), "state"? (what the node's
    // IDumpDetails components add)}...] in drawing order.
    static std::string DumpVisible(Scene& scene);
    // Visible texts, in drawing order.
    static std::vector<std::string> VisibleTexts(Scene& scene);
    // Finds a visible node by target syntax ("quoted text" or path); null when none.
    static Node* FindTarget(Scene& scene, const std::string& target);

    // Exit code of a script file that cannot be used (see above).
    static constexpr int kUnusableScript = 2;
    static constexpr double kMaxWaitSeconds = 86400;
    static constexpr double kMaxWaitFrames = 86400.0 * 60;
    static constexpr double kMaxDragPixels = 100000;

    // Default time-out of waitfor and of taps waiting for their target (seconds of game time).
    float defaultTimeout = 5.0f;

  private:
    struct Step;
    void Tick();
    bool RunStep(Step& step);  // true: step done, go to the next one
    void Fail(const Step& step, const std::string& why);
    Scene& scene_;
    FrameLoop& loop_;
    ScreenshotFn screenshot_;
    std::ostream* out_;
    std::vector<Step> steps_;
    size_t index_ = 0;
    size_t stepsRun_ = 0;
    bool started_ = false, finished_ = false;
    int exitCode_ = 0;
    std::string message_;
    TimerHandle hook_{};
    // Progress of the current step.
    double stepStartTime_ = -1;
    int64_t stepStartFrame_ = -1;
    int dragPhase_ = 0;
    Vec2 dragFrom_, dragTo_;
};

}  // namespace kestro::engine
