// The salvage of a damaged store file: whatever the bytes, it ends with the rows it could read and a
// count of what it lost, never a crash or a read outside the file. The first byte picks the root page
// (0: scan every page), the rest is the file.
#include <cstdint>
#include <string>

#include "engine/SqliteSalvage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint32_t rootPage = data[0] % 4;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto salvaged = kestro::engine::SalvageKeyValueRows(bytes, rootPage);
    if (salvaged.cellsLost < 0 || salvaged.pagesLost < 0 || salvaged.EstimatedRowsLost() < 0) __builtin_trap();
    return 0;
}
