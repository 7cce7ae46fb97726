#include "app/StartupReport.h"

#include <chrono>
#include <cstdio>

#include "engine/ProcessStats.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Selectable.h"

namespace kestro::app {

namespace {
// A tap does not wait for a button to be fully drawn (it may still be fading or popping in).
engine::Node* FindActive(engine::Node& node, const std::string& name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.name == name) return &node;
    for (auto& child : node.Children())
        if (engine::Node* found = FindActive(*child, name)) return found;
    return nullptr;
}
}  // namespace

StartupReport::StartupReport(engine::Scene& scene, std::ostream& out, std::string target)
    : scene_(scene), out_(out), target_(std::move(target)) {}

bool StartupReport::TapWouldClick(engine::Scene& scene, const engine::Node& node) {
    engine::EventSystem& events = scene.Events();
    if (!node.ActiveInHierarchy() || !events.inputEnabled) return false;
    scene.UpdateLayout();
    engine::Vec2 c = node.rect.WorldCenter();
    engine::RaycastHit hit = events.Raycast({c.x, scene.ScreenSize().y - c.y});
    if (!hit.node || !hit.interactable) return false;
    // The press goes to the nearest control above the hit: it must be this node's button.
    auto* control = hit.node->GetComponentInParent<engine::Selectable>();
    auto* button = dynamic_cast<engine::Button*>(control);
    if (!button || !(&button->GetNode() == &node || node.IsAncestorOf(button->GetNode()))) return false;
    return button->IsActiveAndEnabled() && button->IsInteractable();
}

void StartupReport::Watch(engine::FrameLoop& loop) {
    loop_ = &loop;
    // Registered from within a frame, so that the check comes after the drawing the backends hook in.
    check_ = loop.NextFrame(
        [this] { check_ = loop_->EveryFrame([this] { Check(); }, &lifetime_, engine::FramePhase::Render); },
        &lifetime_);
}

void StartupReport::Check() {
    engine::Node* node = FindActive(scene_.Root(), target_);
    if (!node || !TapWouldClick(scene_, *node)) return;
    loop_->Cancel(check_);
    acceptedAfter_ = engine::SecondsSinceProcessStart().value_or(-1);
    // The wall clock too, so that a caller can time the run from its own clock.
    double unixNow =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char line[200];
    std::snprintf(line, sizeof line,
                  "first tap on home accepted %.3f s after process start (frame %lld, at %.6f s Unix time)\n",
                  *acceptedAfter_, static_cast<long long>(loop_->FrameCount()), unixNow);
    out_ << line << std::flush;
}

void StartupReport::PrintUnreached() {
    if (!acceptedAfter_) out_ << "home took no tap in this run\n" << std::flush;
}

void StartupReport::PrintMemory() {
    engine::ProcessMemory m = engine::ReadProcessMemory();
    char line[160];
    std::snprintf(line, sizeof line,
                  "memory: peak resident %.1f MiB (VmHWM %lld kB), resident %.1f MiB (VmRSS %lld kB)\n",
                  double(m.peakKb) / 1024, static_cast<long long>(m.peakKb), double(m.residentKb) / 1024,
                  static_cast<long long>(m.residentKb));
    out_ << line << std::flush;
}

}  // namespace kestro::app
