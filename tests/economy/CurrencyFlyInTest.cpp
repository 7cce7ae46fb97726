// The fly-in of a currency reward: its timing, its progress, the skip offer and the skip, and what
// happens to requests that meet a running flight or a failing one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "economy/KestroResource.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/UI_CurrencyCollectAnimation.h"
#include "economy/UI_RewardCurrencyCollection.h"
#include "economy/UI_VisibleCurrencyAnimation.h"
#include "economy/VisibleCurrencyHandler.h"
#include "engine/scene/Scene.h"
#include "foundation/AudioSystem.h"
#include "foundation/ProcessesVariable.h"
#include "shell/SkipFlowEvent.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Drives the currency fly-in through its request event and checks when it starts its particles,
// reports progress, offers a skip and completes. SetUp wires the animation to its events, sound,
// particles and target; a test then sends a request whose callbacks write into a Seen, advances
// the simulated time and compares. Control enters through request and onSkip and comes back
// through those callbacks, the offers list and the hides count. One rule runs through the tests: a
// request completes exactly once, whether it runs to its end, is skipped, has to wait or fails on
// the way.
class CurrencyFlyInTest : public GameTest {
  protected:
    KestroResource& dice = registry.Create<KestroResource>("PlayerData_Dice");
    KestroResource& coins = registry.Create<KestroResource>("PlayerData_Coins");
    VisibleCurrencyHandler& visible = registry.Create<VisibleCurrencyHandler>("Visible");
    ResourcesPositionsReference& anchors = registry.Create<ResourcesPositionsReference>("Anchors");
    PlayCurrencyAnimationEvent& request = registry.Create<PlayCurrencyAnimationEvent>("OnPlayDice");
    BoolVariable& skipSwitch = registry.Create<BoolVariable>("SkipEnabled");
    SimpleEvent& onSkip = registry.Create<SimpleEvent>("OnSkip");
    SimpleEvent& onSkipDisabled = registry.Create<SimpleEvent>("OnSkipDisabled");
    SkipFlowEvent& onEnableSkip = registry.Create<SkipFlowEvent>("OnEnableSkip");
    ProcessesVariable& processes = registry.Create<ProcessesVariable>("Processes");
    engine::RecordingAudioOutput out;
    engine::AudioClip hitClip{"hit", 0.1f};
    BoolVariable& soundOn = registry.Create<BoolVariable>("Sound");
    AudioSystem& audio = registry.Create<AudioSystem>("AudioSystem");
    AudioData& hit = registry.Create<AudioData>("SFX_Hit");
    engine::Scene scene{loop, &world->engineLog, {1080, 1920}};
    engine::Node& canvas = scene.CreateCanvas("Canvas");
    engine::Node& counter = canvas.AddChild("DiceIcon");
    engine::Node& layer = canvas.AddChild("FlyIn");
    engine::Particles* particles = nullptr;
    UI_CurrencyCollectAnimation* fly = nullptr;
    std::vector<SkipFlowEventData> offers;
    int hides = 0;
    // Declared after offers and hides, which its handlers write, so it is destroyed before them
    // and no handler outlives what it writes to.
    SubscriptionBag subs;

    void SetUp() override {
        // Both switches get their default before EnableAll, and the audio system is initialised
        // only once its mixer and sound variable are in place.
        skipSwitch._defaultValue = true;
        soundOn._defaultValue = true;
        audio._mixer = &out;
        audio._soundVariable = &soundOn;
        hit.audioSystem = &audio;
        hit.sounds = {{"", {{&hitClip, {1, 1}}}}};
        registry.EnableAll();
        audio.Initialize();
        // Dice is already the shown currency, so a flight has no slide to wait for unless a test
        // moves the bar to another currency first.
        visible.visibleCurrency = &dice;
        counter.rect.anchoredPosition = {300, 800};
        anchors.Register(dice, counter);
        layer.rect.Stretch();
        layer.SetActive(false);
        particles = &layer.AddComponent<engine::Particles>();
        particles->settings = {10, 0.02, 0.5, 100, 40, 3};
        fly = &layer.AddComponent<UI_CurrencyCollectAnimation>();
        fly->_onPlayAnimation = &request;
        fly->_visibleCurrencyHandler = &visible;
        fly->_kestroSkipAnimationsEnabled = &skipSwitch;
        fly->_onSkipTriggered = &onSkip;
        fly->_onEnableSkipUI = &onEnableSkip;
        fly->_onSkipDisabled = &onSkipDisabled;
        fly->_globalInputBlocked = &processes;
        fly->_particles = particles;
        fly->_resourcesPositions = &anchors;
        fly->_impactSfx = &hit;
        // With the default delay of 0.25 s a flight takes 1.25 s in all, the figure that the times
        // in the tests are built around.
        fly->_duration = 1.0f;
        fly->kestroResource = &dice;
        // Pairs a process name with the button offset that the skip offer carries when that
        // process is registered.
        fly->_skippableProcesses = {{"claiming_resources", {0, -240}}};
        layer.SetActive(true);
        subs += onEnableSkip.Subscribe([this](const SkipFlowEventData& d) { offers.push_back(d); });
        subs += onSkipDisabled.Subscribe([this] { ++hides; });
        world->Frames(1);
    }

