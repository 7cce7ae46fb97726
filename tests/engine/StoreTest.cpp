// The simulated stores: prices, answers that come once and never inside the purchase call, and the
// ledger that keeps a confirmed transaction (and a pending one, confirmed by the next start) until the
// game finishes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/Store.h"
#include "engine/StorePlaceholder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {
namespace {

namespace fs = std::filesystem;

// The main thread's queue, run by hand.
struct Posted {
    std::vector<std::function<void()>> queue;
    // The returned function captures this, so the Posted must outlive every store given it and
    // must not be moved or copied in the meantime.
    SimulatedStore::Post Post() {
        return [this](std::function<void()> fn) { queue.push_back(std::move(fn)); };
    }
    // Runs until nothing is left and returns how many functions ran. Work posted by a running
    // function goes into the fresh queue and is run by the next round of the loop, so a function
    // that kept posting itself would never let this return.
    int Run() {
        int n = 0;
        while (!queue.empty()) {
            // The batch is taken out before anything runs: a function may post again, and growing
            // the vector being iterated would invalidate the loop's iterators. A moved-from vector
            // has unspecified contents, hence the clear.
            auto batch = std::move(queue);
            queue.clear();
            for (auto& fn : batch) fn(), ++n;
        }
        return n;
    }
};

// Gives the tests an empty directory, a price list and a hand-run queue. A restart of the game is
// played by opening another store on the same ledger path.
class StoreTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's ledger. The
    // ledger path below is built from this member, so dir has to stay declared first.
    fs::path dir = fs::temp_directory_path() / ("kestro-store-" + std::to_string(::getpid()));
    std::string ledger = (dir / "store-transactions.json").string();
    Posted main;
    std::map<std::string, std::string> prices{{"dice_pack_1", "$0.99"}, {"coins_pack_1", "0,99 €"}};

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Leaves an existing ledger file in place, so what an earlier store wrote is there for the
    // next one to find.
    std::unique_ptr<HeadlessStore> Open() {
        return std::make_unique<HeadlessStore>(main.Post(), prices, ledger);
    }
};

TEST_F(StoreTest, EachOutcomeIsAnsweredOnceOnTheNextTurnAndOnlyConfirmedAndPendingAreKept) {
    struct Case {
        PurchaseOutcome outcome;
        const char* product;
        PurchaseOutcome answered;
        bool hasId;
        // Whether the ledger holds an entry for the purchase once it has been answered.
        bool kept;
    };
    const Case cases[] = {
        {PurchaseOutcome::Confirmed, "dice_pack_1", PurchaseOutcome::Confirmed, true, true},
        {PurchaseOutcome::Pending, "dice_pack_1", PurchaseOutcome::Pending, true, true},
        {PurchaseOutcome::Cancelled, "dice_pack_1", PurchaseOutcome::Cancelled, false, false},
        {PurchaseOutcome::Failed, "dice_pack_1", PurchaseOutcome::Failed, false, false},
        // An unknown product is never sold, whatever the tester chose.
        {PurchaseOutcome::Confirmed, "no_such_pack", PurchaseOutcome::Failed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.outcome)) + " " + c.product);
        // Without this the Pending case would also find the entry left by the Confirmed case and
        // count 2 instead of 1.
        fs::remove(ledger);
        auto store = Open();
        store->nextOutcome = c.outcome;
        std::vector<PurchaseResult> answers;
        store->Purchase(c.product, [&](const PurchaseResult& r) { answers.push_back(r); });
        EXPECT_TRUE(answers.empty()) << "never inside the purchase call";
        main.Run();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].outcome, c.answered);
        EXPECT_EQ(answers[0].productId, c.product);
        EXPECT_EQ(!answers[0].transactionId.empty(), c.hasId);
        EXPECT_EQ(store->Ledger().Entries().size(), c.kept ? 1u : 0u);
    }
}

// The id is taken from the first run's answer, and the later starts must hand over that same id.
TEST_F(StoreTest, AnUnfinishedConfirmationReturnsAtEveryStartUntilFinished) {
    std::string id;
    {
        auto store = Open();
        store->Purchase("dice_pack_1", [&](const PurchaseResult& r) { id = r.transactionId; });
        main.Run();
        ASSERT_FALSE(id.empty());
    }  // killed before the game finished it
    // Neither start calls Finish, so the second pass shows that handing a transaction to a
    // listener does not by itself take it out of the ledger.
    for (int start = 0; start < 2; ++start) {
        auto store = Open();
        std::vector<StoreTransaction> handed;
        store->SetTransactionListener([&](const StoreTransaction& t) { handed.push_back(t); });
        main.Run();
        ASSERT_EQ(handed.size(), 1u) << "start " << start;
        EXPECT_EQ(handed[0].id, id);
        EXPECT_EQ(handed[0].productId, "dice_pack_1");
    }
    // This temporary store is gone at the end of the statement, so the next one can know of the
    // finish only through the ledger file. It also shows that finishing needs no listener.
    Open()->Finish(id);
    auto store = Open();
    int handed = 0;
    store->SetTransactionListener([&](const StoreTransaction&) { ++handed; });
    main.Run();
    EXPECT_EQ(handed, 0);
}

