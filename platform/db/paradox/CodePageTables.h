#pragma once
// The single-byte code pages whose text the table reader turns into Windows-1252 texts: for the
// bytes 0x80..0xFF of each, the Windows-1252 byte of the same character (0: none), the code
// page's byte for each Windows-1252 byte (0: none) and the code page's capital of each letter.
// Bytes below 0x80 are ASCII in all of them.
#include <cstdint>
#include <span>

namespace codepage_tables {

struct Table {
  int codePage;
  const std::uint8_t* to1252;
  const std::uint8_t* from1252;
  const std::uint8_t* upper;
};

std::span<const Table> All();

}  // namespace codepage_tables
