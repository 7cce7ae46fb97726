#pragma once
// A component that tells the script driver's dump what its node stands for beyond the tree's path,
// rectangle and text (a die's face and hold, say). The dump puts the fields under the node's "state".
//
//   struct DieButton : Component, IDumpDetails {
//       void AddDumpDetails(Json& state) const override { state["face"] = face; }
//   };
#include "engine/Json.h"

namespace kestro::engine {

struct IDumpDetails {
    virtual ~IDumpDetails() = default;
    virtual void AddDumpDetails(Json& state) const = 0;
};

}  // namespace kestro::engine
