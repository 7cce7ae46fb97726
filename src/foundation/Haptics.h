#pragma once
// Haptic feedback assets. A HapticData plays a preset or a continuous pattern through the haptic
// system, which plays only while the player's haptics setting is on.
//
//   auto& tap = registry.Create<HapticData>("Haptic_Select");
//   tap._hapticSystem = &haptics;
//   tap._presetType = HapticData::PresetType::Selection;
//   tap.Play();
#include "engine/HapticsOutput.h"
#include "foundation/Systems.h"
#include "foundation/Variables.h"

namespace kestro {

class HapticSystem : public QuellorySystem {
  public:
    Required<engine::HapticsOutput> _output{"_output"};
    // The player's haptics setting; unset counts as on.
    Required<BoolVariable> _hapticsEnabled{"_hapticsEnabled"};

    void Initialize() override;
    bool Enabled() const { return !_hapticsEnabled || _hapticsEnabled->Value(); }
    void PlayPreset(engine::HapticPreset preset);
    void PlayContinuous(float intensity, float sharpness, float duration);

  private:
    bool CanPlay() const;
};

class HapticData : public Asset {
  public:
    enum class HapticDataType { Simple = 0, ContinuousPattern = 1 };
    using PresetType = engine::HapticPreset;

    Required<HapticSystem> _hapticSystem{"_hapticSystem"};
    HapticDataType _hapticDataType = HapticDataType::Simple;
    PresetType _presetType = PresetType::None;
    float _intensity = 1;
    float _sharpness = 1;
    float _duration = 0.1f;

    void Play();
};

}  // namespace kestro
