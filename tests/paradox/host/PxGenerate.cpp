// Writes the generated Paradox fixtures: tables written by pxlib (an engine independent of
// ours), some of them laid out again by this program in the ways pxlib never writes (other
// block and header sizes, a chain out of the physical order, free blocks, stale bytes), and
// their secondary index files, which pxlib cannot make: their entries are sorted and written
// here, through pxlib's writer, and their headers patched with the index's name and flags.
//
//   pxgen FOLDER                          every fixture table into FOLDER
//   pxgen --bench FOLDER ROWS             the benchmark table BENCH<ROWS>.DB, its index "iCode" and
//                                         the same index "iStale" with every block number stale
//   pxgen --language FOLDER               the language module's table sets, a folder each
//                                         (tests/language/LanguageTables.h)
//   pxgen --language-bench FOLDER ROWS    an installation's 0_LNG\Lng.DB of ROWS rows and
//                                         0_ARQ\TabFuso.DB, for the language module's benchmark
//   pxgen --fuzz-seeds FOLDER             small inputs of the table reader's fuzz target: the
//                                         committed seeds (tests/fuzz/seeds/ParadoxFuzz)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

extern "C" {
#include <paradox.h>
}

#include "tests/language/LanguageTables.h"
#include "tests/paradox/GeneratedTables.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Row = std::vector<std::optional<std::string>>;  // nothing: a blank value

struct Column {
  std::string name;
  char type;     // A S I + N $ D L T @ # Y
  int size = 0;  // A and Y: the width; #: the decimals
};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

void PxError(pxdoc_t*, int, const char* message, void*) { Fail(std::string("pxlib: ") + message); }

int PxType(char type) {
  switch (type) {
    case 'A':
      return pxfAlpha;
    case 'S':
      return pxfShort;
    case 'I':
      return pxfLong;
    case '+':
      return pxfAutoInc;
    case 'N':
      return pxfNumber;
    case '$':
      return pxfCurrency;
    case 'D':
      return pxfDate;
    case 'L':
      return pxfLogical;
    case 'T':
      return pxfTime;
    case '@':
      return pxfTimestamp;
    case '#':
      return pxfBCD;
    case 'Y':
      return pxfBytes;
  }
  Fail(std::string("no type ") + type);
}

int Width(const Column& c) {
  switch (c.type) {
    case 'A':
    case 'Y':
      return c.size;
    case 'S':
      return 2;
    case 'L':
      return 1;
    case 'N':
    case '$':
    case '@':
      return 8;
    case '#':
      return 17;
    default:
      return 4;
  }
}

struct NewTable {
  std::string path;
  std::vector<Column> columns;
  std::vector<Row> rows;
  int keyFields = 0;
  int codePage = 0;  // 0: pxlib's own (1252)
  std::string password;
};

// Writes a table through pxlib's record writer.
void WriteTable(const NewTable& table) {
  pxdoc_t* doc = PX_new2(PxError, nullptr, nullptr, nullptr);
  const int n = static_cast<int>(table.columns.size());
  auto* fields = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * n));
  for (int i = 0; i < n; ++i) {
    const Column& c = table.columns[i];
    fields[i].px_fname = strdup(c.name.c_str());
    fields[i].px_ftype = static_cast<char>(PxType(c.type));
    fields[i].px_flen = Width(c);
    fields[i].px_fdc = c.type == '#' ? c.size : 0;
  }
  if (PX_create_file(doc, fields, n, table.path.c_str(), table.keyFields ? 0 : 2) < 0) {
    Fail("cannot create " + table.path);
  }
  if (table.keyFields) PX_set_value(doc, "numprimkeys", static_cast<float>(table.keyFields));
  if (table.codePage) PX_set_value(doc, "codepage", static_cast<float>(table.codePage));
  if (!table.password.empty()) PX_set_parameter(doc, "password", table.password.c_str());
  int recordSize = 0;
  for (const Column& c : table.columns) recordSize += Width(c);
  std::vector<char> record(recordSize);
  for (const Row& row : table.rows) {
    std::fill(record.begin(), record.end(), 0);
    char* at = record.data();
    for (int i = 0; i < n; ++i) {
      const Column& c = table.columns[i];
      const int width = Width(c);
      if (row[i]) {
        std::string text = *row[i];
        switch (c.type) {
          case 'A':
            if (text.find('\0') != std::string::npos) {
              // Bytes after a zero byte: what a deleted longer value leaves behind.
              std::memcpy(at, text.data(), std::min<std::size_t>(text.size(), width));
            } else {
              text.resize(std::min<std::size_t>(text.size(), width));
              PX_put_data_alpha(doc, at, width, text.data());
            }
            break;
          case 'Y':
            text.resize(width, '\0');
            PX_put_data_bytes(doc, at, width, text.data());
            break;
          case 'S':
            PX_put_data_short(doc, at, width, static_cast<short>(std::stol(text)));
            break;
          case 'I':
          case '+':
          case 'D':
          case 'T':
            PX_put_data_long(doc, at, width, static_cast<int>(std::stol(text)));
            break;
          case 'N':
          case '$':
          case '@':
            PX_put_data_double(doc, at, width, std::strtod(text.c_str(), nullptr));
            break;
          case 'L':
            PX_put_data_byte(doc, at, width, text == "1" ? 1 : 0);
            break;
          case '#':
            PX_put_data_bcd(doc, at, c.size, text.data());
            break;
        }
      }
      at += width;
    }
    if (PX_put_record(doc, record.data()) < 0) Fail("cannot write a record of " + table.path);
  }
  PX_close(doc);
  PX_delete(doc);
}

