#pragma once
// The retention calendar as far as the game reads it: whether the player's calendar has ended. The
// persisted record's `completed` decides, not the claimed days: a calendar can have every day claimed
// and still run until it is marked completed.
//
//   auto& calendar = registry.Create<RetentionCalendarSystem>("RetentionCalendarSystem");
//   calendar._data = &record;          // persisted under "retention_calendar_data"
//   if (calendar.IsEnded()) ...        // the dice-skin catalogue's question
#include "foundation/Systems.h"
#include "foundation/Variables.h"

namespace kestro {

struct RetentionCalendarData {
    bool completed = false;
    bool operator==(const RetentionCalendarData&) const = default;
};
void to_json(engine::OrderedJson& j, const RetentionCalendarData& d);
// A missing member keeps false; a member of the wrong type fails the read (the stored text is then
// logged and the record starts over as not completed).
void from_json(const engine::OrderedJson& j, RetentionCalendarData& d);

class RetentionCalendarDataVariable : public JsonVariable<RetentionCalendarData> {};

class RetentionCalendarSystem : public QuellorySystem {
  public:
    Required<RetentionCalendarDataVariable> _data{"_data"};

    void Initialize() override;
    bool IsEnded() const { return _data->Value().completed; }
    // Marks the calendar finished and stores the record at once.
    void Complete();
};

}  // namespace kestro
