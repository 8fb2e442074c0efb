#pragma once
// A picture of any registered kind, as controls hold it: at most one graphic, replaced
// whole by each load.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <functional>

#include "platform/core/Classes.h"
#include "platform/graphics/Graphic.h"

class TBitmap;

// A stored form description names a picture among the program's resources:
//   Picture.Resource = 'NAME'   (an RCDATA resource holding a bitmap file)
class TPicture : public TPersistent {
  QUASAL_CLASS(TPicture)
 public:
  TPicture();
  ~TPicture() override;

  // After each successful load.
  std::function<void()> OnChange;

  // Loads a picture file. The kind comes from the name's extension, ignoring case: "bmp"
  // (bitmap), "ico" (icon), "emf" (enhanced metafile), "wmf" (metafile); any other gives
  // EInvalidGraphic "Unknown picture file extension (.%s)". The file is opened for reading
  // with other writers shut out; when it cannot be opened: EFOpenError
  // "Cannot open file "%s". %s" with the name as given and the system's reason. A file of
  // zero bytes gives an empty picture of its kind. On any error the picture keeps what it
  // held before.
  void LoadFromFile(const std::string& fileName);
  // Loads a bitmap file held in memory, such as a picture stored among the program's
  // resources; the same rules as a file of the bitmap kind.
  void LoadBitmapFromMemory(std::span<const std::uint8_t> file);

  // The graphic held, or null when there is none.
  const TGraphic* Graphic() const { return graphic_.get(); }
  // The bitmap held, or null when the picture holds none or one of another kind.
  const TBitmap* Bitmap() const;
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  bool Empty() const { return !graphic_ || graphic_->Empty(); }

 private:
  std::unique_ptr<TGraphic> graphic_;
};
