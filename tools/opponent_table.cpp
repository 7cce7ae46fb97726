// Prints how the opponent ramp plays: for each range of the player's match numbers, the share of
// matches the local player wins, the mean final scores, and how often the player's first roll of a turn
// is five of a kind. Matches run through the real match code (BotMatchSimulator) on several threads;
// each block of matches has its own seed, so the table does not depend on the number of threads.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BotMatchSimulator.h"
#include "foundation/RemoteConfigSystem.h"

namespace {

using namespace kestro;

struct Row {
    int first = 0, last = 0;  // match numbers, both included
    double targetWin = 0;     // percent
    const char* label = "";
};

struct Totals {
    int64_t matches = 0, wins = 0, draws = 0, unfinished = 0;
    int64_t playerScore = 0, opponentScore = 0, turns = 0, firstRollKestros = 0, openingKestros = 0;
    void Add(const Totals& o) {
        matches += o.matches;
        wins += o.wins;
        draws += o.draws;
        unfinished += o.unfinished;
        playerScore += o.playerScore;
        opponentScore += o.opponentScore;
        turns += o.turns;
        firstRollKestros += o.firstRollKestros;
        openingKestros += o.openingKestros;
    }
};

constexpr int kBlock = 250;

// Matches of one block, their match numbers cycling through the row's range.
Totals PlayBlock(const std::string& document, const Row& row, uint64_t seed, int firstMatch, int count) {
    BotMatchSimulator sim(seed, document);
    Totals t;
    const int span = row.last - row.first + 1;
    for (int i = 0; i < count; ++i) {
        sim.gamesPlayed = row.first + (firstMatch + i) % span - 1;
        BotMatchResult r = sim.PlayMatch();
        ++t.matches;
        if (!r.completed) {
            ++t.unfinished;
            continue;
        }
        t.wins += r.playerScore > r.opponentScore;
        t.draws += r.playerScore == r.opponentScore;
        t.playerScore += r.playerScore;
        t.opponentScore += r.opponentScore;
        t.turns += r.playerTurns;
        t.firstRollKestros += r.playerFirstRollKestros;
        t.openingKestros += r.openingKestro;
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays simulated matches against the computer opponent at every step of its ramp"};
    int matches = 10000;
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    uint64_t seed = 1;
    std::string config = DefaultRemoteConfigPath();
    app.add_option("--matches", matches, "matches per row")->check(CLI::PositiveNumber);
    app.add_option("--threads", threads, "threads to play on")->check(CLI::Range(1u, 64u));
    app.add_option("--seed", seed, "first seed of the blocks");
    app.add_option("--config", config, "remote-config document whose ramp is played")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(config);
    std::stringstream text;
    text << in.rdbuf();
    const std::string document = text.str();

    const std::vector<Row> rows = {
        {1, 3, 80, "1-3"}, {4, 9, 65, "4-9"}, {10, 29, 55, "10-29"}, {30, 129, 50, "30+"}};
    struct Job {
        size_t row;
        int firstMatch, count;
    };
    std::vector<Job> jobs;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int m = 0; m < matches; m += kBlock) jobs.push_back({r, m, std::min(kBlock, matches - m)});

    std::vector<Totals> totals(rows.size());
    std::mutex mutex;
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t j; (j = next++) < jobs.size();) {
            const Job& job = jobs[j];
            // Seeds of different runs stay apart, so a second seed is a fresh sample.
            Totals t = PlayBlock(document, rows[job.row], seed * 1000003 + j, job.firstMatch, job.count);
            std::lock_guard lock(mutex);
            totals[job.row].Add(t);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    std::printf("Opponent ramp from %s, %d matches per row\n\n", config.c_str(), matches);
    // Five of a kind on the first roll: of the match (every category open), and of every turn.
    std::printf("%-7s %8s %7s %7s %12s %14s %15s %15s\n", "matches", "target %", "win %", "draw %",
                "player mean", "opponent mean", "5oak opening %", "5oak any turn %");
    int status = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Totals& t = totals[r];
        const double finished = double(std::max<int64_t>(1, t.matches - t.unfinished));
        std::printf("%-7s %8.0f %7.1f %7.1f %12.1f %14.1f %15.2f %15.2f\n", rows[r].label, rows[r].targetWin,
                    100.0 * double(t.wins) / finished, 100.0 * double(t.draws) / finished,
                    double(t.playerScore) / finished, double(t.opponentScore) / finished,
                    100.0 * double(t.openingKestros) / finished,
                    100.0 * double(t.firstRollKestros) / double(std::max<int64_t>(1, t.turns)));
        if (t.unfinished) {
            std::fprintf(stderr, "%lld matches of row %s did not finish\n", (long long)t.unfinished,
                         rows[r].label);
            status = 1;
        }
    }
    std::printf(
        "\nA row's matches cycle through its match numbers (30+: 30 to 129). Win: the player's total is\n"
        "higher. 5oak: the player's first roll shows five of a kind, at the match's opening roll (every\n"
        "category open) and at the first roll of any turn; fair dice give 0.08%%.\n");
    return status;
}
