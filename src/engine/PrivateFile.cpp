/*
 * Creates files and folders through POSIX calls with the mode given at creation, so they are not
 * open to others even briefly.
 */
#include "engine/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace kestro::engine {

namespace {
// Reads errno, so call it straight after the failing system call.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

bool CreatePrivateFile(const std::string& path, std::string* error) {
    // No O_TRUNC: an existing file keeps what it holds, and its mode.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return Fail(error, "cannot create " + path);
    ::close(fd);
    return true;
}

bool CreatePrivateDirectories(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> missing;
    std::error_code ec;
    fs::path start = fs::path(path).lexically_normal();
    if (!start.has_filename()) start = start.parent_path();  // "a/b/" names the folder "a/b"
    // Collects missing folders from the deepest up; the root is its own parent, hence the break
    // below.
    for (fs::path p = start; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    // Parents come first: if only "a" exists, "a/b/c" makes "a/b", then "a/b/c". EEXIST is
    // accepted because something else may have created the folder meanwhile.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return Fail(error, "cannot create " + it->string());
    // Also catches a plain file already at the path, which the walk above counts as existing.
    if (!fs::is_directory(path, ec)) {
        if (error) *error = path + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace kestro::engine
