#pragma once

#include <functional>

#include "core/threading/AppModel.h"

namespace vallowyn {

class Scope;

// The queue of view-model refreshes. It is drained once a frame, after all updates, under one read guard.
namespace UserThread {

// Starts the draining. Doing so twice is harmless.
void Initialize();
// Stops the draining until the next Initialize.
void Dispose();

// A refresh that is queued during a drain runs in that same drain. One whose owner has ended is skipped.
void Enqueue(const Scope& owner, std::function<void(const UserReadGuard&)> refresh);

} // namespace UserThread

// What must be running before the first scene is loaded.
namespace ViewInit {

void Initialize();

} // namespace ViewInit

} // namespace vallowyn
