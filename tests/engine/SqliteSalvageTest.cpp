#include <gtest/gtest.h>

#include <random>

#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/SqliteSalvage.h"
#include "engine/TempDir.h"

namespace kestro::engine {
namespace {

using kestro::testing::TempDir;

// The bytes of a store with short rows, long rows (overflow chains) and a deleted stretch (free pages).
std::string SampleStoreImage() {
    TempDir dir;
    ManualClock clock;
    const std::string file = dir.File("store.db");
    {
        auto store = SqliteKeyValueStore::Open(file, clock).store;
        for (int i = 0; i < 600; ++i)
            store->Set("key_" + std::to_string(i),
                       i % 50 == 0 ? std::string(6000, 'v') : "value " + std::to_string(i));
        store->Flush();
        for (int i = 100; i < 300; ++i) store->Delete("key_" + std::to_string(i));
        store->Flush();
    }
    return TempDir::Read(file);
}

TEST(SqliteSalvageTest, AnIntactImageGivesBackExactlyItsRowsFromTheTreeOrFromAScan) {
    const std::string image = SampleStoreImage();
    for (uint32_t root : {2u, 0u}) {
        SCOPED_TRACE(root);
        SalvagedRows salvaged = SalvageKeyValueRows(image, root);
        // Rows deleted before the image was taken stay deleted: freed pages are not read.
        EXPECT_EQ(salvaged.rows.size(), 400u);
        EXPECT_EQ(salvaged.cellsLost, 0);
        EXPECT_EQ(salvaged.pagesLost, 0);
        for (auto& [key, value] : salvaged.rows) {
            int i = std::stoi(key.substr(4));
            EXPECT_TRUE(i < 100 || i >= 300) << key;
            EXPECT_EQ(value, i % 50 == 0 ? std::string(6000, 'v') : "value " + std::to_string(i)) << key;
        }
    }
}

TEST(SqliteSalvageTest, DamagedImagesNeverReadOutsideTheFile) {
    // Random damage of every kind (page headers, cell pointers, overflow links, cuts) must end in lost
    // rows, never in a crash or a read past the bytes (the sanitizer build checks the latter).
    const std::string image = SampleStoreImage();
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = image;
        std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
        const int hits = 1 + round % 40;
        for (int i = 0; i < hits; ++i) bytes[at(rng)] = char(rng());
        if (round % 3 == 0) bytes.resize(at(rng));
        for (uint32_t root : {2u, 0u, 1u, 999999u}) {
            SalvagedRows salvaged = SalvageKeyValueRows(bytes, root);
            EXPECT_LE(salvaged.rows.size(), 4000u);
        }
    }
    EXPECT_TRUE(SalvageKeyValueRows("", 0).rows.empty());
    EXPECT_TRUE(SalvageKeyValueRows("not a database at all", 2).rows.empty());
}

}  // namespace
}  // namespace kestro::engine