// --- The table file's bytes, read and laid out again ------------------------------------------

std::uint16_t U16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path);
}

struct Location {
  int block;  // from 1
  int slot;
};

struct RawTable {
  Bytes header;
  int recordSize = 0;
  std::vector<Bytes> records;  // chain order
  std::vector<Location> locations;
};

RawTable ReadRaw(const std::string& path) {
  const Bytes file = ReadFile(path);
  RawTable t;
  const int headerSize = U16(file, 2);
  const int blockSize = file[5] * 1024;
  t.recordSize = U16(file, 0);
  t.header.assign(file.begin(), file.begin() + headerSize);
  for (int block = U16(file, 0x0E); block != 0;) {
    const std::size_t at = headerSize + static_cast<std::size_t>(block - 1) * blockSize;
    const auto last = static_cast<std::int16_t>(U16(file, at + 4));
    const int count = last < 0 ? 0 : last / t.recordSize + 1;
    for (int i = 0; i < count; ++i) {
      const auto from = file.begin() + static_cast<std::ptrdiff_t>(at + 6 + i * t.recordSize);
      t.records.emplace_back(from, from + t.recordSize);
      t.locations.push_back({block, i});
    }
    block = U16(file, at);
  }
  return t;
}

struct Layout {
  int blockKiB = 2;
  int headerSize = 0;             // 0: as it was; -1: only as long as its contents
  std::vector<int> perBlock;      // records per chain block, repeated; empty: full blocks
  bool shuffle = false;           // blocks placed out of the chain's order
  int freeBlocks = 0;             // blocks off the chain, holding stale records
  bool junkAfterRecords = false;  // stale bytes after each block's last record
  // Stale copies of these records go into the free blocks, changed by `stale`.
  std::function<void(Bytes&)> stale;
};

