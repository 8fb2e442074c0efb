#include "platform/settings/LMDIniCtrl.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Published.h"
#include "platform/settings/IntegerText.h"

namespace {
// Room for 2047 characters and the terminating NUL; the profile reader cuts longer values.
constexpr std::size_t kValueBufferSize = 2048;

bool HasExtension(std::string_view name) {
  const std::size_t point = name.find_last_of('.');
  if (point == std::string_view::npos) return false;
  const std::size_t separator = name.find_last_of("\\/:");
  return separator == std::string_view::npos || point > separator;
}
}  // namespace

const ClassInfo& TLMDIniCtrl::StaticClass() {
  static const ClassInfo info = DescribeClass<TLMDIniCtrl>(
      "TLMDIniCtrl", &TComponent::StaticClass(), CreatorOf<TLMDIniCtrl>(),
      [](Published<TLMDIniCtrl>& p) {
        p.String("IniFile", &TLMDIniCtrl::SetIniFile)
            .Enum<TLMDIniPrefix>("IniPrefix", &TLMDIniCtrl::SetIniPrefix, {{"ppFixed", ppFixed}})
            .Enum<TLMDIniTarget>("Target", &TLMDIniCtrl::SetTarget, {{"itIniFile", itIniFile}})
            .Boolean("Common", &TLMDIniCtrl::SetCommon);
      });
  return info;
}

void TLMDIniCtrl::SetIniFile(const std::string& name) {
  iniFile_ = name.empty() || HasExtension(name) ? name : name + ".INI";
}

void TLMDIniCtrl::SetCommon(bool common) {
  if (!common) ThrowInvalidPropertyValue();
  common_ = common;
}

std::int32_t TLMDIniCtrl::ReadSettingInteger(const std::string& section, const std::string& key,
                                             std::int32_t defaultValue) const {
  // An empty name names no file; the profile reader is not left to pick one (it takes a
  // missing name to mean win.ini).
  if (iniFile_.empty()) return defaultValue;
  std::array<char, kValueBufferSize> text{};
  // With ppFixed the stored name is the path as it stands. The empty default makes a missing
  // file, section or key read as an empty text, which is no number.
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", text.data(),
                                                static_cast<DWORD>(text.size()), iniFile_.c_str());
  const std::size_t used = std::min<std::size_t>(length, text.size() - 1);
  return IntegerFromText(std::string_view(text.data(), used)).value_or(defaultValue);
}
