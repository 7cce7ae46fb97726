#pragma once
// The framework's record-valued configurable variables: each reads its remote text as one JSON record
// and refuses a record whose numbers make no sense (a bad remote text keeps the default).
//
//   auto& interval = registry.Create<AutoReportIntervalVariable_Configurable>("AutoReportInterval");
//   interval.key = "auto_report_interval"; interval._defaultValue = {60};
//   interval._onFetch = &onFetch;   // interval.Value().interval: seconds between two reports
#include <string>
#include <vector>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

// Progress levels: the points at which each level after the first begins, ascending.
struct LevelsData {
    std::vector<int> levels;
};
// One local notification the game schedules: its texts, the seconds until it fires and the text handed
// back when the app is opened from it.
struct LocalNotifData {
    std::string id;
    std::string title;
    std::string message;
    int delay = 0;
    std::string data;
};
struct LocalNotifsData {
    std::vector<LocalNotifData> notifications;
};
// The first-session flow: whether it runs, and its steps in order.
struct OnboardingData {
    bool enabled = false;
    std::vector<std::string> steps;
};
// An amount of one item (an item's name, Items).
struct RewardConfigData {
    std::string item;
    int amount = 0;
};
struct MultipleRewardsData {
    std::vector<RewardConfigData> rewards;
};
// Seconds between two automatic reports of a value.
struct AutoReportIntervalData {
    int interval = 0;
};

void to_json(engine::OrderedJson& j, const LevelsData& d);
void from_json(const engine::OrderedJson& j, LevelsData& d);
void to_json(engine::OrderedJson& j, const LocalNotifData& d);
void from_json(const engine::OrderedJson& j, LocalNotifData& d);
void to_json(engine::OrderedJson& j, const LocalNotifsData& d);
void from_json(const engine::OrderedJson& j, LocalNotifsData& d);
void to_json(engine::OrderedJson& j, const OnboardingData& d);
void from_json(const engine::OrderedJson& j, OnboardingData& d);
void to_json(engine::OrderedJson& j, const RewardConfigData& d);
void from_json(const engine::OrderedJson& j, RewardConfigData& d);
void to_json(engine::OrderedJson& j, const MultipleRewardsData& d);
void from_json(const engine::OrderedJson& j, MultipleRewardsData& d);
void to_json(engine::OrderedJson& j, const AutoReportIntervalData& d);
void from_json(const engine::OrderedJson& j, AutoReportIntervalData& d);

// Levels must begin in strictly ascending order, none below 0.
class LevelsJSONVariable_Configurable : public RecordVariable_Configurable<LevelsData> {
  protected:
    bool Check(const LevelsData& value, std::string& why) const override;
};
// Every notification needs an id, unique, and a delay of 0 or more.
class LocalNotifsVariable_Configurable : public RecordVariable_Configurable<LocalNotifsData> {
  protected:
    bool Check(const LocalNotifsData& value, std::string& why) const override;
};
class OnboardingVariable_Configurable : public RecordVariable_Configurable<OnboardingData> {};
// A reward names its item and grants 0 or more of it.
class RewardVariable_Configurable : public RecordVariable_Configurable<RewardConfigData> {
  protected:
    bool Check(const RewardConfigData& value, std::string& why) const override;
};
class MultipleRewardsVariable_Configurable : public RecordVariable_Configurable<MultipleRewardsData> {
  protected:
    bool Check(const MultipleRewardsData& value, std::string& why) const override;
};
// An interval of 0 or less would report every frame.
class AutoReportIntervalVariable_Configurable : public RecordVariable_Configurable<AutoReportIntervalData> {
  protected:
    bool Check(const AutoReportIntervalData& value, std::string& why) const override;
};

}  // namespace kestro
