#pragma once
// The engine's listener lists and subscription handles, under the game's namespace.
#include "engine/Subscription.h"

namespace kestro {
using engine::ListenerList;
using engine::ListenerListBase;
using engine::Subscription;
using engine::SubscriptionBag;
}  // namespace kestro
