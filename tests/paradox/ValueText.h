#pragma once
// A value of a table row as tabledump prints it (see DumpText.h), read through our engine;
// the fuzzer reads values the same way.
#include <string>

#include "platform/db/paradox/ParadoxTable.h"
#include "platform/db/paradox/ParadoxValue.h"
#include "tests/paradox/DumpText.h"

namespace dump {

inline std::string ValueText(const ParadoxTable& table, const ColumnInfo& column,
                             FieldBytes bytes) {
  const FieldType type = column.descriptor.type;
  if (IsBlankValue(type, bytes)) return std::string(kBlank);
  switch (type) {
    case FieldType::Alpha:
      return Escape(table.TextCodePage().ToWindows1252(AlphaBytes(bytes)));
    case FieldType::Short:
      return std::to_string(*ShortValue(bytes));
    case FieldType::Long:
    case FieldType::AutoInc:
      return std::to_string(*LongValue(bytes));
    case FieldType::Number:
    case FieldType::Money:
      return Number(*NumberValue(bytes));
    default:
      return std::string(kNotRead);
  }
}

}  // namespace dump
