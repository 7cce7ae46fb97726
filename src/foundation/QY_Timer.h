#pragma once
// A stopwatch of game time (the length of a match, the time since the last ad).
//
//   QY_Timer timer(loop);
//   timer.Start();             // TimePassed counts each frame's game-time delta from 0
//   timer.Pause(); timer.Unpause();
//   float seconds = timer.TimePassed;
#include "engine/FrameLoop.h"

namespace kestro {

class QY_Timer {
  public:
    explicit QY_Timer(engine::FrameLoop& loop) : loop_(loop) {}
    ~QY_Timer() { Stop(); }
    QY_Timer(const QY_Timer&) = delete;
    QY_Timer& operator=(const QY_Timer&) = delete;

    bool Started = false;
    float StartedAt = 0;  // real seconds since app start
    float TimePassed = 0;

    // Restarts from 0, also when already running.
    void Start();
    void Stop();
    void Pause() { _paused = true; }
    void Unpause() { _paused = false; }
    void Reset() { TimePassed = 0; }
    // Sets the time passed to `seconds`.
    void AddTime(float seconds) { TimePassed = seconds; }
    bool Paused() const { return _paused; }

  private:
    engine::FrameLoop& loop_;
    engine::TimerHandle routine_;
    bool _paused = false;
};

}  // namespace kestro