// Lays the records out again in new blocks and writes the file; fills in their locations.
void WriteRaw(const std::string& path, RawTable& t, const Layout& layout) {
  Bytes header = t.header;
  if (layout.headerSize == -1) {
    std::size_t end = header.size();
    while (end > 0 && header[end - 1] == 0) --end;
    header.resize(end + 1);
  } else if (layout.headerSize > 0) {
    header.resize(layout.headerSize, 0);
  }
  const int blockSize = layout.blockKiB * 1024;
  const int capacity = (blockSize - 6) / t.recordSize;

  // The chain's blocks: how many records each holds.
  std::vector<int> counts;
  std::size_t placed = 0;
  for (std::size_t i = 0; placed < t.records.size(); ++i) {
    int want = layout.perBlock.empty() ? capacity : layout.perBlock[i % layout.perBlock.size()];
    want = std::min<int>(std::min(want, capacity), static_cast<int>(t.records.size() - placed));
    counts.push_back(want);
    placed += want;
  }
  const int chainBlocks = static_cast<int>(counts.size());
  const int totalBlocks = chainBlocks + layout.freeBlocks;
  // Physical block numbers of the chain's blocks, in chain order.
  std::vector<int> number(chainBlocks);
  for (int i = 0; i < chainBlocks; ++i) number[i] = i + 1;
  if (layout.shuffle) {
    // A fixed interleaving: the chain runs 1, n, 2, n-1, ... through the file.
    std::vector<int> order;
    for (int lo = 0, hi = chainBlocks - 1; lo <= hi; ++lo, --hi) {
      order.push_back(lo);
      if (lo != hi) order.push_back(hi);
    }
    for (int i = 0; i < chainBlocks; ++i) number[order[i]] = i + 1;
  }
  // Free blocks come after the chain's own in the file... except the first, which goes first.
  std::vector<int> freeNumber;
  for (int i = 0; i < layout.freeBlocks; ++i) freeNumber.push_back(chainBlocks + i + 1);
  if (!freeNumber.empty()) {
    for (int& n : number) ++n;
    freeNumber[0] = 1;
  }

  Bytes file(header.size() + static_cast<std::size_t>(totalBlocks) * blockSize, 0);
  std::copy(header.begin(), header.end(), file.begin());
  auto blockAt = [&](int n) { return header.size() + static_cast<std::size_t>(n - 1) * blockSize; };
  std::size_t next = 0;
  for (int i = 0; i < chainBlocks; ++i) {
    const std::size_t at = blockAt(number[i]);
    Put16(file, at, i + 1 < chainBlocks ? number[i + 1] : 0);
    Put16(file, at + 2, i > 0 ? number[i - 1] : 0);
    Put16(file, at + 4, static_cast<std::uint16_t>((counts[i] - 1) * t.recordSize));
    for (int s = 0; s < counts[i]; ++s, ++next) {
      std::copy(t.records[next].begin(), t.records[next].end(),
                file.begin() + at + 6 + s * t.recordSize);
      t.locations[next] = {number[i], s};
    }
    if (layout.junkAfterRecords) {
      for (std::size_t b = at + 6 + counts[i] * t.recordSize; b < at + blockSize; ++b) {
        file[b] = static_cast<std::uint8_t>(0xA5 ^ b);
      }
    }
  }
  for (int f = 0; f < layout.freeBlocks; ++f) {
    const std::size_t at = blockAt(freeNumber[f]);
    Put16(file, at, f + 1 < layout.freeBlocks ? freeNumber[f + 1] : 0);
    const int count = std::min<int>(capacity, static_cast<int>(t.records.size()));
    Put16(file, at + 4, static_cast<std::uint16_t>((count - 1) * t.recordSize));
    for (int s = 0; s < count; ++s) {
      Bytes copy = t.records[s];
      if (layout.stale) layout.stale(copy);
      std::copy(copy.begin(), copy.end(), file.begin() + at + 6 + s * t.recordSize);
    }
  }
  Put16(file, 0x02, static_cast<std::uint16_t>(header.size()));
  file[0x05] = static_cast<std::uint8_t>(layout.blockKiB);
  Put32(file, 0x06, static_cast<std::uint32_t>(t.records.size()));
  Put16(file, 0x0A, static_cast<std::uint16_t>(chainBlocks));
  Put16(file, 0x0C, static_cast<std::uint16_t>(totalBlocks));
  Put16(file, 0x0E, static_cast<std::uint16_t>(chainBlocks ? number.front() : 0));
  Put16(file, 0x10, static_cast<std::uint16_t>(chainBlocks ? number.back() : 0));
  Put16(file, 0x3A, static_cast<std::uint16_t>(totalBlocks));
  Put16(file, 0x4D, static_cast<std::uint16_t>(freeNumber.empty() ? 0 : freeNumber.front()));
  WriteFile(path, file);
}

// --- Secondary index files -------------------------------------------------------------------

std::uint8_t Upper1252(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return c - 32;
  switch (c) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    case 0xFF:
      return 0x9F;
  }
  return c;
}

struct Entry {
  Bytes key;      // the key fields' bytes (capitals in a case-insensitive index)
  Bytes locator;  // the primary key's bytes, or the row's number
  int block = 0;
  int offset = 0;  // tables without a primary key: the record's offset in its block
};

struct NewIndex {
  std::string path;
  int fileType = 8;         // 3/5: .Xnn, 6/8: .XGn
  std::string name;         // a named index's name
  std::vector<int> fields;  // the table's fields (from 0) it is on
  bool caseInsensitive = false;
  // Changes the sorted entries before they are written (a stale index).
  std::function<void(std::vector<Entry>&)> tamper;
};

