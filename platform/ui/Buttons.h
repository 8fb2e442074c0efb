#pragma once
// The class library's Buttons unit.
//
//   TBitBtn  a push button whose kind gives it its caption and its dialog role
#include "platform/ui/Controls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

class TBitBtn : public TWinControl {
  QUASAL_CLASS(TBitBtn)
 public:
  explicit TBitBtn(TComponent* owner);

  TBitBtnKind Kind() const { return kind_; }
  // bkOK makes the form's default button (Enter), bkCancel its cancel button (Esc).
  void SetKind(TBitBtnKind kind);
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

  bool AnswersDialogKey(int key, TWinControl* focused) const override;

 protected:
  void MakeCreateParams(CreateParams& params) override;

 private:
  TBitBtnKind kind_ = bkCustom;
  bool default_ = false;
  bool cancel_ = false;
};
