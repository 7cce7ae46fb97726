#pragma once
// What a run of the game asked for that nothing received: the "unanswered request" warnings in its
// output whose names are not on the allow-list beside the end-to-end scripts.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestro::testing {

inline std::set<std::string> AllowedUnansweredRequests() {
    std::set<std::string> names;
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "unanswered_requests_allowed.txt");
    std::string line;
    while (std::getline(in, line)) {
        size_t end = line.find_last_not_of(" \t\r");
        if (end == std::string::npos || line[0] == '#') continue;
        names.insert(line.substr(0, end + 1));
    }
    return names;
}

// The names of the unanswered requests in `output` that the allow-list does not name, in order.
inline std::vector<std::string> UnexpectedUnansweredRequests(
    const std::string& output, const std::set<std::string>& allowed = AllowedUnansweredRequests()) {
    static const std::string kMarker = "unanswered request: ";
    std::vector<std::string> out;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find(kMarker);
        if (at == std::string::npos) continue;
        std::string name = line.substr(at + kMarker.size());
        name = name.substr(0, name.find(' '));
        if (!allowed.count(name)) out.push_back(name);
    }
    return out;
}

}  // namespace kestro::testing
