#include "tests/support/GdiCapture.h"

#include <map>

PixelBuffer::PixelBuffer(int width, int height, COLORREF fill) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc_ = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<std::uint32_t*>(bits);
  old_ = SelectObject(dc_, bitmap_);
  const std::uint32_t value = GetRValue(fill) << 16 | GetGValue(fill) << 8 | GetBValue(fill);
  for (int i = 0; i < width * height; ++i) bits_[i] = value;
}

PixelBuffer::~PixelBuffer() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void PixelBuffer::Print(HWND window) {
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  GdiFlush();
}

COLORREF PixelBuffer::Pixel(int x, int y) const {
  GdiFlush();
  const std::uint32_t p = bits_[y * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

std::uint32_t PixelBuffer::At(int x, int y) const {
  GdiFlush();
  return bits_[y * width_ + x] & 0xFFFFFF;
}

bool PixelBuffer::SamePixels(const PixelBuffer& other) const {
  GdiFlush();
  if (other.width_ != width_ || other.height_ != height_) return false;
  for (int i = 0; i < width_ * height_; ++i) {
    if ((bits_[i] & 0xFFFFFF) != (other.bits_[i] & 0xFFFFFF)) return false;
  }
  return true;
}

int PixelBuffer::CountOf(COLORREF color) const {
  int count = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) count += Pixel(x, y) == color;
  }
  return count;
}

namespace {

struct Reader {
  PaintRecording* recording;
  std::map<DWORD, COLORREF> brushes;  // by handle-table index, while they exist
  COLORREF brush;
};

int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto& reader = *reinterpret_cast<Reader*>(data);
  switch (record->iType) {
    case EMR_CREATEBRUSHINDIRECT: {
      const auto* r = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(record);
      reader.brushes[r->ihBrush] = r->lb.lbColor;
      break;
    }
    case EMR_SELECTOBJECT: {
      const auto found =
          reader.brushes.find(reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject);
      if (found != reader.brushes.end()) reader.brush = found->second;
      break;
    }
    case EMR_DELETEOBJECT:
      reader.brushes.erase(reinterpret_cast<const EMRDELETEOBJECT*>(record)->ihObject);
      break;
    case EMR_BITBLT: {
      const auto* r = reinterpret_cast<const EMRBITBLT*>(record);
      reader.recording->fills.push_back(
          {{r->xDest, r->yDest, r->xDest + r->cxDest, r->yDest + r->cyDest}, reader.brush});
      break;
    }
    case EMR_ELLIPSE: {
      const RECTL& box = reinterpret_cast<const EMRELLIPSE*>(record)->rclBox;
      reader.recording->ellipses.push_back(
          {{box.left, box.top, box.right, box.bottom}, reader.brush});
      break;
    }
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
      ++reader.recording->lines;
      break;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
      ++reader.recording->texts;
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

PaintRecording PaintRecording::Of(HWND window) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  PaintRecording recording;
  Reader reader{&recording, {}, CLR_INVALID};
  EnumEnhMetaFile(nullptr, file, Record, &reader, nullptr);
  DeleteEnhMetaFile(file);
  return recording;
}
