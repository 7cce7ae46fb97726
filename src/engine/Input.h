#pragma once
// Keyboard state for one frame, read by game code (for example components that raise an event when a
// key goes down). Keys pressed or released between two frames become "down / up this frame" in the
// next frame's input phase (the scene calls BeginFrame there), so a press is never lost.
//
//   if (scene.Input().GetKeyDown(Key::Escape)) ...
//
// Printable keys use their lower-case ASCII code (Key('a'), Key('1')); the rest are named below.
#include <cstdint>
#include <unordered_set>

namespace kestro::engine {

enum class Key : int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Left = 0x1000,
    Right,
    Up,
    Down,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

class InputState {
  public:
    // Start of a frame: what was pressed since the last one becomes this frame's; held keys stay held.
    void BeginFrame() {
        down_.swap(pendingDown_);
        up_.swap(pendingUp_);
        pendingDown_.clear();
        pendingUp_.clear();
    }
    void PressKey(Key k) {
        if (held_.insert(int32_t(k)).second) pendingDown_.insert(int32_t(k));
    }
    void ReleaseKey(Key k) {
        if (held_.erase(int32_t(k))) pendingUp_.insert(int32_t(k));
    }
    bool GetKeyDown(Key k) const { return down_.count(int32_t(k)) != 0; }
    bool GetKeyUp(Key k) const { return up_.count(int32_t(k)) != 0; }
    bool GetKey(Key k) const { return held_.count(int32_t(k)) != 0; }

  private:
    std::unordered_set<int32_t> held_, down_, up_, pendingDown_, pendingUp_;
};

}  // namespace kestro::engine
