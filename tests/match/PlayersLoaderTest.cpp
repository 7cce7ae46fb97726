// The opponent profiles: the store's list and photos read through a web double (no profile store runs for
// tests), the built-in fallback and its time limit, and the checks of what the store sends.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/ImageData.h"
#include "match/PlayersLoader.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Encodes a one-colour square as PNG and returns the bytes as a string, the form an HTTP body has.
// Serve stores these PNG bytes under .jpg addresses, and ReadProfilePhoto gets the bytes alone, so
// the extension plays no part in reading them. The side is a parameter so that a test can go one
// pixel over the limit.
std::string Photo(int side = 8) {
    auto png = engine::EncodePng(engine::ImageData::Solid(side, side, 200, 40, 40));
    return std::string(png.begin(), png.end());
}

// Builds the text of a players.json: List({{"Ana", "a"}}) gives
// {"players":[{"name":"Ana","photo":"a"}]}. The photo is a bare token, to which Serve adds folder
// and extension. Nothing is checked here, so tests can put bad names and tokens into a list.
std::string List(std::initializer_list<std::pair<const char*, const char*>> players) {
    engine::OrderedJson list = engine::OrderedJson::array();
    for (auto [name, photo] : players) list.push_back({{"name", name}, {"photo", photo}});
    return engine::DumpCompact(engine::OrderedJson{{"players", list}});
}

class PlayersLoaderTest : public GameTest {
  protected:
    static constexpr const char* kBase = "https://store.test/profiles";
    // Answers by address, a frame later as the web client would; an address it does not know fails, and
    // with `silent` nothing answers at all.
    std::map<std::string, std::string> files;
    // Read when a request is made: an answer already queued for the next frame still arrives after
    // this is switched on.
    bool silent = false;
    // Every address asked for, in order, including those that fail or are never answered.
    std::vector<std::string> requested;

    StringVariable& folder = registry.Create<StringVariable>("Folder");
    StringVariable& playedFolder = registry.Create<StringVariable>("PlayedFolder");
    StringVariable& base = registry.Create<StringVariable>("Base");
    ListVariable_String& played = registry.Create<ListVariable_String>("Played");
    ListVariable_String& playedLocal = registry.Create<ListVariable_String>("PlayedLocal");
    PlayersLoader& loader = registry.Create<PlayersLoader>("Loader");

    // EnableAll comes last, so the loader is enabled with its variables, its built-in list and the
    // web double already in place.
    void SetUp() override {
        folder._defaultValue = "set_1";
        base._defaultValue = kBase;
        loader._cloudPlayersFolder = &folder;
        loader._playedCloudPlayersFolder = &playedFolder;
        loader._playersBaseAddress = &base;
        loader._playedPlayers = &played;
        loader._playedPlayersLocal = &playedLocal;
        // Three profiles, the cycle length the built-in list test counts on. Each photo token
        // needs a picture in the content folder, because a fallback player is expected to carry a
        // photo.
        loader._localPlayers = List({{"Ana", "ana"}, {"Luis", "luis"}, {"Marta", "marta"}});
        loader._localPhotosFolder = std::string(KESTRO_CONTENT_DIR) + "/players";
        // The seconds argument is ignored: with `silent` on, the double never reports a timeout,
        // so the fallback has to come from the loader's own limit.
        loader._httpGet = [this](const std::string& url, double, engine::HttpGetDone done) {
            requested.push_back(url);
            if (silent) return;
            auto it = files.find(url);
            bool ok = it != files.end();
            std::string body = ok ? it->second : "HTTP status 404";
            // The outcome is settled at request time and captured by value, since the iterator and
            // the locals are gone a frame later.
            loop.NextFrame([done, ok, body] { done(ok, body); });
        };
        registry.EnableAll();
    }
    // Adds to `files` without clearing it, so several sets can be served side by side. Photo "a"
    // of set_1 lands at kBase + "/set_1/a.jpg".
    void Serve(const std::string& list, std::initializer_list<const char*> photos,
               const char* set = "set_1") {
        files[std::string(kBase) + "/" + set + "/players.json"] = list;
        for (const char* p : photos) files[std::string(kBase) + "/" + set + "/" + p + ".jpg"] = Photo();
    }
    // Asks for a player and runs the loop until it answers (at most `seconds`).
    std::optional<PlayersLoader::Result> Get(bool loadLocal, double seconds = 5) {
        // Two levels of empty: no value means the callback never came, while a value holding null
        // means the loader answered that there is no player. Callers therefore test `p && *p`.
        std::optional<PlayersLoader::Result> answer;
        int calls = 0;
        loader.GetPlayer(loadLocal, [&](PlayersLoader::Result r) {
            answer = std::move(r);
            ++calls;
        });
        for (double t = 0; t < seconds && !answer; t += 0.05) world->Advance(0.05);
        // The wait also keeps the callback from outliving this call, as it writes to locals
        // captured by reference. Four seconds outlast the fallback limit of about 3.5.
        world->Advance(4);  // a second answer would come by now
        // No call at all is allowed here and left to the caller to judge; only a second one fails.
        EXPECT_LE(calls, 1);
        return answer;
    }
};

