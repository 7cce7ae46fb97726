// Kills a process that saves every "frame" at random moments and checks that the store it leaves
// behind always opens and holds one whole save: never a torn batch, never a lost commit.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TempDir.h"

namespace kestro::engine {
namespace {

using kestro::testing::TempDir;
namespace fs = std::filesystem;

constexpr int kKeys = 300;

std::string KeyName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "key_%03d", i);
    return buf;
}

// The child: continues from the last committed save and writes every key each frame, forever.
// It writes one byte to `ready` once its first save is committed, so that a loaded machine still sees
// the kills land among saves.
[[noreturn]] void WriteFramesUntilKilled(const std::string& file, int ready) {
    // A parent that does not wait for the ready byte closes its end: the write may then fail, harmlessly.
    ::signal(SIGPIPE, SIG_IGN);
    ManualClock clock;
    auto opened = SqliteKeyValueStore::Open(file, clock);
    if (!opened.store) ::_exit(2);
    long counter = 0;
    if (auto v = opened.store->Get(KeyName(0))) counter = std::stol(v->substr(v->find(':') + 1)) + 1;
    for (bool first = true;; ++counter, first = false) {
        for (int i = 0; i < kKeys; ++i)
            opened.store->Set(KeyName(i), KeyName(i) + ":" + std::to_string(counter));
        if (!opened.store->Flush()) ::_exit(3);
        if (first && ::write(ready, "r", 1) != 1 && errno != EPIPE) ::_exit(4);
    }
}

// The counter of the save the store holds, or -1 when it holds none; fails the test on a torn save.
long CheckWholeSave(SqliteKeyValueStore& store) {
    auto keys = store.Keys();
    if (keys.empty()) return -1;
    EXPECT_EQ(keys.size(), size_t(kKeys));
    long counter = -2;
    for (int i = 0; i < kKeys; ++i) {
        auto value = store.Get(KeyName(i));
        if (!value) {
            ADD_FAILURE() << KeyName(i) << " missing";
            continue;
        }
        const std::string prefix = KeyName(i) + ":";
        if (value->rfind(prefix, 0) != 0) {
            ADD_FAILURE() << KeyName(i) << " holds a value never written to it: " << *value;
            continue;
        }
        long c = std::stol(value->substr(prefix.size()));
        if (counter == -2) counter = c;
        EXPECT_EQ(c, counter) << KeyName(i) << " belongs to another save";
    }
    return counter;
}

TEST(StoreKillTest, KilledMidSaveTheStoreOpensWithOneWholeSave) {
    TempDir dir;
    const std::string file = dir.File("store.db");
    std::mt19937 rng(20260101);
    std::uniform_int_distribution<int> sleepMicros(0, 20000);
    long lastSeen = -1;
    int savesSeen = 0;

    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Now and then start from no file and kill without waiting, so creation and opening are killed too;
        // otherwise the random moment is counted from the open store, so it falls among the saves.
        const bool fresh = kill % 10 == 0;
        if (fresh) {
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
            lastSeen = -1;
        }
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            WriteFramesUntilKilled(file, ready[1]);
        }
        ::close(ready[1]);
        char byte;
        if (!fresh) (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with " << WEXITSTATUS(status);

        ManualClock clock;
        auto opened = SqliteKeyValueStore::Open(file, clock);
        ASSERT_TRUE(opened.store) << opened.result.message;
        ASSERT_NE(opened.result.status, SqliteOpenResult::Status::MovedAside) << opened.result.message;
        long counter = CheckWholeSave(*opened.store);
        EXPECT_GE(counter, lastSeen) << "a committed save was lost";
        if (counter > lastSeen) ++savesSeen;
        lastSeen = counter;
    }
    // The writer must actually have got saves in, or the test proves nothing.
    EXPECT_GT(savesSeen, 10);
}

}  // namespace
}  // namespace kestro::engine
