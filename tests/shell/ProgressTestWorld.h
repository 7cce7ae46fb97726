#pragma once
// The match world with the player's progress, analytics and currencies on top, as the content wires
// them. Attribution events and rewards-app milestones are recorded from the command bus; analytics
// reach the recording sink. `FinishMatch` ends a match of a mode with given totals without playing it.
#include <string>
#include <vector>

#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "foundation/Analytics.h"
#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/AttributionCommands.h"
#include "foundation/FoundationContent.h"
#include "foundation/MovarinMilestonesHandler.h"
#include "foundation/QY_Timer.h"
#include "foundation/StorageCommands.h"
#include "match/MatchTestWorld.h"
#include "shell/GamesPlayedHandler.h"
#include "shell/PlayerStatsHandler.h"
#include "shell/ProgressContent.h"

namespace kestro::testing {

// Records the names sent to the attribution and rewards-app commands.
class RecordingBridges final : public Subsystem {
  public:
    std::vector<std::string> attribution;
    std::vector<std::string> milestones;
    void AddSupportedCommandGroups() override {
        Commands.push_back(AttributionCommands::Type());
        Commands.push_back(MovarinCommands::Type());
    }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override {
        const auto* text = std::any_cast<std::string>(&parameters);
        if (!text) return {};
        if (&command == &AttributionCommands::TrackEvent) attribution.push_back(*text);
        if (&command == &MovarinCommands::FireMilestone) milestones.push_back(*text);
        return {};
    }
};

// Expected analytics values and parameter-name lists, written short.
using engine::AnalyticsValue;
using Names = std::vector<std::string>;
inline AnalyticsValue I(int64_t v) {
    return v;
}
inline AnalyticsValue S(std::string v) {
    return v;
}

class ProgressTest : public MatchTest {
  protected:
    RecordingBridges* bridges = nullptr;  // owned by the command bus
    GamesPlayedHandler* games = nullptr;
    PlayerStatsHandler* stats = nullptr;
    AnalyticsEventsHandler* events = nullptr;
    IntVariable* level = nullptr;
    KestroResource* coins = nullptr;
    KestroResource* dice = nullptr;

    // The foundation's start-up events and storage group come before the match content.
    void RemoteValues() override {
        CreateFoundationContent(registry, {});
        CreatePlayerName(registry);
    }

    void SetUp() override {
        MatchTest::SetUp();
        // Wired assets subscribe when enabled: the progress and economy content join before that, as in
        // the game, so the match world is enabled again with them.
        registry.DisableAll();
        CreateProgressContent(registry);
        CreateEconomyContent(registry);
        registry.EnableAll();
        registry.Get<StringVariable>(match_assets::PlayerName).SetValue("Ann");
        world->Frames(1);
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        auto recording = std::make_unique<RecordingBridges>();
        bridges = recording.get();
        ctx.facade.AddSystem(std::move(recording));
        games = &registry.Get<GamesPlayedHandler>(progress_assets::GamesPlayedHandler);
        stats = &registry.Get<PlayerStatsHandler>(progress_assets::PlayerStatsHandler);
        events = &registry.Get<AnalyticsEventsHandler>(progress_assets::AnalyticsEventsHandler);
        level = &registry.Get<IntVariable>(progress_assets::CurrentLevel);
        coins = &registry.Get<KestroResource>(economy_assets::Coins);
        dice = &registry.Get<KestroResource>(economy_assets::Dice);
        ctx.facade.AddSystem(std::make_unique<StorageCommandsSubsystem>(*level));
    }

    IntVariable& Played(const GameModeBase& mode) { return *games->GamesPlayedVariable(&mode); }

    // Puts a finished card of the given totals in the mode (player 1 only when `opponent` >= 0), with
    // the stopwatch at `seconds`, and raises the match-completed event.
    void FinishMatch(GameModeBase& mode, int local, int opponent = -1, float seconds = 0) {
        hub->SetGameMode(&mode);
        mode.PlayerScores.clear();
        mode.PlayerScores.emplace_back("Ann");
        if (opponent >= 0) mode.PlayerScores.emplace_back("Bot");
        mode.PlayerScores[0].playerScoreCard.ScoreData[DiceCombinationData(DiceCombinationType::Chance, 0)] =
            local;
        if (opponent >= 0)
            mode.PlayerScores[1]
                .playerScoreCard.ScoreData[DiceCombinationData(DiceCombinationType::Chance, 0)] = opponent;
        hub->timer = std::make_unique<QY_Timer>(loop);
        hub->timer->TimePassed = seconds;
        registry.Get<SimpleEvent>(match_assets::OnMatchCompleted).Invoke();
    }

    const engine::RecordingAnalyticsSink::Event* Last(std::string_view name) const {
        auto named = analytics.Named(name);
        return named.empty() ? nullptr : named.back();
    }
    static std::vector<std::string> ParamNames(const engine::RecordingAnalyticsSink::Event& e) {
        std::vector<std::string> out;
        for (auto& p : e.params) out.push_back(p.name);
        return out;
    }
};

}  // namespace kestro::testing