Bytes Short(int v) {
  return {static_cast<std::uint8_t>((v >> 8 & 0xFF) ^ 0x80), static_cast<std::uint8_t>(v)};
}
Bytes Long(int v) {
  const auto u = static_cast<std::uint32_t>(v) ^ 0x80000000u;
  return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

void WriteIndex(const NewTable& table, const RawTable& raw, const NewIndex& index) {
  std::vector<int> offsets;
  int offset = 0;
  for (const Column& c : table.columns) {
    offsets.push_back(offset);
    offset += Width(c);
  }
  const bool keyed = table.keyFields > 0;
  std::vector<Entry> entries;
  for (std::size_t r = 0; r < raw.records.size(); ++r) {
    const Bytes& record = raw.records[r];
    Entry e;
    for (int f : index.fields) {
      Bytes value(record.begin() + offsets[f],
                  record.begin() + offsets[f] + Width(table.columns[f]));
      if (index.caseInsensitive && table.columns[f].type == 'A') {
        for (auto& c : value) c = Upper1252(c);
      }
      e.key.insert(e.key.end(), value.begin(), value.end());
    }
    if (keyed) {
      e.locator.assign(record.begin(), record.begin() + offsets[table.keyFields]);
    } else {
      e.locator = Long(static_cast<int>(r));
    }
    e.block = raw.locations[r].block;
    e.offset = raw.locations[r].slot * raw.recordSize;
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.locator < b.locator;
  });
  if (index.tamper) index.tamper(entries);

  std::vector<Column> columns;
  for (int f : index.fields) columns.push_back(table.columns[f]);
  if (keyed) {
    for (int f = 0; f < table.keyFields; ++f) columns.push_back(table.columns[f]);
    columns.push_back({"Blk Num", 'S'});
  } else {
    columns.push_back({"Tup No", 'I'});
    columns.push_back({"Blk Num", 'S'});
    columns.push_back({"Tup Offset", 'S'});
  }
  pxdoc_t* doc = PX_new2(PxError, nullptr, nullptr, nullptr);
  auto* fields = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * columns.size()));
  int recordSize = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    fields[i].px_fname = strdup(columns[i].name.c_str());
    fields[i].px_ftype = static_cast<char>(PxType(columns[i].type));
    fields[i].px_flen = Width(columns[i]);
    fields[i].px_fdc = columns[i].type == '#' ? columns[i].size : 0;
    recordSize += Width(columns[i]);
  }
  if (PX_create_file(doc, fields, static_cast<int>(columns.size()), index.path.c_str(),
                     index.fileType) < 0) {
    Fail("cannot create " + index.path);
  }
  if (table.codePage) PX_set_value(doc, "codepage", static_cast<float>(table.codePage));
  for (const Entry& e : entries) {
    Bytes record = e.key;
    record.insert(record.end(), e.locator.begin(), e.locator.end());
    const Bytes block = Short(e.block);
    record.insert(record.end(), block.begin(), block.end());
    if (!keyed) {
      const Bytes tupleOffset = Short(e.offset);
      record.insert(record.end(), tupleOffset.begin(), tupleOffset.end());
    }
    if (static_cast<int>(record.size()) != recordSize) Fail("index record size");
    if (PX_put_record(doc, reinterpret_cast<char*>(record.data())) < 0)
      Fail("cannot write " + index.path);
  }
  PX_close(doc);
  PX_delete(doc);

  // What pxlib does not write: the indexed field's number, the flags, the key fields' numbers
  // in the field-number list and the index's name after the sort order's.
  Bytes file = ReadFile(index.path);
  file[0x15] = static_cast<std::uint8_t>(index.fields.front() + 1);
  file[0x55] = index.caseInsensitive ? 0x01 : 0x00;
  const int n = static_cast<int>(columns.size());
  std::size_t at = 0x78 + 2 * n + 4 + 4 * n + 261;
  for (int i = 0; i < n; ++i) at = std::find(file.begin() + at, file.end(), 0) - file.begin() + 1;
  for (std::size_t i = 0; i < index.fields.size(); ++i)
    Put16(file, at + 2 * i, index.fields[i] + 1);
  at += 2 * n;
  at = std::find(file.begin() + at, file.end(), 0) - file.begin() + 1;
  if (index.fileType == 6 || index.fileType == 8) {
    std::copy(index.name.begin(), index.name.end(), file.begin() + at);
    file[at + index.name.size()] = 0;
  }
  WriteFile(index.path, file);
}

// --- The fixtures ----------------------------------------------------------------------------

std::optional<std::string> Text(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return s;
}

std::optional<std::string> Number(std::optional<double> v) {
  if (!v) return std::nullopt;
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", *v);
  return text;
}

void Lng(const std::string& folder) {
  NewTable t{
      folder + "/LNG.DB",
      {{"CodIncr", '+'}, {"CodStr", 'A', 20}, {"PortuguesBrasil", 'A', 60}, {"Ingles", 'A', 60}},
      {},
      1};
  for (const generated::LngRow& r : generated::LngRows()) {
    t.rows.push_back(
        {std::to_string(r.codIncr), Text(r.codStr), Text(r.portugues), Text(r.ingles)});
  }
  WriteTable(t);
  const RawTable raw = ReadRaw(t.path);
  WriteIndex(t, raw, {folder + "/Lng.XG0", 8, "iCodStr", {1}, true});
  WriteIndex(t, raw, {folder + "/lng.x02", 5, "", {1}, false});
}

