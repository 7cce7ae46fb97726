/*
 * Replaces a file by filling a temporary neighbour and renaming it, deleting the temporary if
 * writing or renaming fails.
 */
#include "engine/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kestro::engine {

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Flushing brings out errors still hidden in the buffer, such as a full disk, before the
        // rename.
        out.flush();
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace kestro::engine
