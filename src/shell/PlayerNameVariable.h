#pragma once
// The persisted local player name; a new player gets "Player#" and three random digits once the
// systems have started (after the storage system has loaded any stored name).
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class PlayerNameVariable : public StringVariable {
  public:
    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};

    void OnEnable() override;
    void OnDisable() override;
    // Gives a default name when none is stored; a stored name is never replaced.
    void OnSystemsInitialized();

  private:
    Subscription systemsSub_;
};

}  // namespace kestro
