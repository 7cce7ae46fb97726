// The online-looking mode in the running game, played by taps: its opponent from the profile store
// (a web double stands in for the store; none runs for tests), the built-in fallback and its time limit,
// the no-internet popup that leads home, the tutorial's hand-over, the rematch and the lucky bonus roll.
#include <algorithm>

#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "e2e/HomeGameTest.h"
#include "engine/ImageData.h"
#include "engine/scene/Graphic.h"
#include "foundation/ConfigurableVariables.h"
#include "match/GameModeOnline.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/MatchEvents.h"

namespace kestro::testing {
namespace {

// Fixture that runs one game in process. UseStore puts a double over the loader's HTTP getter, so
// it has to be called before the tap on ModeOnline that begins a search; the tests then read the
// mode's live player list next to what the screen shows.
class OnlineModeE2ETest : public HomeGameTest {
  protected:
    OnlineModeE2ETest() : HomeGameTest("online") {}

    // Serves answers with a body, Fails answers at once with false and an empty body, and Silent
    // never calls done, so that only the searcher's own time limit can end the wait.
    enum class Store { Serves, Fails, Silent };
    // Addresses asked of the double, in order. They are noted before the store's state is looked
    // at, so failed and silent requests count too.
    std::vector<std::string> requested;

    AssetRegistry& Reg() { return game->Registry(); }
    GameModeOnline& Mode() { return Reg().Get<GameModeOnline>(match_assets::GameModeOnline); }
    // A reference to the live list, not a snapshot. Index 0 is the local player and index 1 the
    // opponent, so a size of 1 means that no opponent has been set yet.
    const std::vector<PlayerBase>& Players() { return Mode().PlayerScores; }
    void SwitchPopup(bool on) {
        Reg().Get<BoolVariable_Configurable>(match_assets::OnlineInternetPopup).SetValue(on);
    }
    // The store at the remote-config address: one list of `names` (photo "p<i>") or no answer.
    void UseStore(Store store, std::vector<std::string> names = {}) {
        auto& loader = Reg().Get<PlayersLoader>(match_assets::PlayersLoader);
        // The address of an empty file name is the prefix shared by the store's files; the getter
        // below compares whole addresses against it.
        const std::string folder = loader.FileAddress("");
        // The store's state and names are captured by value because the caller's arguments are
        // gone when a search runs. `this` is captured as well, so the getter must not be called
        // after the fixture ends.
        loader._httpGet = [this, store, names, folder](const std::string& url, double,
                                                       engine::HttpGetDone done) {
            requested.push_back(url);
            if (store == Store::Silent) return;
            bool ok = store == Store::Serves;
            std::string body;
            if (ok && url == folder + "players.json") {
                engine::OrderedJson list = engine::OrderedJson::array();
                for (size_t i = 0; i < names.size(); ++i)
                    list.push_back({{"name", names[i]}, {"photo", "p" + std::to_string(i)}});
                body = engine::DumpCompact(engine::OrderedJson{{"players", list}});
            } else if (ok) {
                // Any address other than the list's gets this picture, as PNG bytes even for
                // p0.jpg. Its width of 16 is what the first test looks for in the opponent's
                // photo.
                auto png = engine::EncodePng(engine::ImageData::Solid(16, 16, 10, 200, 10));
                body.assign(png.begin(), png.end());
            }
            // The answer is handed to the dispatcher instead of being given inside the request. It
            // carries copies of done, ok and body, since those locals do not outlive this call.
            game->Context().dispatcher.RunOnMain([done, ok, body] { done(ok, body); });
        };
    }
};

TEST_F(OnlineModeE2ETest, TheStoresProfileIsTheOpponentOfTheIntroTheMatchAndTheRematch) {
    // With a single name in the list the opponent can only be Rival_7, whichever entry the search
    // picks.
    UseStore(Store::Serves, {"Rival_7"});
    ASSERT_EQ(Play("tap ModeOnline\nwaitfor SearchTitle 3\nexpect-not \"VS\"\nwaitfor \"VS\" 5\n"
                   "expect \"Rival_7\"\nwaitfor FirstRollButton 15\n"),
              0)
        << log.str();
    ASSERT_EQ(Players().size(), 2u);
    EXPECT_EQ(Players()[1].playerName, "Rival_7");
    ASSERT_NE(Players()[1].playerPhoto, nullptr);
    EXPECT_EQ(Players()[1].playerPhoto->width, 16);
    EXPECT_NE(std::find(requested.begin(), requested.end(),
                        Reg().Get<PlayersLoader>(match_assets::PlayersLoader).FileAddress("p0.jpg")),
              requested.end());

    // The player's first bonus roll is lucky: five of a kind from nothing held.
    ASSERT_EQ(Play("wait 2.7s\ntap FirstRollButton\nwait 2.7s\ntap RollButton\nwait 2.7s\ntap RollButton\n"
                   "wait 2.7s\ntap BonusRollButton\nwait 1s\n"),
              0)
        << log.str();
    DiceFaces faces = Reg().Get<DiceRollSystem>(dice_assets::DiceRollSystem).Faces();
    // Five zeros would also equal each other, so f > 0 is needed to show that real faces were
    // rolled.
    EXPECT_TRUE(std::all_of(faces.begin(), faces.end(), [&](int f) { return f == faces[0] && f > 0; }))
        << faces[0] << faces[1] << faces[2] << faces[3] << faces[4];

    // A rematch keeps the opponent and shows the intro again, without a new search.
    const size_t requests = requested.size();
    // The flag has to be set before the event is raised, because the start reads it to keep the
    // opponent. The request count taken above must then stay the same.
    Mode().rematch = true;
    Reg().Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(&Mode());
    ASSERT_EQ(
        Play("waitfor \"VS\" 3\nexpect \"Rival_7\"\nexpect-not SearchTitle\nwaitfor FirstRollButton 15\n"), 0)
        << log.str();
    EXPECT_EQ(Players()[1].playerName, "Rival_7");
    EXPECT_EQ(requested.size(), requests);
}

TEST_F(OnlineModeE2ETest, WithoutTheStoreABuiltInOpponentComesWithinThreeAndAHalfSeconds) {
    UseStore(Store::Silent);
    // The two waits bracket the limit: at 3.4 s the search still shows, and 0.15 s later, at 3.55
    // s, the opponent must be there.
    ASSERT_EQ(Play("tap ModeOnline\nwait 3.4s\nexpect SearchTitle\n"), 0) << log.str();
    EXPECT_EQ(Players().size(), 1u) << "no opponent yet";
    ASSERT_EQ(Play("wait 0.15s\n"), 0) << log.str();
    ASSERT_EQ(Players().size(), 2u);
    EXPECT_FALSE(Players()[1].playerName.empty());
    EXPECT_NE(Players()[1].playerPhoto, nullptr);
    ASSERT_EQ(Play("waitfor FirstRollButton 15\nexpect-not NoInternetOk\n"), 0) << log.str();
}

TEST_F(OnlineModeE2ETest, WithThePopupSwitchOnAFailedSearchTellsThePlayerAndLeadsHome) {
    UseStore(Store::Fails);
    SwitchPopup(true);
    // The extra half second after the popup gives a match or a versus intro time to appear behind
    // it, which the script then rules out.
    ASSERT_EQ(Play("tap ModeOnline\nwaitfor NoInternetOk 5\nwait 0.5s\nexpect-not FirstRollButton\n"
                   "expect-not \"VS\"\n"),
              0)
        << log.str();
    const engine::Node* info = game->Scene().FindByPath("NoInternetCanvas/NoInternetPopup/Content/Info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetComponent<engine::Text>()->text(),
              "No opponent could be found. Check your connection, then try again.");
    EXPECT_EQ(Players().size(), 1u);
    // The 3 s spent on the home screen would reveal a search or a match start still pending from
    // the failed attempt.
    ASSERT_EQ(Play("tap NoInternetOk\nwaitfor ModeSolo 5\nwait 3s\nexpect-not FirstRollButton\n"
                   "expect-not SearchTitle\n"),
              0)
        << log.str();
}

TEST_F(OnlineModeE2ETest, RightAfterTheTutorialAFailedSearchFallsBackWithoutThePopup) {
    UseStore(Store::Fails);
    SwitchPopup(true);
    // The store fails and the popup is switched on just as in the test before, so this flag alone
    // accounts for the different result.
    Mode().hideInternetPopup = true;
    ASSERT_EQ(Play("tap ModeOnline\nwaitfor FirstRollButton 15\nexpect-not NoInternetOk\n"), 0) << log.str();
    ASSERT_EQ(Players().size(), 2u);
    EXPECT_FALSE(Mode().hideInternetPopup) << "the flag serves one search";
}

TEST_F(OnlineModeE2ETest, AContinuedMatchMeetsANewOpponentOverTheOldCard) {
    // Two names leave another one for the continued match to find, since its opponent must differ
    // from the first.
    UseStore(Store::Serves, {"First", "Second"});
    ASSERT_EQ(Play("tap ModeOnline\nwaitfor FirstRollButton 15\nwait 2.7s\ntap FirstRollButton\nwait 2.7s\n"
                   "tap VersusBoard/P0C0/chance\ntap PlayButton\nwaitfor FirstRollButton 30\n"),
              0)
        << log.str();
    // Name and score are copied out of the list here, because continuing the match replaces what
    // the list holds.
    const std::string first = Players()[1].playerName;
    const int chance =
        *Players()[0].playerScoreCard.ScoreData.Find(DiceCombinationData(DiceCombinationType::Chance, 0));
    ASSERT_EQ(Play("tap BackButton\nwaitfor QuitConfirm 5\ntap QuitConfirm\nwaitfor ModeSolo 10\nwait 0.5s\n"
                   "tap ModeOnline\nwaitfor ContinueButton 5\ntap ContinueButton\nwaitfor BackButton 15\n"
                   "wait 0.5s\n"),
              0)
        << log.str();
    ASSERT_EQ(Players().size(), 2u);
    EXPECT_NE(Players()[1].playerName, first);
    EXPECT_EQ(
        *Players()[0].playerScoreCard.ScoreData.Find(DiceCombinationData(DiceCombinationType::Chance, 0)),
        chance);
}

}  // namespace
}  // namespace kestro::testing