void Fusos(const std::string& folder) {
  NewTable t{
      folder + "/FUSOS.DB", {{"CodFuso", 'S'}, {"FusoSt", 'A', 12}, {"FusoDec", 'N'}}, {}, 0};
  for (const generated::FusoRow& r : generated::FusoRows()) {
    t.rows.push_back({r.codFuso ? std::optional(std::to_string(*r.codFuso)) : std::nullopt,
                      Text(r.fusoSt), Number(r.fusoDec)});
  }
  WriteTable(t);
  RawTable raw = ReadRaw(t.path);
  // Small blocks, so that the entries lead into several.
  WriteRaw(t.path, raw, {1, 0, {7}});
  WriteIndex(t, raw, {folder + "/FUSOS.XG0", 8, "iFusoSt", {1}, false});
}

// Every kind of field, blank and not, with the values at the edges of each kind.
NewTable Kinds(const std::string& path) {
  NewTable t{path,
             {{"Texto", 'A', 30},
              {"Curto", 'S'},
              {"Longo", 'I'},
              {"Conta", '+'},
              {"Numero", 'N'},
              {"Valor", '$'},
              {"Data", 'D'},
              {"Logico", 'L'},
              {"Hora", 'T'},
              {"Momento", '@'},
              {"Decimal", '#', 2},
              {"Bruto", 'Y', 8}},
             {},
             0};
  const char* const texts[] = {"tab\there cr\r lf\n back\\slash \x01\x1F",
                               "A\xE7\xE3o \xC9t\xE9 Gr\xF6\xDF"
                               "e",
                               std::string("abc\0stale", 9).c_str(),
                               "",
                               "  blanks around  ",
                               "exactly thirty characters long"};
  const double numbers[] = {0.1,    1.0 / 3, -2.5, 1.7976931348623157e308, -1.7976931348623157e308,
                            5e-324, -0.0,    0.0,  123456789.125,          -1e-300};
  for (int i = 0; i < 400; ++i) {
    Row row(t.columns.size());
    row[0] = i < 6 ? std::string(texts[i]) : "Linha " + std::to_string(i);
    if (i == 2) row[0] = std::string("abc\0stale", 9);  // stale bytes after the value
    if (i == 3) row[0] = std::string("\0stale", 6);     // blank, stale bytes behind
    if (i % 7 != 1)
      row[1] = std::to_string(i == 4 ? 32767 : i == 5 ? -32767 : i * 37 % 2000 - 1000);
    if (i % 11 != 2)
      row[2] = std::to_string(i == 4 ? 2147483647 : i == 5 ? -2147483647 : i * 7919 - 1000000);
    if (i % 13 != 3) row[3] = std::to_string(i + 1);
    if (i % 5 != 4) row[4] = Number(i < 10 ? numbers[i] : i * 1.25 - 100);
    if (i % 9 != 0) row[5] = Number(i * 0.01 - 2);
    if (i % 3) row[6] = std::to_string(730000 + i);
    if (i % 4) row[7] = i % 2 ? "1" : "0";
    if (i % 6) row[8] = std::to_string(i * 1000);
    if (i % 8) row[9] = Number(6.3e13 + i * 1000.0);
    if (i % 10) row[10] = std::to_string(i) + ".25";
    if (i % 12) row[11] = "bytes" + std::to_string(i % 100);
    t.rows.push_back(row);
  }
  return t;
}

void Layouts(const std::string& folder) {
  const NewTable kinds = Kinds(folder + "/KINDS.DB");
  WriteTable(kinds);
  const RawTable raw = ReadRaw(kinds.path);
  const auto copyAs = [&](const std::string& name, const Layout& layout) {
    RawTable copy = raw;
    WriteRaw(folder + "/" + name, copy, layout);
  };
  copyAs("BLOCKS1K.DB", {1});
  copyAs("BLOCKS32K.DB", {32, 0x1000});
  copyAs("TIGHT.DB", {2, -1});
  Layout chained{4, 0, {7, 3, 40, 1, 12}, true, 2, true};
  chained.stale = [](Bytes& r) { r[0] = 'X'; };
  copyAs("CHAINED.DB", chained);

  NewTable empty = kinds;
  empty.path = folder + "/EMPTY.DB";
  empty.rows.clear();
  WriteTable(empty);

  NewTable secret = kinds;
  secret.path = folder + "/SECRET.DB";
  secret.rows.resize(5);
  secret.password = "segredo";
  WriteTable(secret);
}

