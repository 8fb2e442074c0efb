#pragma once
// Numbers read out of file bytes: little-endian (the headers of bitmaps, icons, metafiles and
// table files) and big-endian (the field values of table records). The caller has made sure
// that the bytes are there. Also the bytes of a text, which in files are just bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::uint16_t ReadU16LE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

inline std::uint32_t ReadU32LE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

inline std::uint16_t ReadU16BE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

inline std::uint32_t ReadU32BE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
}

inline std::uint64_t ReadU64BE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint64_t>(ReadU32BE(b, at)) << 32 | ReadU32BE(b, at + 4);
}
