#include "platform/graphics/Screen.h"

#include "platform/sys/Handles.h"

ScreenResolution ScreenPixelsPerInch() {
  const WindowDC screen(nullptr);
  return ScreenResolution{GetDeviceCaps(screen.Get(), LOGPIXELSX),
                          GetDeviceCaps(screen.Get(), LOGPIXELSY)};
}
