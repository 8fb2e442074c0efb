// Prints a table as pxlib reads it, in the text form of DumpText.h, for comparison with
// tabledump's reading through our engine. Its text goes to Windows-1252 through iconv, one
// character at a time ("?" where Windows-1252 has none), independently of our converter.
//
//   pxdump FOLDER TABLE                          every row, in pxlib's order
//   pxdump FOLDER TABLE --find COLUMN [--ci] KEY...
//       for each key, the first row (in pxlib's order) whose COLUMN holds the key, as a find
//       by key on an index of that column answers it: the key cut to an alpha column's width,
//       both sides in capitals for --ci, a number for a numeric column, the empty key a blank;
//       or the line "not found"
//
// pxlib's pitfalls, handled: a blank I or + value reads as -2147483648 (blanks are taken from
// the raw bytes), and it has no usable blank test for the kinds not read here (the raw bytes
// decide: all zero; for # a first byte without its sign bit and zeros after it).
#include <dirent.h>
#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <paradox.h>
}

#include "tests/paradox/DumpText.h"

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

void PxError(pxdoc_t*, int, const char* message, void*) { Fail(std::string("pxlib: ") + message); }

std::string FindFile(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) Fail("no folder " + folder);
  std::string found;
  while (const dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) found = e->d_name;
  }
  closedir(dir);
  if (found.empty()) Fail("no table " + name);
  return folder + "/" + found;
}

// The table's code page: the header's number from level 4 on, else (and for 0) the DOS
// driver that the sort order names: 0xC0 'cyrr' is 866, any other 437.
int CodePageOf(const pxhead_t& head) {
  if (head.px_fileversion >= 40 && head.px_doscodepage != 0) return head.px_doscodepage;
  return static_cast<unsigned char>(head.px_sortorder) == 0xC0 ? 866 : 437;
}

class To1252 {
 public:
  explicit To1252(int codePage) : identity_(codePage == 1252) {
    if (!identity_) {
      convert_ = iconv_open("CP1252", ("CP" + std::to_string(codePage)).c_str());
    }
  }
  ~To1252() {
    if (convert_ != reinterpret_cast<iconv_t>(-1)) iconv_close(convert_);
  }
  std::string operator()(const std::string& bytes) const {
    if (identity_) return bytes;
    std::string out;
    for (const char c : bytes) {
      if (static_cast<unsigned char>(c) < 0x80) {
        out += c;
        continue;
      }
      char in[1] = {c};
      char result[8];
      char* from = in;
      char* to = result;
      std::size_t fromLeft = 1, toLeft = sizeof result;
      iconv(convert_, nullptr, nullptr, nullptr, nullptr);
      const bool ok =
          convert_ != reinterpret_cast<iconv_t>(-1) &&
          iconv(convert_, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1) &&
          to - result == 1;
      out += ok ? result[0] : '?';
    }
    return out;
  }

 private:
  bool identity_;
  iconv_t convert_ = reinterpret_cast<iconv_t>(-1);
};

bool RawBlank(const char* data, int len, int type) {
  if (type == pxfBCD) {
    return (static_cast<unsigned char>(data[0]) & 0x80) == 0 &&
           std::all_of(data + 1, data + len, [](char c) { return c == 0; });
  }
  return std::all_of(data, data + len, [](char c) { return c == 0; });
}

// One value as pxlib reads it; nothing for a blank.
struct Value {
  std::optional<std::string> text;  // A: converted; numbers: the dump's form; others: "-"
  std::optional<long> integer;
  std::optional<double> number;
};

Value ReadValue(pxdoc_t* doc, const pxfield_t& field, char* data, const To1252& to1252) {
  Value v;
  switch (field.px_ftype) {
    case pxfAlpha: {
      char* s = nullptr;
      if (PX_get_data_alpha(doc, data, field.px_flen, &s) > 0) {
        v.text = to1252(s);
        doc->free(doc, s);
      }
      return v;
    }
    case pxfShort: {
      short s = 0;
      if (PX_get_data_short(doc, data, field.px_flen, &s) > 0) v.integer = s;
      break;
    }
    case pxfLong:
    case pxfAutoInc: {
      long l = 0;
      if (!RawBlank(data, field.px_flen, field.px_ftype) &&
          PX_get_data_long(doc, data, field.px_flen, &l) > 0) {
        v.integer = l;
      }
      break;
    }
    case pxfNumber:
    case pxfCurrency: {
      double d = 0;
      if (PX_get_data_double(doc, data, field.px_flen, &d) > 0) v.number = d;
      break;
    }
    default:
      if (!RawBlank(data, field.px_flen, field.px_ftype)) v.text = std::string(dump::kNotRead);
      return v;
  }
  if (v.integer) v.text = std::to_string(*v.integer);
  if (v.number) v.text = dump::Number(*v.number);
  return v;
}