void CodePages(const std::string& folder) {
  for (int codePage : {437, 850, 866, 1252}) {
    NewTable t{folder + "/CP" + std::to_string(codePage) + ".DB",
               {{"Id", 'S'}, {"Texto", 'A', 40}},
               {},
               0,
               codePage};
    for (int b = 0x80; b < 0x100; b += 8) {
      std::string text = "bytes ";
      for (int i = 0; i < 8; ++i) text += static_cast<char>(b + i);
      t.rows.push_back({std::to_string(b), text});
    }
    t.rows.push_back({"1", std::string("ASCII ~!@#$%^&*()_+{}|:<>?")});
    WriteTable(t);
  }
}

// A keyed table with indexes that do not match it, each in its own way.
void Stale(const std::string& folder) {
  NewTable t{folder + "/STALE.DB", {{"Id", '+'}, {"Code", 'A', 10}, {"Texto", 'A', 20}}, {}, 1};
  for (const generated::StaleRow& r : generated::StaleRows()) {
    t.rows.push_back({std::to_string(r.id), r.code, r.texto});
  }
  WriteTable(t);
  RawTable raw = ReadRaw(t.path);
  // Five records a block, and a free block first in the file with stale copies of rows 1 to 5.
  Layout layout{1, 0, {5}, true, 1};
  layout.stale = [](Bytes& r) { std::memcpy(r.data() + 14, "STALE COPY", 10); };
  WriteRaw(t.path, raw, layout);

  auto index = [&](const std::string& file, const std::string& name,
                   std::function<void(std::vector<Entry>&)> tamper, int type = 8) {
    WriteIndex(t, raw, {folder + "/" + file, type, name, {1}, true, std::move(tamper)});
  };
  index("STALE.XG0", "iFewer", [](std::vector<Entry>& e) { e.resize(e.size() / 2); });
  index("STALE.XG1", "iHints", [](std::vector<Entry>& e) {
    for (std::size_t i = 0; i < e.size(); ++i) e[i].block = i == 3 ? 0 : i == 4 ? 999 : 2;
  });
  // Not maintained: the engine would bring it up to date before using it.
  index(
      "STALE.XG2", "iChanged",
      [](std::vector<Entry>& e) {
        e[7].key.assign(10, 0);
        std::memcpy(e[7].key.data(), "OLD", 3);
      },
      6);
  index("STALE.XG3", "iMore", [](std::vector<Entry>& e) {
    Entry ghost = e.back();
    ghost.key.assign(10, 0);
    std::memcpy(ghost.key.data(), "GHOST", 5);
    ghost.locator = Long(1000);
    e.push_back(ghost);
  });
  index("STALE.XG4", "iFree", [](std::vector<Entry>& e) {
    // The free block is block 1: its stale copies have the same keys.
    for (Entry& entry : e) entry.block = 1;
  });
  index("STALE.XG5", "iLost", [](std::vector<Entry>& e) {
    e[7].key.assign(10, 0);
    std::memcpy(e[7].key.data(), "OLD", 3);
  });
}

// Composite indexes whose order among equal codes is not the table's.
void Names(const std::string& folder) {
  NewTable t{folder + "/NAMES.DB",
             {{"Id", '+'}, {"Code", 'A', 6}, {"Name", 'A', 12}, {"Amount", 'N'}},
             {},
             1};
  for (const generated::NameRow& r : generated::NamesRows()) {
    t.rows.push_back({std::to_string(r.id), r.code, Text(r.name), Number(r.amount)});
  }
  WriteTable(t);
  RawTable raw = ReadRaw(t.path);
  // Two records a block, so that the rows of one code lie in several blocks.
  WriteRaw(t.path, raw, {1, 0, {2}});
  WriteIndex(t, raw, {folder + "/NAMES.XG0", 8, "ByCodeName", {1, 2}, true});
  WriteIndex(t, raw, {folder + "/NAMES.XG1", 6, "ByCodeNameUnkept", {1, 2}, true});
  WriteIndex(t, raw, {folder + "/NAMES.XG2", 6, "ByCodeNameCase", {1, 2}, false});
  WriteIndex(t, raw, {folder + "/NAMES.XG3", 6, "ByCodeAmount", {1, 3}, false});
}

