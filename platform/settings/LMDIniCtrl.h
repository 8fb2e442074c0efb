#pragma once
// Reads whole numbers from a Windows settings (INI) file through the system's profile reader.
// It writes nothing and keeps nothing between reads: each read asks the file afresh.
#include <cstdint>
#include <string>

#include "platform/core/Classes.h"

// Where the file name is looked for: only as given (the caller gives a full path).
enum TLMDIniPrefix { ppFixed };
// Where the settings live: only a plain settings file.
enum TLMDIniTarget { itIniFile };

class TLMDIniCtrl : public TComponent {
  QUASAL_CLASS(TLMDIniCtrl)
 public:
  explicit TLMDIniCtrl(TComponent* owner) : TComponent(owner) {}

  // A name with no extension gets ".INI"; any other name is stored as given. A name has an
  // extension when a point follows its last "\", "/" or ":" (or it has a point and none of
  // those). A name ending in a point therefore has one -- the empty extension, which Windows
  // reads as "no extension" when it opens the file. An empty name stays empty.
  const std::string& IniFile() const { return iniFile_; }
  void SetIniFile(const std::string& name);

  TLMDIniPrefix IniPrefix() const { return prefix_; }
  void SetIniPrefix(TLMDIniPrefix prefix) { prefix_ = prefix; }
  TLMDIniTarget Target() const { return target_; }
  void SetTarget(TLMDIniTarget target) { target_ = target; }

  // On: sections are shared by all users and named as given. Off would mean sections of
  // their own per user, which this reader does not offer: turning it off is refused with
  // EReadError("Invalid property value") rather than read the shared sections instead.
  bool Common() const { return common_; }
  void SetCommon(bool common);

  // The key's text (at most 2047 characters; empty for a missing file, section or key) as a
  // signed 32-bit integer, see IntegerFromText; defaultValue when it is not one. A component
  // with no file named answers defaultValue without asking Windows. Raises nothing.
  std::int32_t ReadSettingInteger(const std::string& section, const std::string& key,
                                  std::int32_t defaultValue) const;

 private:
  std::string iniFile_;
  TLMDIniPrefix prefix_ = ppFixed;
  TLMDIniTarget target_ = itIniFile;
  bool common_ = true;
};
