#include "platform/ui/Buttons.h"

#include "platform/core/Published.h"

const ClassInfo& TBitBtn::StaticClass() {
  static const ClassInfo info = DescribeClass<TBitBtn>(
      "TBitBtn", &TWinControl::StaticClass(), CreatorOf<TBitBtn>(), [](Published<TBitBtn>& p) {
        p.Publish({"Caption", "Enabled", "Font", "ParentFont", "TabOrder", "TabStop", "Visible",
                   "OnClick"})
            .Enum<TBitBtnKind>("Kind", &TBitBtn::SetKind,
                               {{"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkCancel", bkCancel}})
            .Boolean("Default", &TBitBtn::SetDefault)
            .Boolean("Cancel", &TBitBtn::SetCancel);
      });
  return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner) {
  width_ = 75;
  height_ = 25;
  SetTabStop(true);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  if (kind == bkOK) {
    SetCaption("OK");
    SetDefault(true);
  } else if (kind == bkCancel) {
    SetCaption("Cancel");
    SetCancel(true);
  }
}

void TBitBtn::SetDefault(bool value) {
  default_ = value;
  if (HandleAllocated()) {
    SendMessageA(Handle(), BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

bool TBitBtn::AnswersDialogKey(int key, TWinControl* focused) const {
  if (key == VK_ESCAPE) return cancel_;
  if (key != VK_RETURN) return false;
  // Enter is for the focused button, or for the default one while no button has the focus.
  if (focused == this) return true;
  return default_ && !dynamic_cast<TBitBtn*>(focused);
}

void TBitBtn::MakeCreateParams(CreateParams& params) {
  TWinControl::MakeCreateParams(params);
  params.windowClass = "BUTTON";
  params.style |= WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}
