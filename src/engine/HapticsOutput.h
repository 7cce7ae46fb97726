#pragma once
// The device's haptic feedback. The desktop has none: its output only records what was asked, which
// is also what tests read.
#include <string>
#include <vector>

namespace kestro::engine {

enum class HapticPreset {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

class HapticsOutput {
  public:
    virtual ~HapticsOutput() = default;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayContinuous(float intensity, float sharpness, float duration) = 0;
};

class RecordingHapticsOutput final : public HapticsOutput {
  public:
    struct Played {
        bool continuous;
        HapticPreset preset;
        float intensity, sharpness, duration;
    };
    void PlayPreset(HapticPreset preset) override { played.push_back({false, preset, 0, 0, 0}); }
    void PlayContinuous(float intensity, float sharpness, float duration) override {
        played.push_back({true, HapticPreset::None, intensity, sharpness, duration});
    }
    std::vector<Played> played;
};

}  // namespace kestro::engine
