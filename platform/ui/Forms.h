#pragma once
// Forms: top-level windows read from a stored description named after their class.
#include "platform/ui/Controls.h"

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };

class TForm : public TWinControl {
  QUASAL_CLASS(TForm)
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool scaled) { scaled_ = scaled; }
  void SetOldCreateOrder(bool value) { oldCreateOrder_ = value; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  void SetOnCreate(TNotifyEvent handler) { OnCreate = std::move(handler); }
  void SetOnActivate(TNotifyEvent handler) { OnActivate = std::move(handler); }

  // True while the form is being constructed (description read, creation handler run).
  bool Creating() const { return creating_; }

  void Show();
  void Hide() { SetVisible(false); }
  // Closing the main form ends the program; any other form is hidden.
  void Close();

  // Enter clicks the focused button or else the default button, Esc the cancel button.
  bool DialogKey(int key);

  // Construction after the C++ constructor: reads the stored description named after the
  // class from the program's resources (or the text given), scales it from the resolution it
  // was stored at, then runs OnCreate; what escapes OnCreate is shown in the error box and the
  // construction completes.
  void Construct();
  void Construct(std::string_view description);

  void SetVisible(bool visible) override;

  // Scales the client size, the controls' bounds and the fonts by multiplier / divisor.
  void ScaleBy(int multiplier, int divisor);

 protected:
  void MakeCreateParams(CreateParams& params) override;
  bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Activated();
  void FocusFirstControl();
  void ScaleToScreen();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  int pixelsPerInch_ = 96;
  bool scaled_ = true;
  bool oldCreateOrder_ = false;
  bool creating_ = false;
  bool shownOnce_ = false;
  HWND lastFocus_ = nullptr;
};
