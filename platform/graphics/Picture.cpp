#include "platform/graphics/Picture.h"

#include <algorithm>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"
#include "platform/sys/Handles.h"
#include "platform/sys/SysErrorMessage.h"

namespace {

enum class Kind { Bitmap, Icon, EnhancedMetafile, Metafile };

struct Registered {
  const char* extension;
  Kind kind;
};
constexpr Registered kKinds[] = {{"bmp", Kind::Bitmap},
                                 {"ico", Kind::Icon},
                                 {"emf", Kind::EnhancedMetafile},
                                 {"wmf", Kind::Metafile}};

// What follows the last point of the name after its last folder; empty when there is none.
std::string ExtensionOf(const std::string& fileName) {
  const std::size_t at = fileName.find_last_of(".\\/:");
  if (at == std::string::npos || fileName[at] != '.') return {};
  return fileName.substr(at + 1);
}

// Nothing after this many bytes can belong to a picture the bitmap reader accepts (its
// largest 32-bit pixel data, with room for headers and table), so a longer file is read
// only that far.
constexpr std::uint64_t kMostBytesRead = MaxBitmapPixels * 4 + (std::uint64_t{1} << 20);

std::vector<std::uint8_t> ReadPictureFile(const std::string& fileName) {
  // Shared for reading only: nobody may write the file while it is being read.
  const UniqueFile file(CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + SysErrorMessage(error));
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) throw EReadError("Stream read error");
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::min<std::uint64_t>(size.QuadPart, kMostBytesRead)));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 24));
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data() + got, ask, &read, nullptr))
      throw EReadError("Stream read error");
    if (read == 0) break;  // the file has become shorter since its size was asked
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

std::unique_ptr<TGraphic> Decode(Kind kind, std::span<const std::uint8_t> file) {
  switch (kind) {
    case Kind::Bitmap:
      if (file.empty()) return std::make_unique<TBitmap>();
      return TBitmap::FromFile(file);
    case Kind::Icon:
      if (file.empty()) return std::make_unique<TIcon>();
      return TIcon::FromFile(file);
    case Kind::EnhancedMetafile:
    case Kind::Metafile:
      if (file.empty()) return std::make_unique<TMetafile>();
      return TMetafile::FromFile(file, kind == Kind::EnhancedMetafile);
  }
  return nullptr;
}

}  // namespace

const ClassInfo& TPicture::StaticClass() {
  static const ClassInfo info = DescribeClass<TPicture>(
      "TPicture", &TPersistent::StaticClass(), {}, [](Published<TPicture>& p) {
        p.Custom("Resource", [](TPicture& picture, const FormValue& value, LoadContext& context) {
          const std::vector<std::uint8_t> bytes = context.ReadResource(ValueAsString(value));
          picture.LoadBitmapFromMemory(bytes);
        });
      });
  return info;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& fileName) {
  const std::string extension = ExtensionOf(fileName);
  const auto found = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Registered& r) {
    return ::SameText(extension, r.extension);
  });
  if (found == std::end(kKinds))
    throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
  const std::vector<std::uint8_t> bytes = ReadPictureFile(fileName);
  graphic_ = Decode(found->kind, bytes);
  if (OnChange) OnChange();
}

void TPicture::LoadBitmapFromMemory(std::span<const std::uint8_t> file) {
  graphic_ = Decode(Kind::Bitmap, file);
  if (OnChange) OnChange();
}

const TBitmap* TPicture::Bitmap() const { return dynamic_cast<const TBitmap*>(graphic_.get()); }
