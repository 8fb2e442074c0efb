#include "platform/graphics/Screen.h"

#include "platform/sys/Handles.h"

ScreenResolution ScreenPixelsPerInch() {
  // A memory device context answers with the screen's resolution and costs far less to make
  // than the screen's own, which nothing before the first paint needs.
  static const ScreenResolution resolution = [] {
    const MemoryDC screen;
    return ScreenResolution{GetDeviceCaps(screen.Get(), LOGPIXELSX),
                            GetDeviceCaps(screen.Get(), LOGPIXELSY)};
  }();
  return resolution;
}
