#pragma once
#include <string>

namespace kestro::engine {
class Random;
// A random (version 4) GUID in its 36-character text form, lower case.
std::string NewGuid(Random& random);
}  // namespace kestro::engine
