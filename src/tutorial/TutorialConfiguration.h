#pragma once
// The tutorial's remote tuning, and the remote switches of the first-match tutorial. Unlike the
// generic configurable variables, an empty remote text keeps the current value, and a text that cannot
// be used keeps it too and is logged on the remote-config channel.
//
//   auto& config = registry.Create<TutorialConfiguration_Configurable>("TutorialConfiguration");
//   config.key = "tutorial_configuration"; config._defaultValue = {2.0f, true, false};
//   config.Value().handAppearDelay;   // seconds, always within 0 to 10
#include <string>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

struct TutorialConfiguration {
    float handAppearDelay = 2.0f;  // seconds before the hint hand shows
    bool showBonusStepHighlight = false;
    bool flashierBoardHighlight = false;

    static constexpr float kMaxHandAppearDelay = 10.0f;
};

// Reads a remote configuration text: false (with why) when it is not a JSON object of those members.
// A hand delay that is negative, not a number or above the maximum is clamped into range and `clamped`
// says why, so the caller can log it.
bool ParseTutorialConfiguration(const std::string& text, TutorialConfiguration& out, std::string& why,
                                std::string& clamped);

class TutorialConfiguration_Configurable : public Asset, public IConfigurable {
  public:
    std::string key;
    TutorialConfiguration _defaultValue;
    Required<BoolEvent> _onFetch{"_onFetch"};
    ListenerList<> onChanged;

    const TutorialConfiguration& Value() const { return value_; }
    void SetValue(const TutorialConfiguration& value);

    void OnEnable() override;
    void OnDisable() override;
    // Reads the remote text (the argument of the fetch event is not used).
    void Sync() override;

    BoolEvent* OnFetch() const override { return _onFetch; }
    void SetOnFetch(BoolEvent* event) override { _onFetch = event; }
    const std::string& ConfigName() const override { return key; }
    void SetDefaultValue() override { value_ = _defaultValue; }
    void LoadOverride(const std::string& text) override { Apply(text); }
    const std::string& AssetName() const override { return name; }

  private:
    void Apply(const std::string& text);
    TutorialConfiguration value_;
    Subscription fetchSub_;
};

// The skip switch: "true" or "false"; any other text keeps the current value and is logged.
class TutorialSwitch_Configurable : public Configurable<BoolVariable> {
  public:
    void Sync() override;
    void LoadOverride(const std::string& text) override { ApplyRemote(text); }

  protected:
    void ApplyRemote(const std::string& text) override;
};

// Where a skip leads: "opponent", "bot" or "home"; any other text keeps the current value and is
// logged (the step machine still sends every text it does not know home).
class TutorialDestination_Configurable : public Configurable<StringVariable> {
  public:
    void Sync() override;
    void LoadOverride(const std::string& text) override { ApplyRemote(text); }
    static bool IsKnown(const std::string& text);

  protected:
    void ApplyRemote(const std::string& text) override;
};

}  // namespace kestro
