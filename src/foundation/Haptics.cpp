/*
 * Routes authored haptic patterns to the platform output. HapticData picks the preset or
 * continuous call, and HapticSystem drops it when there is no output or the player's setting is
 * off.
 */
#include "foundation/Haptics.h"

#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"

namespace kestro {

void HapticSystem::Initialize() {
    QuellorySystem::Initialize();
    // A missing output is no start-up failure: the status is still Ok, and CanPlay turns each
    // request away.
    if (!_output)
        Context().logging.Channel("Haptic").Log("HapticSystem has no output: haptics are off",
                                                LogSeverity::Warning);
    MarkInitialized(SystemInitializationStatus::Ok);
}

bool HapticSystem::CanPlay() const {
    return _output && Enabled();
}

void HapticSystem::PlayPreset(engine::HapticPreset preset) {
    // "None" is an authored "no feedback".
    if (!CanPlay() || preset == engine::HapticPreset::None) return;
    _output->PlayPreset(preset);
}

void HapticSystem::PlayContinuous(float intensity, float sharpness, float duration) {
    // A zero or negative duration plays nothing; intensity and sharpness are passed on unclamped.
    if (!CanPlay() || duration <= 0) return;
    _output->PlayContinuous(intensity, sharpness, duration);
}

void HapticData::Play() {
    if (KESTRO_FAIL_SOFT(!_hapticSystem, *this)) return;
    if (_hapticDataType == HapticDataType::Simple)
        _hapticSystem->PlayPreset(_presetType);
    else
        _hapticSystem->PlayContinuous(_intensity, _sharpness, _duration);
}

}  // namespace kestro