    struct Seen {
        int completions = 0;
        std::vector<float> progress;
    };
    // The callbacks hold seen by reference, so the Seen has to stay alive until its flight has
    // ended.
    PlayCurrencyAnimationData Request(Seen& seen) {
        PlayCurrencyAnimationData r;
        r.startPosition = {-200, -600, 0};
        r.onComplete = [&seen] { ++seen.completions; };
        r.onProgressChanged = [&seen](float p) { seen.progress.push_back(p); };
        return r;
    }
};

TEST_F(CurrencyFlyInTest, TheParticlesLeaveAfterTheDelayAndTheFlightEndsOnceAfterItsDuration) {
    Seen seen;
    request.Invoke(Request(seen));
    EXPECT_TRUE(fly->_isPlaying);
    world->Advance(0.2);
    EXPECT_FALSE(particles->IsPlaying()) << "0.25 s without a delay of its own";
    world->Advance(0.1);
    EXPECT_TRUE(particles->IsPlaying());
    // Brings the time to 1.2 s: progress has reached 1 by now, but the completion is due only at
    // 1.25 s. The next step ends at 1.3 s, just past it.
    world->Advance(0.9);
    EXPECT_EQ(seen.completions, 0);
    ASSERT_FALSE(seen.progress.empty());
    EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
    EXPECT_FLOAT_EQ(seen.progress.back(), 1.0f);
    world->Advance(0.1);
    EXPECT_EQ(seen.completions, 1);
    EXPECT_FALSE(fly->_isPlaying);
    EXPECT_EQ(hides, 1) << "the skip control is hidden at the end, offered or not";
    world->Advance(2);
    EXPECT_EQ(seen.completions, 1);
}

TEST_F(CurrencyFlyInTest, HitsCloserThanTheGapPlayOneSound) {
    // Counts how often the hit clip was started since the events were last cleared; the comparison
    // adds 1 for a match and 0 for anything else.
    auto plays = [&] {
        int n = 0;
        for (auto& e : out.events) n += e.kind == engine::RecordingAudioOutput::Event::Play && e.clip == "hit";
        return n;
    };
    struct Case {
        float gap;
        int least, most;  // of the ten landings, spread over about 0.2 s
    };
    // A gap of 10 s outlasts the whole flight, so only the first landing sounds. With 0.08 s,
    // landings spread over 0.2 s leave room for about three sounds, near 0, 0.08 and 0.16 s; the
    // range of 2 to 4 allows for landings that do not fall exactly on the gap.
    for (Case c : {Case{10.f, 1, 1}, Case{0.08f, 2, 4}}) {
        SCOPED_TRACE(c.gap);
        fly->_impactGap = c.gap;
        out.events.clear();
        world->Advance(20);  // the previous case's last sound is long past
        Seen seen;
        request.Invoke(Request(seen));
        world->Advance(2);
        ASSERT_EQ(seen.completions, 1);
        EXPECT_GE(plays(), c.least);
        EXPECT_LE(plays(), c.most);
    }
}

