#pragma once
// The splash: the program's only visible window and its main form. When first shown it
// starts the main program; it then polls every 400 ms for the main program's ready marker and
// closes when the marker is found, when its time runs out, or when the user closes it.
#include <cstdint>

#include "platform/ui/Forms.h"

class TLMDStarter;
class TImage;
class TWYXGradient;
class TLabel;
class TTimer;
class TLMDIniCtrl;
class TBitBtn;

class TForm1 : public TForm {
  QUASAL_CLASS(TForm1)
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}

  TLMDStarter* RodaQuasal = nullptr;     // starts the main program
  TImage* ImageFundo = nullptr;          // background picture; a click closes the splash
  TWYXGradient* GradAguarde = nullptr;   // please-wait or could-not-start caption
  TLabel* LabelVersao = nullptr;         // version label
  TTimer* Timer1 = nullptr;              // the 400 ms poll
  TLMDIniCtrl* IniQua = nullptr;         // reads the settings file
  TBitBtn* BtnOKDefault = nullptr;       // Enter (below the visible area)
  TBitBtn* BtnCancelDefault = nullptr;   // Esc (below the visible area)

  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void FecharSplash();
  void RodaQuasalError(TObject* Sender);
  void FechaClick(TObject* Sender);
  void ImageFundoClick(TObject* Sender);
};

extern TForm1* Form1;

// The splash's language, read from the settings file; rows exist for 0..6.
extern std::int32_t IdiomaSplash;
// Ticks of the poll without a marker; the splash closes when it passes 75.
extern std::int32_t ContaTempo;

// Seven rows each, by language: Brazilian Portuguese, English, French, Spanish, European
// Portuguese, Italian, German.
extern const char* const MsgAguarde[7];  // start of the please-wait caption
extern const char* const MsgErro[7];     // the could-not-start caption
extern const char* const TxtVersao[7];   // the word ahead of the version number

// The row of the three tables for IdiomaSplash: a number outside 0..6 reads row 0, as an
// unreadable setting does.
int LinhaIdioma();

// True when the ready marker existed at the test, whether or not it could then be deleted.
bool ChecaFimSplash();