std::string Upper1252(std::string s) {
  for (char& c : s) {
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b != 0xF7 && b != 0xFF))
      b -= 32;
    else if (b == 0x9A || b == 0x9C || b == 0x9E)
      b -= 16;
    else if (b == 0xFF)
      b = 0x9F;
    c = static_cast<char>(b);
  }
  return s;
}

bool Matches(const pxfield_t& field, const Value& value, const std::string& key, bool ci) {
  if (key.empty()) return !value.text;
  if (!value.text) return false;
  switch (field.px_ftype) {
    case pxfAlpha: {
      const std::string cut = key.substr(0, std::min<std::size_t>(key.size(), field.px_flen));
      return ci ? Upper1252(*value.text) == Upper1252(cut) : *value.text == cut;
    }
    case pxfShort:
    case pxfLong:
    case pxfAutoInc:
      return value.integer && *value.integer == std::strtol(key.c_str(), nullptr, 10);
    case pxfNumber:
    case pxfCurrency:
      return value.number && *value.number == std::strtod(key.c_str(), nullptr);
  }
  Fail("a column of this kind is not searched");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool find = args.size() >= 4 && args[2] == "--find";
  if (!(args.size() == 2 || find)) {
    std::cerr << "usage: pxdump FOLDER TABLE [--find COLUMN [--ci] KEY...]\n";
    return 2;
  }
  try {
    pxdoc_t* doc = PX_new2(PxError, nullptr, nullptr, nullptr);
    if (PX_open_file(doc, FindFile(args[0], args[1]).c_str()) < 0) Fail("cannot open");
    const To1252 to1252(CodePageOf(*doc->px_head));
    const int count = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);

    std::string header = "#";
    int searched = -1;
    for (int i = 0; i < count; ++i) {
      if (i) header += '\t';
      const std::string name = to1252(fields[i].px_fname);
      header +=
          dump::Column(name, "?ADSI$N??L??MBFOG???T@+#Y"[static_cast<int>(fields[i].px_ftype)],
                       fields[i].px_flen);
      if (find && name == args[3]) searched = i;
    }
    std::cout << header << '\n';
    if (find && searched < 0) Fail("no column " + args[3]);

    std::vector<std::vector<Value>> rows;
    std::vector<char> record(PX_get_recordsize(doc));
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
      if (!PX_get_record(doc, r, record.data())) Fail("cannot read row " + std::to_string(r));
      std::vector<Value> row;
      int offset = 0;
      for (int i = 0; i < count; ++i) {
        row.push_back(ReadValue(doc, fields[i], record.data() + offset, to1252));
        offset += fields[i].px_flen;
      }
      rows.push_back(std::move(row));
    }
    auto print = [](const std::vector<Value>& row) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i) line += '\t';
        line += row[i].text ? (row[i].integer || row[i].number || *row[i].text == dump::kNotRead
                                   ? *row[i].text
                                   : dump::Escape(*row[i].text))
                            : std::string(dump::kBlank);
      }
      std::cout << line << '\n';
    };
    if (!find) {
      for (const auto& row : rows) print(row);
    } else {
      const bool ci = args.size() > 4 && args[4] == "--ci";
      for (std::size_t k = ci ? 5 : 4; k < args.size(); ++k) {
        const auto hit = std::find_if(rows.begin(), rows.end(), [&](const std::vector<Value>& row) {
          return Matches(fields[searched], row[searched], args[k], ci);
        });
        if (hit == rows.end()) {
          std::cout << dump::kNotFound << '\n';
        } else {
          print(*hit);
        }
      }
    }
    PX_close(doc);
    PX_delete(doc);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
