#pragma once
// The start-up timeline, for finding where the time before the splash goes. When the
// environment variable QUASAL_STARTUP_TIMELINE is set (to anything), the program notes the
// moment each start-up step ends, and WriteStartupTimeline sends the notes to the debug channel
// (OutputDebugStringA), one line each, the process's creation first:
//   startup-timeline <the moment as a FILETIME> <step>
// Unset -- every normal run -- a note costs the test of one flag, and nothing is kept or
// written. The program writes no file either way. scripts/startup-bench.sh --timeline shows the
// lines (under Wine the channel is warn+debugstr).

// Notes that a step ended now: `what`, followed by `detail` when one is given (a class name).
// Both are copied, cut to a short line; notes beyond the first few dozen are dropped.
void NoteStartupStep(const char* what, const char* detail = nullptr);

// Sends the notes taken so far to the debug channel, then forgets them.
void WriteStartupTimeline();
