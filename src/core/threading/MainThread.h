#pragma once

#include <functional>

namespace vallowyn {

class Scope;

// Hands work to the thread that runs the frame loop. What an action throws is logged and never reaches the caller.
namespace MainThread {

// Makes the calling thread the main one, and starts taking work from the others. Until then every thread counts as it.
void Init();

// Whether the calling thread is the main one; before Init, every thread is.
bool IsMainThread();

// On the main thread the action runs before this returns; from any other thread it runs in the next frame.
void Dispatch(std::function<void()> action);

// Runs the action in the next frame, in the order of posting, unless its owner has ended. For the main thread only.
void DispatchOnNextFrame(const Scope& owner, std::function<void()> action);

} // namespace MainThread

} // namespace vallowyn
