#pragma once
// The save of an unfinished match, as far as the match hub reads it: whether a restore is still under
// way (a continued match is restored on the frame after play begins). Saving and continuing extend
// this asset.
#include "foundation/Asset.h"

namespace kestro {

class SaveSystem : public Asset {
  public:
    bool LoadingInProgress = false;
};

}  // namespace kestro
