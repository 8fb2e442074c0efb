#include "launcher/Splash.h"

#include "controls/Wyxpanel.h"
#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "launcher/Efemerides.h"
#include "launcher/Posiciona.h"
#include "platform/core/Published.h"
#include "platform/settings/LMDIniCtrl.h"
#include "platform/shell/LMDStarter.h"
#include "platform/sys/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

TForm1* Form1 = nullptr;
std::int32_t IdiomaSplash = 0;
std::int32_t ContaTempo = 0;

const char* const MsgAguarde[7] = {
    "Aguarde... Carregando o Quasal ",
    "Please wait... Loading Quasal ",
    "Attendez... Le Quasal est en train de se charger ",
    "Espere... Cargando Quasal ",
    "Aguarde... Carregando o Quasal ",
    "Aspetti... Il Quasal stá caricandosi ",
    "Aguarde... Carregando o Quasal ",
};

const char* const MsgErro[7] = {
    "Impossível iniciar o Quasal!",           "Impossible to run Quasal!",
    "Il est impossible d'inicier le Quasal!", "Imposible ejecutar Quasal!",
    "Impossível arrancar o Quasal!",          "Impossibile iniziare il Quasal!",
    "Impossível iniciar o Quasal!",
};

const char* const TxtVersao[7] = {
    "Versão ", "Version ", "Version ", "Version ", "Versão ", "Versione ", "Version ",
};

namespace {
const char kMarca[] = "SPLASH.FIM";
const char kPrograma[] = "Q8.EXE";
}  // namespace

int LinhaIdioma() { return IdiomaSplash >= 0 && IdiomaSplash <= 6 ? IdiomaSplash : 0; }

bool ChecaFimSplash() {
  const std::string marca = DirPrograma + kMarca;
  if (!FileExists(marca)) return false;
  // A marker that cannot be deleted (read-only, still open) counts as found all the same.
  RemoveFile(marca);
  return true;
}

const ClassInfo& TForm1::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TForm1>("TForm1", &TForm::StaticClass(), {}, [](Published<TForm1>& p) {
        p.Field("RodaQuasal", &TForm1::RodaQuasal)
            .Field("ImageFundo", &TForm1::ImageFundo)
            .Field("GradAguarde", &TForm1::GradAguarde)
            .Field("LabelVersao", &TForm1::LabelVersao)
            .Field("Timer1", &TForm1::Timer1)
            .Field("IniQua", &TForm1::IniQua)
            .Field("BtnOKDefault", &TForm1::BtnOKDefault)
            .Field("BtnCancelDefault", &TForm1::BtnCancelDefault)
            .Method("FormCreate", &TForm1::FormCreate)
            .Method("FormActivate", &TForm1::FormActivate)
            .Method("Timer1Timer", &TForm1::Timer1Timer)
            .Method("RodaQuasalError", &TForm1::RodaQuasalError)
            .Method("FechaClick", &TForm1::FechaClick)
            .Method("ImageFundoClick", &TForm1::ImageFundoClick);
      });
  return info;
}

void TForm1::FormCreate(TObject*) {
  SetWidth(422);
  SetHeight(246);
  IniEfe();
  PosImage(ImageFundo, 1, 1, 420, 244);
  const std::string figura = DirImg + "SPLASH.BMP";
  if (FileExists(figura)) ImageFundo->Picture().LoadFromFile(figura);
  PosGrad(GradAguarde, 127, 184, 293, 17, -11);
  PosLabel(LabelVersao, 273, 109, 113, 15, -13);
  DefineEdicao(80);
  ChecaFimSplash();  // a marker left by an earlier run must not close this splash
  IniQua->SetIniFile(DirCfg + PrefixoCfg + "INI");
  IdiomaSplash = IniQua->ReadSettingInteger("Desktop", "Idioma", 0);
  const int linha = LinhaIdioma();
  LabelVersao->SetCaption(TxtVersao[linha] + CodVersao.substr(0, 1) + "." + CodVersao.substr(1, 2));
  GradAguarde->SetCaption(MsgAguarde[linha] + NomeEdicao + " ");
  ContaTempo = 0;
  Application->SetHelpFile(DirHlp + "Q8.HLP");
}

void TForm1::FormActivate(TObject*) {
  // No guard of its own: the form is activated once per run (see TForm::Activated).
  RodaQuasal->SetCommand(DirPrograma + kPrograma);
  RodaQuasal->StartCommand();
}

void TForm1::Timer1Timer(TObject*) {
  if (ChecaFimSplash()) {
    FecharSplash();
    return;
  }
  ++ContaTempo;
  if (ContaTempo > 75) FecharSplash();
}

void TForm1::FecharSplash() {
  ChecaFimSplash();  // a marker that came meanwhile goes too
  Close();
}

void TForm1::RodaQuasalError(TObject*) {
  GradAguarde->SetCaption(MsgErro[LinhaIdioma()]);
  ContaTempo = 20;
}

void TForm1::FechaClick(TObject*) { FecharSplash(); }

void TForm1::ImageFundoClick(TObject*) { Close(); }