TEST_F(StoreTest, APendingPurchaseIsConfirmedByTheNextStartOrInThisRunWhenTheTesterSaysSo) {
    auto store = Open();
    store->nextOutcome = PurchaseOutcome::Pending;
    std::string id;
    store->Purchase("dice_pack_1", [&](const PurchaseResult& r) { id = r.transactionId; });
    std::vector<StoreTransaction> handed;
    // Set after the purchase but before the queue runs, so a pending purchase wrongly announced as
    // a transaction would be caught by the emptiness check below.
    store->SetTransactionListener([&](const StoreTransaction& t) { handed.push_back(t); });
    main.Run();
    EXPECT_TRUE(handed.empty()) << "a pending purchase is not a confirmation";
    // The return value is the number of pending purchases confirmed, here the single dice pack.
    // The listener's call is looked for after the queue has run again.
    EXPECT_EQ(store->ConfirmPending(), 1);
    main.Run();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].id, id);

    // A second pending one, left for the next start.
    store->Purchase("coins_pack_1", [](const PurchaseResult&) {});
    main.Run();
    // The old store goes before the next opens, as in a real restart, so two stores never work on
    // the ledger at once.
    store.reset();
    auto next = Open();
    handed.clear();
    next->SetTransactionListener([&](const StoreTransaction& t) { handed.push_back(t); });
    main.Run();
    // The dice pack was confirmed in the first run but never finished, so it comes back beside the
    // coins pack. They arrive in the order they were bought, which puts the coins pack at index 1.
    ASSERT_EQ(handed.size(), 2u) << "both are unfinished confirmations now";
    EXPECT_EQ(handed[1].productId, "coins_pack_1");
    EXPECT_NE(handed[0].id, handed[1].id) << "ids are never reused";
}

TEST_F(StoreTest, HeldAnswersWaitForCompleteAndPricesAreTheFilesOrEmpty) {
    auto store = Open();
    // With hold set, running the queue delivers nothing: the answer stays counted in Held until
    // Complete releases it, and Complete returns how many it released.
    store->hold = true;
    int answers = 0;
    store->Purchase("dice_pack_1", [&](const PurchaseResult&) { ++answers; });
    main.Run();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(store->Held(), 1u);
    EXPECT_EQ(store->Complete(), 1);
    main.Run();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(store->PriceText("coins_pack_1"), "0,99 €");
    EXPECT_EQ(store->PriceText("unknown"), "");
}

