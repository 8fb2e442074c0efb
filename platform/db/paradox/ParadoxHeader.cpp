#include "platform/db/paradox/ParadoxHeader.h"

#include <string_view>
#include <utility>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"

namespace {

// Offsets of the fixed part and of the level-4 extension.
constexpr std::size_t kRecordSize = 0x00;
constexpr std::size_t kHeaderSize = 0x02;
constexpr std::size_t kFileType = 0x04;
constexpr std::size_t kBlockSizeCode = 0x05;
constexpr std::size_t kRecordCount = 0x06;
constexpr std::size_t kBlockCount = 0x0C;
constexpr std::size_t kFirstBlock = 0x0E;
constexpr std::size_t kIndexFieldNumber = 0x15;
constexpr std::size_t kFieldCount = 0x21;
constexpr std::size_t kKeyFieldCount = 0x23;
constexpr std::size_t kOldEncryption = 0x25;
constexpr std::size_t kSortOrder = 0x29;
constexpr std::size_t kVersion = 0x39;
constexpr std::size_t kIndexFlags = 0x55;
constexpr std::size_t kEncryption = 0x5C;
constexpr std::size_t kCodePage = 0x6A;
constexpr std::size_t kExtendedHeaderEnd = 0x78;

constexpr std::uint8_t kFirstVersion = 3;
constexpr std::uint8_t kFirstExtendedVersion = 5;  // level 4.0
constexpr std::uint8_t kLastVersion = 12;          // level 7
constexpr std::size_t kTableNameSize = 79;
constexpr std::size_t kLongTableNameSize = 261;  // level 7
constexpr std::uint32_t kMaxBlockSizeCode = 32;
constexpr int kMaxFields = 255;

[[noreturn]] void Corrupt(const std::string& fileName, const std::string& why) {
  throw EDatabaseError("Corrupt table/index header (" + why + ").\nFile: " + fileName);
}

// Walks the variable part of a header, never past its end.
class HeaderReader {
 public:
  HeaderReader(std::span<const std::uint8_t> bytes, std::size_t at, const std::string& fileName)
      : bytes_(bytes), at_(at), fileName_(fileName) {}

  void Skip(std::size_t count, const char* what) {
    Need(count, what);
    at_ += count;
  }
  std::uint8_t Byte(const char* what) {
    Need(1, what);
    return bytes_[at_++];
  }
  std::string Text(const char* what) {
    std::size_t end = at_;
    while (end < bytes_.size() && bytes_[end] != 0) ++end;
    if (end == bytes_.size()) Corrupt(fileName_, std::string("the header ends inside ") + what);
    std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(end));
    at_ = end + 1;
    return text;
  }

 private:
  void Need(std::size_t count, const char* what) {
    if (count > bytes_.size() - at_)
      Corrupt(fileName_, std::string("the header ends inside ") + what);
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_;
  const std::string& fileName_;
};

// The width of a field in the record; 0 for a descriptor that no Paradox level writes.
std::size_t FieldWidth(std::uint8_t type, std::uint8_t size) {
  switch (static_cast<FieldType>(type)) {
    case FieldType::Alpha:
    case FieldType::Bytes:
      return size;
    case FieldType::Logical:
      return size == 1 ? 1 : 0;
    case FieldType::Short:
      return size == 2 ? 2 : 0;
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoInc:
      return size == 4 ? 4 : 0;
    case FieldType::Money:
    case FieldType::Number:
    case FieldType::Timestamp:
      return size == 8 ? 8 : 0;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
      // A leader of the value's first bytes, then a 10-byte reference into the blob file.
      return size >= 10 ? size : 0;
    case FieldType::Bcd:
      // The size byte holds the number of decimals; the value always takes 17 bytes.
      return size <= 32 ? 17 : 0;
  }
  return 0;
}

bool KnownFileType(std::uint8_t type) {
  switch (static_cast<ParadoxFileType>(type)) {
    case ParadoxFileType::KeyedTable:
    case ParadoxFileType::Table:
    case ParadoxFileType::FieldIndex:
    case ParadoxFileType::FieldIndexIncremental:
    case ParadoxFileType::NamedIndex:
    case ParadoxFileType::NamedIndexIncremental:
      return true;
  }
  return false;
}

}  // namespace

char FieldTypeLetter(FieldType type) {
  static constexpr std::pair<FieldType, char> kLetters[] = {
      {FieldType::Alpha, 'A'},         {FieldType::Date, 'D'},      {FieldType::Short, 'S'},
      {FieldType::Long, 'I'},          {FieldType::Money, '$'},     {FieldType::Number, 'N'},
      {FieldType::Logical, 'L'},       {FieldType::Memo, 'M'},      {FieldType::Blob, 'B'},
      {FieldType::FormattedMemo, 'F'}, {FieldType::Ole, 'O'},       {FieldType::Graphic, 'G'},
      {FieldType::Time, 'T'},          {FieldType::Timestamp, '@'}, {FieldType::AutoInc, '+'},
      {FieldType::Bcd, '#'},           {FieldType::Bytes, 'Y'}};
  for (const auto& [t, letter] : kLetters) {
    if (t == type) return letter;
  }
  return '?';
}