TEST_F(CurrencyFlyInTest, TheFlightWaitsForTheBarToSlideToItsCurrencyAndPutsItBackAfter) {
    engine::Node& bar = canvas.AddChild("Bar");
    bar.SetActive(false);
    engine::Node& d = bar.AddChild("Dice");
    engine::Node& c = bar.AddChild("Coins");
    d.rect.anchoredPosition = {200, 0};
    auto& slide = bar.AddComponent<UI_VisibleCurrencyAnimation>();
    slide._visibleCurrencyHandler = &visible;
    slide._canvas = &bar.AddComponent<engine::Canvas>();
    slide._moveDuration = 0.5f;
    slide.currenciesContainers = {{&dice, &d}, {&coins, &c}};
    bar.SetActive(true);
    // The slide to coins takes 1 s, so after 1.5 s the bar rests there and the request below has
    // to bring it back to dice.
    visible.SetCurrencyVisible(coins);
    world->Advance(1.5);
    Seen seen;
    request.Invoke(Request(seen));
    // The slide and the delay add up to 1.25 s. The checks at 1.2 s and 1.3 s sit on either side
    // of it, and the flight itself ends at 2.25 s, before the last check at 2.3 s.
    world->Advance(0.25 + 1.0 - 0.05);
    EXPECT_FALSE(particles->IsPlaying()) << "the slide takes two moves of 0.5 s";
    world->Advance(0.1);
    EXPECT_TRUE(particles->IsPlaying());
    world->Advance(1.0);
    EXPECT_EQ(seen.completions, 1);
    // The flight needed dice on the bar; coins, shown before the request, must be back once it is
    // over.
    EXPECT_EQ(visible.visibleCurrency, &coins);
}

TEST_F(CurrencyFlyInTest, ASkipEndsTheFlightAtOnceWithItsCompletionOnce) {
    for (double at : {0.1, 0.5}) {  // in the initial delay; among the flying particles
        SCOPED_TRACE(at);
        Seen seen;
        hides = 0;
        request.Invoke(Request(seen));
        world->Advance(at);
        // Read before the skip, which stops the particles. The comparison below confirms that 0.1
        // s lies within the delay and 0.5 s beyond it.
        const bool flying = particles->IsPlaying();
        onSkip.Invoke();
        EXPECT_EQ(seen.completions, 1);
        EXPECT_FALSE(fly->_isPlaying);
        EXPECT_FALSE(particles->IsPlaying());
        EXPECT_EQ(particles->LiveCount(), 0);
        EXPECT_EQ(hides, 1);
        EXPECT_EQ(flying, at > 0.25);
        // Long enough for a particle start left over from the delay, due at 0.25 s, to show
        // itself.
        world->Advance(2);
        EXPECT_FALSE(particles->IsPlaying()) << "a skipped flight never starts its particles";
        EXPECT_EQ(seen.completions, 1);
        // With no flight running, another skip must not run the old completion again.
        onSkip.Invoke();
        EXPECT_EQ(seen.completions, 1);
    }
}

TEST_F(CurrencyFlyInTest, ARequestDuringAFlightWaitsItsTurn) {
    Seen first, second;
    request.Invoke(Request(first));
    world->Advance(0.5);
    request.Invoke(Request(second));
    EXPECT_EQ(fly->Waiting(), 1u);
    // Reaches 1.3 s: the first flight ended at 1.25 s and the second is about 0.05 s into its own
    // delay, so it counts as playing but has no progress yet.
    world->Advance(0.8);
    EXPECT_EQ(first.completions, 1);
    EXPECT_EQ(second.completions, 0);
    EXPECT_TRUE(second.progress.empty());
    EXPECT_TRUE(fly->_isPlaying) << "the waiting request starts once the first has ended";
    onSkip.Invoke();  // a skip ends the flight it meets, not the ones after
    EXPECT_EQ(second.completions, 1);
    world->Advance(3);
    EXPECT_EQ(first.completions, 1);
    EXPECT_EQ(second.completions, 1);
}

