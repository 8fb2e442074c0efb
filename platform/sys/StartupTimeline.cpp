#include "platform/sys/StartupTimeline.h"

#include <windows.h>

#include <cstdio>
#include <iterator>

namespace {

struct Note {
  LONGLONG counter;  // QueryPerformanceCounter
  char step[72];
};

struct Timeline {
  LONGLONG frequency = 1;
  // The same moment on both clocks: the counter for the notes, the system time for the lines.
  LONGLONG counterAtStart = 0;
  ULONGLONG filetimeAtStart = 0;
  Note notes[48];
  int count = 0;
};

ULONGLONG FileTimeNow() {
  // The precise clock where the system has one (not every Windows the program runs on does).
  using PreciseTime = void(WINAPI*)(FILETIME*);
  static const auto precise = reinterpret_cast<PreciseTime>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
  FILETIME now;
  if (precise) {
    precise(&now);
  } else {
    GetSystemTimeAsFileTime(&now);
  }
  return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

Timeline* Started() {
  static Timeline* const timeline = []() -> Timeline* {
    if (GetEnvironmentVariableA("QUASAL_STARTUP_TIMELINE", nullptr, 0) == 0) return nullptr;
    static Timeline t;
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    t.frequency = value.QuadPart;
    t.filetimeAtStart = FileTimeNow();
    QueryPerformanceCounter(&value);
    t.counterAtStart = value.QuadPart;
    return &t;
  }();
  return timeline;
}

void WriteLine(ULONGLONG filetime, const char* step) {
  char line[128];
  std::snprintf(line, sizeof line, "startup-timeline %llu %s\n", filetime, step);
  OutputDebugStringA(line);
}

}  // namespace

void NoteStartupStep(const char* what, const char* detail) {
  Timeline* timeline = Started();
  if (!timeline || timeline->count == static_cast<int>(std::size(timeline->notes))) return;
  Note& note = timeline->notes[timeline->count++];
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  note.counter = now.QuadPart;
  if (detail) {
    std::snprintf(note.step, sizeof note.step, "%s %s", what, detail);
  } else {
    std::snprintf(note.step, sizeof note.step, "%s", what);
  }
}

void WriteStartupTimeline() {
  Timeline* timeline = Started();
  if (!timeline) return;
  FILETIME created, exited, kernel, user;
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
    WriteLine((static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime,
              "process created");
  }
  for (int i = 0; i < timeline->count; ++i) {
    const Note& note = timeline->notes[i];
    // 100 ns units, as a FILETIME counts.
    const ULONGLONG since = static_cast<ULONGLONG>((note.counter - timeline->counterAtStart) *
                                                   10000000.0 / timeline->frequency);
    WriteLine(timeline->filetimeAtStart + since, note.step);
  }
  timeline->count = 0;
}
