// Times a program from its start to the mapping of its window, watched from outside on the X
// display that the program draws on:
//
//   startup_watch [--size WxH] [--timeout-ms N] [--timeline] -- program [arguments...]
//
// It asks the X server for the root window's substructure events, starts the program, and
// takes the time from just before the start to the MapNotify of the first window of the given
// size (by default the splash's 422 x 246) -- the moment the window appears on the screen,
// which needs nothing of the program's cooperation. It waits for the program to end and prints
//   mapped_ms <milliseconds>
// With --timeline it also reads the program's standard error for the start-up timeline that
// the launcher writes to the debug channel (under Wine, with the channel warn+debugstr on),
// lines "startup-timeline <FILETIME> <step>", and prints every step in milliseconds from the
// same start, the mapping among them.
//
// Exit code 0; 1 when the program failed (no such window within the time-out, when it is
// killed, or an exit code other than 0); 2 on wrong use.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Options {
  int width = 422;
  int height = 246;
  double timeoutMs = 20000;
  bool timeline = false;
  char** command = nullptr;
};

double Now(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int Usage() {
  std::fprintf(stderr,
               "usage: startup_watch [--size WxH] [--timeout-ms N] [--timeline] -- program "
               "[arguments...]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      if (i + 1 >= argc) return false;
      options.command = argv + i + 1;
      return true;
    }
    if (arg == "--timeline") {
      options.timeline = true;
    } else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
    } else if (arg == "--timeout-ms" && i + 1 < argc) {
      options.timeoutMs = std::atof(argv[++i]);
    } else {
      return false;
    }
  }
  return false;
}

// A window that went away between its MapNotify and our question about it is no error here.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The windows Wine makes and maps, the program's own among them: true for the one wanted.
bool HasSize(Display* display, Window window, const Options& options) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  return attributes.width == options.width && attributes.height == options.height;
}

// One step of the timeline, milliseconds from the program's start.
struct Step {
  double ms;
  std::string name;
};

// "...startup-timeline 133480123456789012 step name\n"..." as Wine writes a debug string (the
// text quoted, its line end escaped), or the bare line.
bool ParseTimelineLine(const std::string& line, double startedUnixMs, Step& step) {
  static const char kTag[] = "startup-timeline ";
  const size_t at = line.find(kTag);
  if (at == std::string::npos) return false;
  const char* number = line.c_str() + at + sizeof kTag - 1;
  char* end = nullptr;
  const unsigned long long filetime = std::strtoull(number, &end, 10);
  if (end == number || *end != ' ') return false;
  std::string name(end + 1);
  for (const char* tail : {"\"", "\\n"}) {
    const size_t n = std::strlen(tail);
    if (name.size() >= n && name.compare(name.size() - n, n, tail) == 0)
      name.resize(name.size() - n);
  }
  // FILETIME: 100 ns units since 1601; the Unix epoch is 11644473600 s later.
  constexpr unsigned long long kUnixEpoch = 116444736000000000ULL;
  const double unixMs = static_cast<double>(filetime - kUnixEpoch) / 1e4;
  step = Step{unixMs - startedUnixMs, name};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_watch: cannot open the display %s\n", XDisplayName(nullptr));
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const int xfd = ConnectionNumber(display);
  fcntl(xfd, F_SETFD, FD_CLOEXEC);

  int errors[2] = {-1, -1};
  if (options.timeline && pipe(errors) != 0) {
    std::perror("startup_watch: pipe");
    return 1;
  }

  const double startedUnixMs = Now(CLOCK_REALTIME);
  const double started = Now(CLOCK_MONOTONIC);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("startup_watch: fork");
    return 1;
  }
  if (child == 0) {
    if (options.timeline) {
      dup2(errors[1], STDERR_FILENO);
      close(errors[0]);
      close(errors[1]);
    }
    execvp(options.command[0], options.command);
    std::perror("startup_watch: exec");
    _exit(127);
  }
  if (options.timeline) {
    close(errors[1]);
    fcntl(errors[0], F_SETFL, O_NONBLOCK);
  }

  double mappedMs = -1;
  int status = 0;
  bool exited = false;
  double exitedAt = 0;
  std::string pending;  // standard error not yet split into lines
  std::vector<Step> steps;
  for (;;) {
    pollfd fds[2] = {{xfd, POLLIN, 0}, {errors[0], POLLIN, 0}};
    poll(fds, options.timeline && errors[0] >= 0 ? 2 : 1, 10);
    const double now = Now(CLOCK_MONOTONIC);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && mappedMs < 0 && HasSize(display, event.xmap.window, options))
        mappedMs = now - started;
    }
    if (options.timeline && errors[0] >= 0) {
      char chunk[4096];
      ssize_t got;
      while ((got = read(errors[0], chunk, sizeof chunk)) > 0) pending.append(chunk, got);
      if (got == 0) {
        close(errors[0]);
        errors[0] = -1;
      }
      size_t end;
      while ((end = pending.find('\n')) != std::string::npos) {
        Step step;
        if (ParseTimelineLine(pending.substr(0, end), startedUnixMs, step)) steps.push_back(step);
        pending.erase(0, end + 1);
      }
    }
    if (!exited && waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      exitedAt = now;
    }
    if (!exited && mappedMs < 0 && now - started > options.timeoutMs) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      std::fprintf(stderr, "startup_watch: no %dx%d window mapped within %.0f ms\n", options.width,
                   options.height, options.timeoutMs);
      return 1;
    }
    // Programs the watched one started may hold its standard error a while longer.
    if (exited && (errors[0] < 0 || now - exitedAt > 2000)) break;
  }

  if (mappedMs < 0) {
    std::fprintf(stderr, "startup_watch: the program ended without mapping a %dx%d window\n",
                 options.width, options.height);
    return 1;
  }
  std::printf("mapped_ms %.1f\n", mappedMs);
  if (options.timeline) {
    steps.push_back(Step{0, "program started (the watcher's clock)"});
    steps.push_back(Step{mappedMs, "window mapped (X server)"});
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.ms < b.ms; });
    double previous = 0;
    for (const Step& step : steps) {
      std::printf("  %8.1f ms  (+%6.1f)  %s\n", step.ms, step.ms - previous, step.name.c_str());
      previous = step.ms;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "startup_watch: the program ended with status %d\n",
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 1;
  }
  return 0;
}