// A table keyed on an alpha field whose values have stale bytes after their end.
void AlphaKey(const std::string& folder) {
  NewTable t{folder + "/ALPHAKEY.DB", {{"Code", 'A', 8}, {"Name", 'A', 10}}, {}, 1};
  for (const generated::AlphaKeyRow& r : generated::AlphaKeyRows()) {
    t.rows.push_back({r.code, r.name});
  }
  WriteTable(t);
  RawTable raw = ReadRaw(t.path);
  WriteRaw(t.path, raw, {1, 0, {3}});
  WriteIndex(t, raw, {folder + "/ALPHAKEY.XG0", 8, "iName", {1}, true});
  int blocks = 0;
  for (const Location& l : raw.locations) blocks = std::max(blocks, l.block);
  WriteIndex(
      t, raw,
      {folder + "/ALPHAKEY.XG1", 8, "iNameHints", {1}, true, [blocks](std::vector<Entry>& e) {
         for (Entry& entry : e) entry.block = entry.block % blocks + 1;
       }});
}

void Bench(const std::string& folder, int rows) {
  NewTable t{folder + "/BENCH" + std::to_string(rows) + ".DB",
             {{"Id", '+'}, {"Code", 'A', 20}, {"Texto", 'A', 60}},
             {},
             1};
  for (int i = 1; i <= rows; ++i) {
    t.rows.push_back({std::to_string(i), "Code" + std::to_string(i * 7919 % 1000003),
                      "Text of row " + std::to_string(i)});
  }
  WriteTable(t);
  const RawTable raw = ReadRaw(t.path);
  const std::string stem = folder + "/BENCH" + std::to_string(rows);
  WriteIndex(t, raw, {stem + ".XG0", 8, "iCode", {1}, true});
  // The same entries with every block number naming a block that does not hold the record, as
  // after block splits that the engine does not write back into the index.
  int blocks = 0;
  for (const Location& l : raw.locations) blocks = std::max(blocks, l.block);
  WriteIndex(t, raw, {stem + ".XG1", 8, "iStale", {1}, true, [blocks](std::vector<Entry>& e) {
                        for (Entry& entry : e) entry.block = entry.block % blocks + 1;
                      }});
}

// --- The language module's tables -----------------------------------------------------------

NewTable LngTable(const std::string& path, const std::vector<language_tables::LngRow>& rows) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  NewTable t{path,
             {{"CodIncr", '+'},
              {"CodStr", 'A', 20},
              {"PortuguesBrasil", 'A', 60},
              {"Ingles", 'A', 60},
              {"Frances", 'A', 60},
              {"Espanhol", 'A', 60},
              {"PortuguesPortugal", 'A', 60},
              {"Italiano", 'A', 60},
              {"Alemao", 'A', 60},
              {"Observacoes", 'A', 60}},
             {},
             1};
  int codIncr = 0;
  for (const language_tables::LngRow& r : rows) {
    Row row{std::to_string(++codIncr), Text(r.code)};
    for (const std::string& text : r.texts) row.push_back(Text(text));
    row.push_back(Text(r.remarks));
    t.rows.push_back(std::move(row));
  }
  return t;
}

NewTable FusoTable(const std::string& path, const std::vector<std::string>& texts) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  NewTable t{path, {{"CodFuso", 'S'}, {"FusoSt", 'A', 12}, {"FusoDec", 'N'}}, {}, 0};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int hours = static_cast<int>(i) - 19;
    t.rows.push_back({std::to_string(i + 1), Text(texts[i]), Number(hours + (i % 2 ? 0.0 : 0.5))});
  }
  return t;
}

// The index "iCodStr" on CodStr of a language table.
void WriteLngIndex(const NewTable& table, const RawTable& raw, bool caseInsensitive) {
  const std::string folder = std::filesystem::path(table.path).parent_path().string();
  WriteIndex(table, raw, {folder + "/Lng.XG0", 8, "iCodStr", {1}, caseInsensitive});
}

// Lays a table out again in blocks of `rows` records; answers where its records went.
RawTable InBlocksOf(const std::string& path, int rows) {
  RawTable raw = ReadRaw(path);
  WriteRaw(path, raw, {raw.header[5], 0, {rows}});
  return raw;
}

// Damages the head of the block that holds record `record` (from 0): it claims more records
// than a block can hold.
void DamageBlockOf(const std::string& path, const RawTable& raw, std::size_t record) {
  Bytes file = ReadFile(path);
  const std::size_t headerSize = U16(file, 2);
  const std::size_t blockSize = file[5] * 1024u;
  const auto block = static_cast<std::size_t>(raw.locations.at(record).block);
  Put16(file, headerSize + (block - 1) * blockSize + 4, 0x7FF0);
  WriteFile(path, file);
}

