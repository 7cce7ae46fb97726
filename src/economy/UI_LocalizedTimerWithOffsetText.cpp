#include "economy/UI_LocalizedTimerWithOffsetText.h"

#include "economy/UI_CountdownText.h"
#include "foundation/Localization.h"
#include "foundation/TimerWithOffsetVariable.h"

namespace kestro {

TimeSpan UI_LocalizedTimerWithOffsetText::GetRemainingTime() {
    return _timer->GetRemainingTime();
}

void UI_LocalizedTimerWithOffsetText::SetLocalization() {
    SetText(UI_CountdownText::LocalizedSpan(*_localizationSystem, _timeSize, GetRemainingTime()));
}

void UI_LocalizedTimerWithOffsetText::OnEnable() {
    const bool applied = _isApplied;
    UI_LocalizedTextBase::OnEnable();
    // Enabled again in the same language, the base keeps its text; the time left has moved on since.
    if (applied && _localizationSystem->Initialized()) Apply();
    tickSub_ = _timer->SubscribeOnUpdate([this] {
        if (_isApplied) Apply();
    });
}

void UI_LocalizedTimerWithOffsetText::OnDisable() {
    tickSub_.Reset();
    UI_LocalizedTextBase::OnDisable();
}

}  // namespace kestro