bool ParadoxHeader::IsTable() const {
  return fileType == ParadoxFileType::KeyedTable || fileType == ParadoxFileType::Table;
}

bool ParadoxHeader::IsNamedIndex() const {
  return fileType == ParadoxFileType::NamedIndex ||
         fileType == ParadoxFileType::NamedIndexIncremental;
}

ParadoxHeader ParseParadoxHeader(std::span<const std::uint8_t> bytes, const std::string& fileName) {
  if (bytes.size() < kParadoxFixedHeaderSize) Corrupt(fileName, "the file is too short");
  ParadoxHeader h;
  if (!KnownFileType(bytes[kFileType])) {
    throw EDatabaseError("Not a table or index file.\nFile: " + fileName);
  }
  h.fileType = static_cast<ParadoxFileType>(bytes[kFileType]);
  h.version = bytes[kVersion];
  if (h.version < kFirstVersion || h.version > kLastVersion) {
    Corrupt(fileName, "unknown level " + std::to_string(h.version));
  }
  const bool extended = h.version >= kFirstExtendedVersion;
  h.headerSize = ReadU16LE(bytes, kHeaderSize);
  if (h.headerSize > bytes.size()) Corrupt(fileName, "the header is longer than the file");
  if (h.headerSize < (extended ? kExtendedHeaderEnd : kParadoxFixedHeaderSize)) {
    Corrupt(fileName, "the header is too short");
  }
  bytes = bytes.first(h.headerSize);

  // Encrypted data blocks would need the table's password, which nothing here asks for.
  const std::uint32_t encryption =
      extended ? ReadU32LE(bytes, kEncryption) : ReadU32LE(bytes, kOldEncryption);
  if (encryption != 0) {
    throw EDatabaseError("Encrypted table: password-protected tables cannot be read.\nFile: " +
                         fileName);
  }

  const std::uint32_t blockSizeCode = bytes[kBlockSizeCode];
  if (blockSizeCode < 1 || blockSizeCode > kMaxBlockSizeCode) {
    Corrupt(fileName, "block size " + std::to_string(blockSizeCode) + " KiB");
  }
  h.blockSize = blockSizeCode * 1024;
  h.recordSize = ReadU16LE(bytes, kRecordSize);
  h.recordCount = ReadU32LE(bytes, kRecordCount);
  h.blockCount = ReadU16LE(bytes, kBlockCount);
  h.firstBlock = ReadU16LE(bytes, kFirstBlock);
  h.indexFieldNumber = bytes[kIndexFieldNumber];
  h.indexFlags = bytes[kIndexFlags];
  h.sortOrder = bytes[kSortOrder];
  h.codePage = extended ? ReadU16LE(bytes, kCodePage) : 0;

  const auto fieldCount = static_cast<std::int16_t>(ReadU16LE(bytes, kFieldCount));
  if (fieldCount < 1 || fieldCount > kMaxFields) {
    Corrupt(fileName, std::to_string(fieldCount) + " fields");
  }
  const auto keyFieldCount = static_cast<std::int16_t>(ReadU16LE(bytes, kKeyFieldCount));
  if (h.fileType == ParadoxFileType::KeyedTable) {
    if (keyFieldCount < 1 || keyFieldCount > fieldCount) {
      Corrupt(fileName, std::to_string(keyFieldCount) + " key fields");
    }
    h.keyFieldCount = static_cast<std::uint16_t>(keyFieldCount);
  }

  HeaderReader reader(bytes, extended ? kExtendedHeaderEnd : kParadoxFixedHeaderSize, fileName);
  std::size_t offset = 0;
  for (int i = 0; i < fieldCount; ++i) {
    const std::uint8_t type = reader.Byte("the field descriptors");
    const std::uint8_t size = reader.Byte("the field descriptors");
    const std::size_t width = FieldWidth(type, size);
    if (width == 0) {
      Corrupt(fileName, "field " + std::to_string(i + 1) + " has type " + std::to_string(type) +
                            " and size " + std::to_string(size));
    }
    h.fields.push_back(FieldDescriptor{static_cast<FieldType>(type), offset, width, {}});
    offset += width;
  }
  if (offset != h.recordSize) {
    Corrupt(fileName, "record size " + std::to_string(h.recordSize) + " for fields of " +
                          std::to_string(offset) + " bytes");
  }
  if (h.recordSize + kBlockHeadSize > h.blockSize) {
    Corrupt(fileName, "records of " + std::to_string(h.recordSize) + " bytes in blocks of " +
                          std::to_string(h.blockSize));
  }

  // Pointers that only mean something in the memory of the program that wrote the file.
  reader.Skip(4 + 4 * static_cast<std::size_t>(fieldCount), "the name pointers");
  reader.Skip(h.version == kLastVersion ? kLongTableNameSize : kTableNameSize, "the table name");
  for (FieldDescriptor& field : h.fields) field.name = reader.Text("the field names");
  if (extended) {
    for (int i = 0; i < fieldCount; ++i) {
      const std::uint8_t low = reader.Byte("the field numbers");
      h.fieldNumbers.push_back(
          static_cast<std::uint16_t>(low | reader.Byte("the field numbers") << 8));
    }
    reader.Text("the sort order's name");
    if (h.IsNamedIndex()) h.indexName = reader.Text("the index name");
  }
  return h;
}