TEST_F(PlayersLoaderTest, TheStoreOffersEveryProfileOnceBeforeAnyComesAgain) {
    Serve(List({{"Ana", "a"}, {"Bea", "b"}, {"Cris", "c"}}), {"a", "b", "c"});
    std::vector<std::string> names;
    for (int round = 0; round < 6; ++round) {
        auto p = Get(false);
        ASSERT_TRUE(p && *p);
        EXPECT_TRUE((*p)->IsCloud());
        ASSERT_NE((*p)->photo, nullptr);
        names.push_back((*p)->loadedPlayerInfo.name);
    }
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Cycle 0 takes names 0 to 2 and cycle 1 names 3 to 5. Order within a cycle is free, but a
        // repeated name would shrink the set to two and fail the comparison.
        std::set<std::string> once(names.begin() + cycle * 3, names.begin() + cycle * 3 + 3);
        EXPECT_EQ(once, (std::set<std::string>{"Ana", "Bea", "Cris"})) << "cycle " << cycle;
    }
}

TEST_F(PlayersLoaderTest, PlayedProfilesStayPlayedAcrossRunsOfTheSameSetAndResetForANewSet) {
    Serve(List({{"Ana", "a"}, {"Bea", "b"}, {"Cris", "c"}}), {"a", "b", "c"});
    // The second set has the same names on purpose: a fresh start there can only come from the
    // change of folder, not from unfamiliar names.
    Serve(List({{"Ana", "a"}, {"Bea", "b"}, {"Cris", "c"}}), {"a", "b", "c"}, "set_2");
    auto first = Get(false);
    ASSERT_TRUE(first && *first);
    const std::string offered = (*first)->loadedPlayerInfo.name;
    // A new run: the downloaded list is gone, the played list (persisted) is not.
    loader.ResetData();
    auto next = Get(false);
    ASSERT_TRUE(next && *next);
    EXPECT_NE((*next)->loadedPlayerInfo.name, offered);
    EXPECT_EQ(played.Value(), (std::vector<std::string>{offered, (*next)->loadedPlayerInfo.name}));
    // Records which set the played list belongs to.
    EXPECT_EQ(playedFolder.Value(), "set_1");
    // Another profile set begins with nothing played.
    folder.SetValue("set_2");
    loader.ResetData();
    auto other = Get(false);
    ASSERT_TRUE(other && *other);
    // One name only: had the two from set_1 been kept, they would still stand in front of it.
    EXPECT_EQ(played.Value(), std::vector<std::string>{(*other)->loadedPlayerInfo.name});
    EXPECT_EQ(playedFolder.Value(), "set_2");
}

TEST_F(PlayersLoaderTest, WithoutTheStoreTheBuiltInListAnswersAfterTheLimitOrNothingDoes) {
    struct Case {
        const char* what;
        bool silent;  // the store never answers (else it fails at once)
        bool loadLocal;
        bool expectPlayer;
        double before, by;  // no answer before `before` seconds, an answer by `by`
    };
    // The silent store is given up on at about 3.5 s. A failing one leads to the built-in player
    // after about half a second, and without the fallback the empty answer comes within 0.1 s.
    for (Case c : {Case{"silent store, fallback", true, true, true, 3.45, 3.55},
                   Case{"failing store, fallback", false, true, true, 0.45, 0.6},
                   Case{"failing store, no fallback", false, false, false, 0, 0.1}}) {
        SCOPED_TRACE(c.what);
        silent = c.silent;
        files.clear();
        std::optional<PlayersLoader::Result> answer;
        loader.GetPlayer(c.loadLocal, [&](PlayersLoader::Result r) { answer = std::move(r); });
        world->Advance(c.before);
        if (c.before > 0) {
            EXPECT_FALSE(answer);
        }
        world->Advance(c.by - c.before);
        // The callback must come even when there is no player to give; the result is then null.
        ASSERT_TRUE(answer);
        EXPECT_EQ(static_cast<bool>(*answer), c.expectPlayer);
        if (*answer) {
            EXPECT_FALSE((*answer)->IsCloud());
            EXPECT_NE((*answer)->photo, nullptr) << "the built-in photo ships in the content folder";
        }
        // The cases share one loader, so whatever is still pending runs out before the next case,
        // while this case's `answer` still exists.
        world->Advance(10);
    }
}

TEST_F(PlayersLoaderTest, AStoreAnswerAfterTheLimitIsDroppedAndTheBuiltInOneStands) {
    Serve(List({{"Late", "late"}}), {"late"});
    silent = true;
    int calls = 0;
    PlayersLoader::Result got;
    loader.GetPlayer(true, [&](PlayersLoader::Result r) {
        ++calls;
        got = std::move(r);
    });
    world->Advance(3.6);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->IsCloud());
}

