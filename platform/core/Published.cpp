#include "platform/core/Published.h"

#include <limits>

#include "platform/core/Exceptions.h"

namespace {
// The class library's colour names; the system colours carry $FF in their top byte and
// the Windows system-colour index in their low byte.
constexpr std::pair<const char*, std::uint32_t> kColorNames[] = {
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},    {"clGreen", 0x008000},
    {"clOlive", 0x008080},     {"clNavy", 0x800000},      {"clPurple", 0x800080},
    {"clTeal", 0x808000},      {"clGray", 0x808080},      {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},       {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},     {"clNone", 0x1FFFFFFF},    {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001}, {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B}, {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E}, {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011}, {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
};
}  // namespace

void ThrowInvalidPropertyValue() { throw EReadError("Invalid property value"); }

std::int32_t ValueAsInteger(const FormValue& value) {
  if (value.kind != FormValue::Kind::Integer ||
      value.integer < std::numeric_limits<std::int32_t>::min() ||
      value.integer > std::numeric_limits<std::int32_t>::max()) {
    ThrowInvalidPropertyValue();
  }
  return static_cast<std::int32_t>(value.integer);
}

bool ValueAsBoolean(const FormValue& value) {
  if (value.kind == FormValue::Kind::Identifier) {
    if (SameText(value.text, "True")) return true;
    if (SameText(value.text, "False")) return false;
  }
  ThrowInvalidPropertyValue();
}

std::string ValueAsString(const FormValue& value) {
  if (value.kind != FormValue::Kind::String) ThrowInvalidPropertyValue();
  return value.text;
}

std::uint32_t ValueAsColor(const FormValue& value) {
  if (value.kind == FormValue::Kind::Integer) {
    // Any 32-bit pattern, written signed or unsigned.
    if (value.integer < std::numeric_limits<std::int32_t>::min() ||
        value.integer > std::numeric_limits<std::uint32_t>::max()) {
      ThrowInvalidPropertyValue();
    }
    return static_cast<std::uint32_t>(value.integer);
  }
  if (value.kind == FormValue::Kind::Identifier) {
    for (const auto& [name, color] : kColorNames) {
      if (SameText(name, value.text)) return color;
    }
  }
  ThrowInvalidPropertyValue();
}

std::int32_t ValueAsIdentifier(const FormValue& value,
                               std::initializer_list<std::pair<const char*, std::int32_t>> names) {
  if (value.kind == FormValue::Kind::Identifier) {
    for (const auto& [name, number] : names) {
      if (SameText(name, value.text)) return number;
    }
  }
  ThrowInvalidPropertyValue();
}

std::uint32_t ValueAsSet(const FormValue& value, std::initializer_list<const char*> names) {
  if (value.kind != FormValue::Kind::Set) ThrowInvalidPropertyValue();
  std::uint32_t mask = 0;
  for (const std::string& element : value.set) {
    std::uint32_t bit = 1;
    bool found = false;
    for (const char* name : names) {
      if (SameText(name, element)) {
        mask |= bit;
        found = true;
        break;
      }
      bit <<= 1;
    }
    if (!found) ThrowInvalidPropertyValue();
  }
  return mask;
}
