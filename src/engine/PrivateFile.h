#pragma once
// Files and folders that only the player's own account may read: the data folder is 0700, the files
// in it 0600, whatever the umask. Only what is created here gets these modes; a file that already
// exists keeps its content and is never truncated.
#include <string>

namespace kestro::engine {

// Creates `path` with mode 0600 when it does not exist. False (with `error` set) when it cannot be
// created; an existing file is left as it is and counts as success.
bool CreatePrivateFile(const std::string& path, std::string* error = nullptr);

// Creates every missing folder of `path` with mode 0700. False (with `error` set) when one cannot be
// created or `path` is not a folder.
bool CreatePrivateDirectories(const std::string& path, std::string* error = nullptr);

}  // namespace kestro::engine
