/*
 * Marking the calendar finished replaces the whole record and serializes it at once instead of
 * leaving it unsaved.
 */
#include "events/RetentionCalendarSystem.h"

#include "engine/JsonRecord.h"

namespace kestro {

KESTRO_JSON_RECORD(RetentionCalendarData, completed)

void RetentionCalendarSystem::Initialize() {
    QuellorySystem::Initialize();
    MarkInitialized();
}

void RetentionCalendarSystem::Complete() {
    _data->SetValue(RetentionCalendarData{true});
    _data->ForceSerialize();
}

}  // namespace kestro