TEST(StorePrices, ADocumentOfPricesOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        // The number of prices kept, compared only when the document is accepted.
        size_t count;
    };
    // A bad entry costs only itself: in the second case the number 2 and the empty product name
    // are dropped and "a" remains, giving 1. A missing or wrongly typed products member fails the
    // whole document, while an empty object is a valid list of none.
    const Case cases[] = {
        {R"({"products": {"a": "$1", "b": "2 €"}})", true, 2},
        {R"({"products": {"a": "$1", "b": 2, "": "$3"}})", true, 1},
        {R"({"products": {}})", true, 0},
        {R"({"products": []})", false, 0},
        {R"({})", false, 0},
        {R"([1, 2])", false, 0},
        {R"({"products": {"a": "$1")", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        auto prices = ParseStorePrices(c.text, &why);
        EXPECT_EQ(prices.has_value(), c.ok) << why;
        if (prices) {
            EXPECT_EQ(prices->size(), c.count);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
    // The document is well formed but its price is 2 << 20 = 2097152 characters long, so it is
    // refused for its size.
    EXPECT_FALSE(ParseStorePrices(R"({"products": {"a": ")" + std::string(2 << 20, 'x') + R"("}})"));
    EngineLog log;
    RecordingEngineLog lines(log);
    // A file that cannot be read gives an empty price list and a log line instead of an error, so
    // the caller needs no separate failure path.
    EXPECT_TRUE(LoadStorePrices("/no/such/prices.json", &log).empty());
    EXPECT_TRUE(lines.Contains("no product can be bought"));
}

TEST_F(StoreTest, ABrokenLedgerIsSetAsideAndPurchasesGoOn) {
    // The fixed seed makes the damage the same on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    const std::string good = R"({"next": 4, "transactions": [{"id": "sim-3", "product": "dice_pack_1"}]})";
    // Even rounds cut the text to between 0 and size - 1 bytes, so at least the closing brace is
    // lost. Odd rounds overwrite three bytes, which may hit the same place twice or leave a ledger
    // that still parses.
    for (int i = 0; i < 60; ++i) {
        std::string text = good;
        // Random damage: cut short, or bytes changed.
        if (i % 2 == 0)
            text.resize(random() % text.size());
        else
            for (int k = 0; k < 3; ++k) text[random() % text.size()] = char(random() % 256);
        { std::ofstream(ledger, std::ios::binary) << text; }
        auto store = Open();
        for (const auto& e : store->Ledger().Entries()) EXPECT_FALSE(e.id.empty());
        store->Purchase("dice_pack_1", [](const PurchaseResult&) {});
        main.Run();
        // The damaged text may or may not still yield its old entry, so the exact count is open.
        // The new purchase must be there either way.
        EXPECT_GE(store->Ledger().Entries().size(), 1u);
        auto again = StoreLedger::Parse(store->Ledger().Text());
        ASSERT_TRUE(again.has_value()) << "what is written reads back";
        EXPECT_EQ(again->Entries().size(), store->Ledger().Entries().size());
        // Both files go, so the next round sees neither this round's ledger nor its set-aside
        // copy.
        fs::remove(ledger);
        fs::remove(ledger + ".bad");
    }
    // A ledger of another kind is set aside, not lost.
    { std::ofstream(ledger) << "[not a ledger"; }
    // Opening is enough to set the file aside; no purchase is needed.
    Open();
    EXPECT_TRUE(fs::exists(ledger + ".bad"));
}

// Each pass buys once through the sheet and tries a second purchase meanwhile. The refusal is
// answered first, so answers[0] belongs to the second purchase and answers[1] to the button.
TEST(StorePlaceholderTest, TheSheetShowsThePriceAndEachButtonEndsThePurchaseWithItsOutcome) {
    struct Case {
        const char* button;
        PurchaseOutcome outcome;
    };
    for (Case c :
         {Case{"BuyButton", PurchaseOutcome::Confirmed}, Case{"CancelButton", PurchaseOutcome::Cancelled},
          Case{"TestFailButton", PurchaseOutcome::Failed},
          Case{"TestPendingButton", PurchaseOutcome::Pending}}) {
        SCOPED_TRACE(c.button);
        FrameLoop loop;
        Scene scene(loop);
        Posted main;
        PlaceholderStore store(scene, main.Post(), {{"dice_pack_1", "$0.99"}}, "");
        std::vector<PurchaseResult> answers;
        store.Purchase("dice_pack_1", [&](const PurchaseResult& r) { answers.push_back(r); });
        StorePlaceholder* sheet = store.Current();
        ASSERT_NE(sheet, nullptr);
        Node* price = sheet->GetNode().Find("Panel/Price");
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->GetComponent<Text>()->text(), "$0.99");
        // A second purchase while the sheet is up is refused.
        store.Purchase("dice_pack_1", [&](const PurchaseResult& r) { answers.push_back(r); });
        main.Run();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
        Button* button = sheet->GetNode().Find(std::string("Panel/") + c.button)->GetComponent<Button>();
        // Raised twice, like a double tap before the sheet is gone: the second must not add a
        // third answer.
        button->onClick.Raise();
        button->onClick.Raise();
        loop.Frames(1);
        main.Run();
        ASSERT_EQ(answers.size(), 2u) << "answered once";
        EXPECT_EQ(answers[1].outcome, c.outcome);
        EXPECT_EQ(store.Current(), nullptr);
    }
    // A sheet destroyed any other way answers cancelled.
    FrameLoop loop;
    Scene scene(loop);
    Posted main;
    PlaceholderStore store(scene, main.Post(), {{"dice_pack_1", "$0.99"}}, "");
    std::vector<PurchaseOutcome> outcomes;
    store.Purchase("dice_pack_1", [&](const PurchaseResult& r) { outcomes.push_back(r.outcome); });
    // No button is pressed here, so the answer has to come from the sheet's own destruction.
    // Without it the buyer would wait forever.
    scene.Destroy(store.Current()->GetNode());
    loop.Frames(1);
    main.Run();
    EXPECT_EQ(outcomes, std::vector<PurchaseOutcome>{PurchaseOutcome::Cancelled});
}

}  // namespace
}  // namespace kestro::engine
