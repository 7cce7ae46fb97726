#pragma once
// The special win rewards (a wheel spin, a scratch card) per game mode, on a won-games schedule, read
// from remote config under the variable's own key:
//
//   {"solo": {"wheel_reward": {"add_to_rewards": true, "start_level": 3, "level_interval": 5},
//             "scratch_reward": {"add_to_rewards": false, "start_level": 10, "level_interval": 0}}}
//
// Reading accepts each member in snake_case or camelCase ("wheel_reward" or "wheelReward"); an object
// that has both uses the snake_case one and logs a warning. Everything written is snake_case. An empty
// remote text keeps the current value, and so does a text that cannot be read (logged).
#include <map>
#include <string>
#include <vector>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

struct RewardData {
    // True: given beside the mode's default rewards; false: instead of them.
    bool addToRewards = false;
    int startLevel = 0;
    // 0: once, at startLevel wins; -1: every win from startLevel on; n: every |n| wins from startLevel.
    int levelInterval = 0;

    bool IsDue(int wonGames) const;
    bool operator==(const RewardData&) const = default;
};

struct SpecialRewardsGamemodeData {
    RewardData wheelReward;
    RewardData scratchReward;
    bool operator==(const SpecialRewardsGamemodeData&) const = default;
};

// Game-mode name to its schedules.
using SpecialRewardsData = std::map<std::string, SpecialRewardsGamemodeData>;

// More modes than this is a configuration mistake.
inline constexpr size_t kMaxSpecialRewardModes = 64;

struct CustomSerializer_SpecialRewards {
    static std::string Serialize(const SpecialRewardsData& value);
    // Throws SerializationError on a text that is not such an object.
    static SpecialRewardsData Deserialize(std::string_view text);
    // The same; each member given in both spellings adds a line to `warnings`.
    static SpecialRewardsData Read(std::string_view text, std::vector<std::string>& warnings);
};

class SpecialRewardsData_Configurable
    : public Configurable<
          ReactiveVariable_CustomSerialized<SpecialRewardsData, CustomSerializer_SpecialRewards>> {
  public:
    void Sync() override;
    void LoadOverride(const std::string& text) override;

    // The schedules of a mode; null when the mode has none.
    const SpecialRewardsGamemodeData* Find(const std::string& gamemodeName) const;

  protected:
    void ApplyRemote(const std::string& text) override { LoadOverride(text); }
};

}  // namespace kestro
