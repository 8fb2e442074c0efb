#pragma once
// The owners of Windows handles and of device-context state. Each kind has one move-only or
// scope-bound owner that gives back what it holds in its destructor, so that no exception can
// leave a device context unreleased, a paint unfinished, a state unrestored or an object
// selected.
//
//   UniqueHandle<Traits>  an owned handle; the traits say which value is empty and how the
//                         handle is given back
//     UniqueGdiObject<H>  a pen, brush, font or bitmap (DeleteObject)
//     UniqueIcon          an icon (DestroyIcon)
//     UniqueEnhMetafile   an enhanced metafile (DeleteEnhMetaFile)
//     UniqueFile          an open file (CloseHandle; INVALID_HANDLE_VALUE is empty)
//     UniqueLocalMemory   memory the system allocated for us (LocalFree)
//   MemoryDC              a memory device context (CreateCompatibleDC .. DeleteDC)
//   PaintDC               a window's paint (BeginPaint .. EndPaint)
//   WindowDC              a window's or the screen's device context (GetDC .. ReleaseDC)
//   SavedDCState          a device context's state (SaveDC .. RestoreDC)
//   SelectedObject        an object selected into a device context (SelectObject .. the old
//                         object selected back)
#include <windows.h>

#include <utility>

template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Empty(); }

  // Takes the new handle and gives back the one held before.
  void Reset(Handle handle = Traits::Empty()) {
    const Handle old = std::exchange(handle_, handle);
    if (old != Traits::Empty() && old != handle) Traits::Close(old);
  }
  // Hands the handle over to the caller, who gives it back from then on.
  Handle Release() { return std::exchange(handle_, Traits::Empty()); }

 private:
  Handle handle_ = Traits::Empty();
};

// The traits of a handle kind whose empty value is null and that the given function gives
// back.
template <class H, auto close>
struct NullableHandleTraits {
  using Handle = H;
  static Handle Empty() { return nullptr; }
  static void Close(Handle handle) { close(handle); }
};

template <class H>
using UniqueGdiObject = UniqueHandle<NullableHandleTraits<H, &DeleteObject>>;
using UniqueIcon = UniqueHandle<NullableHandleTraits<HICON, &DestroyIcon>>;
using UniqueEnhMetafile = UniqueHandle<NullableHandleTraits<HENHMETAFILE, &DeleteEnhMetaFile>>;
using UniqueLocalMemory = UniqueHandle<NullableHandleTraits<HLOCAL, &LocalFree>>;

// A file's handle is INVALID_HANDLE_VALUE when there is none.
struct FileTraits {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle file) { CloseHandle(file); }
};
using UniqueFile = UniqueHandle<FileTraits>;

// A memory device context compatible with the given one (the screen's when null); its Get()
// is null when the system could not make it.
class MemoryDC {
 public:
  explicit MemoryDC(HDC like = nullptr) : dc_(CreateCompatibleDC(like)) {}
  HDC Get() const { return dc_.Get(); }
  explicit operator bool() const { return static_cast<bool>(dc_); }

 private:
  UniqueHandle<NullableHandleTraits<HDC, &DeleteDC>> dc_;
};

// A window's paint, from BeginPaint (which validates the update region) to EndPaint, which
// gives the device context back however the paint ends.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDC() { EndPaint(window_, &paint_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;

  HDC Get() const { return dc_; }
  // The part of the client area that needs painting.
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// The device context of a window's client area, or of the whole screen for a null window.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Everything a device context holds (clipping, origin, selected objects ...), put back as it
// was when the guard was made.
class SavedDCState {
 public:
  explicit SavedDCState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDCState() {
    if (saved_ != 0) RestoreDC(dc_, saved_);
  }
  SavedDCState(const SavedDCState&) = delete;
  SavedDCState& operator=(const SavedDCState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// An object selected into a device context; the object it replaced is selected back, so the
// device context lets go of ours before anyone deletes it.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (old_ != nullptr && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};
