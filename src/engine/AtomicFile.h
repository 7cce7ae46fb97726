#pragma once
// Writes a whole file so that a reader, or a kill in the middle, sees the old file or the new one, never
// a part: the bytes go to "<path>.tmp", which is then renamed over the path.
//
//   if (!engine::WriteFileAtomically("board.json", json)) Fail("cannot write board.json");
#include <string>
#include <string_view>

namespace kestro::engine {

// False, with nothing left behind, when the file cannot be written or renamed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace kestro::engine
