#pragma once
// The test thread's own message queue, for tests that run windows in their own process.
#include <chrono>
#include <functional>

// True when the thread's quit message is waiting, which closing a program's main form
// posts; takes it away, so that it reaches no later test.
bool QuitPosted();
// True while the quit message waits, which it leaves in place.
bool QuitWaiting();

// Runs pump (one round of the message loop under test) until done answers true; false when
// it still does not after `limit`. Between rounds it waits for the next message, or briefly
// for what changes with no message to this thread.
bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
