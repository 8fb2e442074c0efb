#pragma once
// The header of a Paradox table file (.DB) or secondary index file (.Xnn, .XGn): the fixed part,
// the level-4 extension and the variable part with the field descriptors and names, of every
// level from 3.0 to 7. Portable: no Windows call.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class FieldType : std::uint8_t {
  Alpha = 0x01,
  Date = 0x02,
  Short = 0x03,
  Long = 0x04,
  Money = 0x05,
  Number = 0x06,
  Logical = 0x09,
  Memo = 0x0C,
  Blob = 0x0D,
  FormattedMemo = 0x0E,
  Ole = 0x0F,
  Graphic = 0x10,
  Time = 0x14,
  Timestamp = 0x15,
  AutoInc = 0x16,
  Bcd = 0x17,
  Bytes = 0x18,
};

// The type's letter as Paradox shows it: A D S I $ N L M B F O G T @ + # Y.
char FieldTypeLetter(FieldType type);

struct FieldDescriptor {
  FieldType type = FieldType::Alpha;
  std::size_t offset = 0;  // within the record
  std::size_t width = 0;   // bytes in the record
  std::string name;        // as stored, in the file's code page
};

// The file types of byte 0x04 that this reader opens.
enum class ParadoxFileType : std::uint8_t {
  KeyedTable = 0,
  Table = 2,
  FieldIndex = 3,             // .Xnn
  FieldIndexIncremental = 5,  // .Xnn
  NamedIndex = 6,             // .XGn
  NamedIndexIncremental = 8,  // .XGn
};

struct ParadoxHeader {
  ParadoxFileType fileType = ParadoxFileType::Table;
  std::uint8_t version = 0;  // 3 = 3.0, 4 = 3.5, 5..9 = 4.x, 10 and 11 = 5.x, 12 = 7
  std::uint16_t headerSize = 0;
  std::uint32_t blockSize = 0;  // bytes
  std::uint16_t recordSize = 0;
  std::uint32_t recordCount = 0;
  std::uint16_t blockCount = 0;     // the blocks the file holds, free ones included
  std::uint16_t firstBlock = 0;     // 0: no data block
  std::uint16_t keyFieldCount = 0;  // tables: the first fields that make the primary key
  std::uint8_t sortOrder = 0;
  std::uint16_t codePage = 0;  // level 4 and later; 0 elsewhere
  // Index files: the table's number (from 1) of the first indexed field, and the flags byte
  // (0x01: keys stored in capitals, a case-insensitive index).
  std::uint8_t indexFieldNumber = 0;
  std::uint8_t indexFlags = 0;
  std::vector<FieldDescriptor> fields;
  // Level 4 and later: a number for each field. An index file's numbers begin with the table's
  // numbers (from 1) of its key fields (bit 0x8000 seen on a descending one).
  std::vector<std::uint16_t> fieldNumbers;
  // Named index files of level 4 and later: the index's name as stored.
  std::optional<std::string> indexName;

  bool IsTable() const;
  bool IsNamedIndex() const;
};

// Reads a header from the first bytes of a file (all of its header, or as much of the file as
// there is when the file is shorter). Throws EDatabaseError naming `fileName`: the text
// "Corrupt table/index header" with the reason for any header that is not one this reader
// knows how to read, "Not a table or index file" for other file types, and a refusal for an
// encrypted file.
ParadoxHeader ParseParadoxHeader(std::span<const std::uint8_t> bytes, const std::string& fileName);

// Bytes of a header that must be read to find its size: the fixed part.
inline constexpr std::size_t kParadoxFixedHeaderSize = 0x58;
// The head of every data block: the next and the previous block and the last record's offset.
inline constexpr std::size_t kBlockHeadSize = 6;