TEST_F(CurrencyFlyInTest, AFailureInsideAFlightStillEndsItOnce) {
    Seen seen, next;
    // Only the progress callback is replaced. The completion still counts in seen, which shows
    // that the flight completes despite the exception.
    PlayCurrencyAnimationData failing = Request(seen);
    failing.onProgressChanged = [](float) { throw std::runtime_error("progress listener broke"); };
    request.Invoke(failing);
    // Queued behind the failing flight, so it can run only if the failure releases the queue.
    request.Invoke(Request(next));
    world->Advance(1.0);
    EXPECT_EQ(seen.completions, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(world->Logged("progress listener broke"));
    EXPECT_FALSE(particles->IsPlaying()) << "the failed flight's particles are cleared";
    world->Advance(3);
    EXPECT_EQ(seen.completions, 1);
    EXPECT_EQ(next.completions, 1) << "the queue goes on after a failure";
    EXPECT_FALSE(fly->_isPlaying);
}

TEST_F(CurrencyFlyInTest, TheSkipControlIsOfferedOnlyWhenTheSwitchAndTheRegisteredProcessesAllowIt) {
    struct Case {
        const char* what;
        bool switchOn;
        std::vector<std::string> registered;
        bool offered;
        engine::Vec2 offset;
        int claimingLeft;  // units of "claiming_resources" after the request
    };
    // In the second case claiming_resources is registered twice and the offer uses up one unit, so
    // 2 - 1 = 1 is left, and the offset is the one paired with that name in SetUp. With nothing
    // registered the skip is offered too, at offset zero.
    const Case cases[] = {
        {"nothing registered", true, {}, true, {0, 0}, 0},
        {"a listed process", true, {"other", "claiming_resources", "claiming_resources"}, true, {0, -240}, 1},
        {"only processes not listed", true, {"other"}, false, {0, 0}, 0},
        {"the switch off", false, {}, false, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offers.clear();
        // Walks a copy, since RemoveProcess changes the list being read. Removing the total amount
        // also clears a process that was added more than once.
        for (auto& p : std::vector<Process>(processes.Processes()))
            processes.RemoveProcess(p.Name, p.TotalAmount());
        for (auto& name : c.registered) processes.AddProcess(name);
        // The request follows with no frame in between, so the new value has to count at once.
        skipSwitch.SetValue(c.switchOn);
        Seen seen;
        request.Invoke(Request(seen));
        EXPECT_EQ(fly->SkipOffered(), c.offered);
        // An ASSERT, because offers[0] is read next and needs an element to be there.
        ASSERT_EQ(offers.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(offers[0].SkipButtonOffset, c.offset);
            EXPECT_FALSE(offers[0].ResetSkipButtonToOriginalPosition);
        }
        // Sums the units while the flight is still running. The total for the others must equal
        // what the case registered: an offer takes nothing from a process that is not listed.
        int claiming = 0, others = 0;
        for (auto& p : processes.Processes())
            (p.Name == "claiming_resources" ? claiming : others) += p.TotalAmount();
        EXPECT_EQ(claiming, c.claimingLeft);
        EXPECT_EQ(others, int(std::count(c.registered.begin(), c.registered.end(), "other")));
        // Ends the flight before seen goes out of scope, and frees the animation so that the next
        // case's request starts at once instead of waiting in the queue.
        onSkip.Invoke();
    }
}

TEST_F(CurrencyFlyInTest, ACollectionReportsCollectedOnlyAfterTheFlightThenAProgressOfOne) {
    auto& collection = registry.Create<UI_RewardDiceCollection>("DiceCollection");
    collection._onPlayAnimation = &request;
    collection._visibleCurrencyHandler = &visible;
    std::vector<std::string> heard;
    subs += visible.onCurrencyLayerChanged.Add([&](bool up) { heard.push_back(up ? "raise" : "lower"); });
    collection.OnCollected({0, 0}, [&] { heard.push_back("collected"); },
                           [&](float p) { heard.push_back(p == 1.0f ? "progress 1" : "progress"); });
    // Still inside the 1.25 s flight: the bar has been raised above the popups, but nothing may
    // count as collected yet.
    world->Advance(0.9);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "raise");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "collected"), 0);
    world->Advance(1);
    // The raise and the three closing entries make at least four. The ASSERT also keeps
    // heard.end() - 3 from reaching before the start of the list.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              (std::vector<std::string>{"lower", "collected", "progress 1"}));

    // With no fly-in listening it reports at once.
    layer.SetActive(false);
    heard.clear();
    collection.OnCollected({0, 0}, [&] { heard.push_back("collected"); },
                           [&](float p) { heard.push_back(p == 1.0f ? "progress 1" : "progress"); });
    // The comparison is exact and no time has passed: the bar is neither raised nor lowered, and
    // the completion still comes before the progress of 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"collected", "progress 1"}));
}

}  // namespace
}  // namespace kestro::testing