TEST_F(PlayersLoaderTest, TheBuiltInListRepeatsNoProfileUntilItIsUsedUp) {
    files.clear();  // every store request fails
    std::vector<std::string> names;
    // Each round goes through a failed store request first and then falls back, well within the 5
    // s Get allows.
    for (int i = 0; i < 6; ++i) {
        auto p = Get(true);
        ASSERT_TRUE(p && *p);
        names.push_back((*p)->loadedPlayerInfo.name);
    }
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::string> once(names.begin() + cycle * 3, names.begin() + cycle * 3 + 3);
        EXPECT_EQ(once, (std::set<std::string>{"Ana", "Luis", "Marta"})) << "cycle " << cycle;
    }
}

TEST_F(PlayersLoaderTest, WhatTheStoreSendsIsCheckedBeforeItIsShownOrAddressed) {
    // Unsafe entries are dropped; only the safe one is ever offered, and no address is built from the rest.
    Serve(List({{"<b>Boss</b>", "a"},
                {"Ok", "../../etc/passwd"},
                {"Line\nBreak", "c"},
                {"Dana", "dana"},
                {"Dana", "dana2"},
                {"", "e"}}),
          {"dana"});
    // One usable profile is left, so it is used up by each draw and has to be offered again on the
    // next.
    for (int i = 0; i < 3; ++i) {
        auto p = Get(false);
        ASSERT_TRUE(p && *p);
        EXPECT_EQ((*p)->loadedPlayerInfo.name, "Dana");
    }
    for (const std::string& url : requested) EXPECT_EQ(url.find(".."), std::string::npos) << url;

    struct Base {
        const char* address;
        bool usable;
    };
    // Refused in turn: plain http, a user part, a query and an empty address. FileAddress reports
    // a refusal as an empty string.
    for (Base b : {Base{"https://store.test/profiles", true}, Base{"http://store.test/profiles", false},
                   Base{"https://user@store.test/p", false}, Base{"https://store.test/p?x=1", false},
                   Base{"", false}}) {
        SCOPED_TRACE(b.address);
        base.SetValue(b.address);
        EXPECT_EQ(!loader.FileAddress("players.json").empty(), b.usable);
    }
    // The good base is put back first, so the refusal below can only come from the folder name.
    base.SetValue(kBase);
    folder.SetValue("../up");
    EXPECT_TRUE(loader.FileAddress("players.json").empty()) << "the folder name is outside input too";
}

TEST(ProfileChecks, NamesListsAndPhotosOutsideTheLimitsAreRefused) {
    struct Name {
        std::string text;
        bool showable;
    };
    // The length limit lies between 24 and 25 letters. Accented letters pass, but "\xC3" is a
    // UTF-8 lead byte without its continuation and "\xC0\xAF" an overlong form of "/".
    for (const Name& n :
         {Name{"Ana", true}, Name{"José Luis", true}, Name{"Zoë 77", true}, Name{std::string(24, 'a'), true},
          Name{std::string(25, 'a'), false}, Name{"", false}, Name{" Ana", false}, Name{"A<color>", false},
          Name{"Tab\tName", false}, Name{"\xC3", false}, Name{"\xC0\xAF", false}, Name{"{0}", false}}) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(IsShowableProfileName(n.text), n.showable);
    }
    // A dot is refused even without a slash, and "a%2F" is a slash in percent-encoding.
    for (auto [token, safe] :
         {std::pair{"marta_2", true}, std::pair{"a-b", true}, std::pair{"../x", false},
          std::pair{"a/b", false}, std::pair{"a.b", false}, std::pair{"a%2F", false}, std::pair{"", false}}) {
        SCOPED_TRACE(token);
        EXPECT_EQ(IsSafeFileToken(token), safe);
    }
    // No count means the text is refused as a whole; 0 means a readable list without a usable
    // entry. Bad entries are skipped one by one, so [1,"x",{"name":3}] gives 0.
    struct ListCase {
        std::string text;
        std::optional<size_t> count;
    };
    for (const ListCase& c :
         {ListCase{R"({"players":[{"name":"A","photo":"a"}]})", 1}, ListCase{R"({"players":[]})", 0},
          ListCase{R"({"players":[1,"x",{"name":3}]})", 0}, ListCase{R"({"people":[]})", std::nullopt},
          ListCase{"not json", std::nullopt}, ListCase{"", std::nullopt},
          ListCase{std::string(profile_limits::kMaxListBytes + 1, ' '), std::nullopt}}) {
        // Cut to 40 characters, so the oversized case does not flood the trace.
        SCOPED_TRACE(c.text.substr(0, 40));
        auto list = ReadPlayersList(c.text);
        ASSERT_EQ(list.has_value(), c.count.has_value());
        if (list) {
            EXPECT_EQ(list->size(), *c.count);
        }
    }
    EXPECT_NE(ReadProfilePhoto(Photo(16)), nullptr);
    // A valid picture one pixel too large on each side, so its dimensions are the reason for the
    // refusal.
    EXPECT_EQ(ReadProfilePhoto(Photo(profile_limits::kMaxPhotoSide + 1)), nullptr);
    EXPECT_EQ(ReadProfilePhoto("not a picture"), nullptr);
    EXPECT_EQ(ReadProfilePhoto(std::string(profile_limits::kMaxPhotoBytes + 1, 'x')), nullptr);
}

}  // namespace
}  // namespace kestro::testing