void LanguageSets(const std::string& folder) {
  using namespace language_tables;
  for (const auto& [set, rows, caseInsensitive] :
       {std::tuple{"lng", LanguageRows(), true},
        std::tuple{"lng-capitals", CapitalsRows(), false}}) {
    const NewTable table = LngTable(folder + "/" + set + "/Lng.DB", rows);
    WriteTable(table);
    WriteLngIndex(table, ReadRaw(table.path), caseInsensitive);
  }
  NewTable shorter = LngTable(folder + "/lng-short/Lng.DB", CapitalsRows());
  shorter.columns.resize(4);
  for (Row& row : shorter.rows) row.resize(4);
  WriteTable(shorter);
  WriteLngIndex(shorter, ReadRaw(shorter.path), true);
  // The first block holds the rows of the sign tables' 24 keys, and the index leads into it
  // rightly; the second one is damaged.
  const NewTable broken = LngTable(folder + "/lng-broken/Lng.DB", LanguageRows());
  WriteTable(broken);
  const RawTable raw = InBlocksOf(broken.path, 24);
  WriteLngIndex(broken, raw, true);
  DamageBlockOf(broken.path, raw, 24);

  // Columns wider than the form declares.
  NewTable wide = LngTable(folder + "/lng-wide/Lng.DB", WideRows());
  wide.columns[1].size = 30;
  for (std::size_t text = 2; text < wide.columns.size(); ++text) wide.columns[text].size = 80;
  WriteTable(wide);
  WriteLngIndex(wide, ReadRaw(wide.path), true);

  for (const std::string& set : kFusoSets) {
    const NewTable fusos = FusoTable(folder + "/fuso-" + set + "/TabFuso.DB", FusoTexts(set));
    WriteTable(fusos);
    if (set == "broken") DamageBlockOf(fusos.path, InBlocksOf(fusos.path, 3), 3);
  }
}

void LanguageBench(const std::string& folder, int rows) {
  const NewTable table = LngTable(folder + "/0_LNG/Lng.DB", language_tables::BenchRows(rows));
  WriteTable(table);
  WriteLngIndex(table, ReadRaw(table.path), true);
  WriteTable(FusoTable(folder + "/0_ARQ/TabFuso.DB", language_tables::FusoTexts("40")));
}

// The fuzz target's input is a table file, alone or with one of its index files appended.
// Small tables, so that the fuzzer's changes reach every part: every kind of field with its
// edge values and blanks in one block, an empty and an encrypted table, a table in a DOS code
// page, keyed tables with an index whose entries lead into several blocks, one with stale hints.
void FuzzSeeds(const std::string& folder) {
  const std::string work = folder + "/pxgen-work";
  std::filesystem::create_directories(work);
  NewTable kinds = Kinds(work + "/KINDS.DB");
  kinds.rows.resize(10);
  WriteTable(kinds);
  NewTable empty = kinds;
  empty.path = work + "/EMPTY.DB";
  empty.rows.clear();
  WriteTable(empty);
  NewTable secret = kinds;
  secret.path = work + "/SECRET.DB";
  secret.rows.resize(2);
  secret.password = "segredo";
  WriteTable(secret);
  CodePages(work);
  Fusos(work);
  Stale(work);

  const auto seed = [&](const std::string& name, const std::vector<std::string>& files) {
    Bytes input;
    for (const std::string& file : files) {
      const Bytes bytes = ReadFile(work + "/" + file);
      input.insert(input.end(), bytes.begin(), bytes.end());
    }
    WriteFile(folder + "/" + name, input);
  };
  seed("kinds", {"KINDS.DB"});
  seed("empty", {"EMPTY.DB"});
  seed("encrypted", {"SECRET.DB"});
  seed("cp866", {"CP866.DB"});
  seed("fusos+iFusoSt", {"FUSOS.DB", "FUSOS.XG0"});
  seed("stale+iHints", {"STALE.DB", "STALE.XG1"});
  std::filesystem::remove_all(work);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--bench") {
      Bench(args[1], std::stoi(args[2]));
    } else if (args.size() == 2 && args[0] == "--language") {
      LanguageSets(args[1]);
    } else if (args.size() == 3 && args[0] == "--language-bench") {
      LanguageBench(args[1], std::stoi(args[2]));
    } else if (args.size() == 2 && args[0] == "--fuzz-seeds") {
      FuzzSeeds(args[1]);
    } else if (args.size() == 1) {
      Lng(args[0]);
      Fusos(args[0]);
      Layouts(args[0]);
      CodePages(args[0]);
      Stale(args[0]);
      Names(args[0]);
      AlphaKey(args[0]);
    } else {
      std::cerr << "usage: pxgen FOLDER | pxgen --bench FOLDER ROWS | pxgen --language FOLDER"
                   " | pxgen --language-bench FOLDER ROWS | pxgen --fuzz-seeds FOLDER\n";
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
