#include "language/Lng.h"

#include "platform/core/Published.h"
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/ui/StdCtrls.h"

TfLng* fLng = nullptr;
std::int32_t IdiomaLng = 0;

namespace {

const char kNaoAchado[] = "XXXXX";
const char kCodigoTitulo[] = "Dif. Horaria";
constexpr std::size_t kTamanhoTitulo = 12;
// The list's last line number that still lets a row in: 40 rows at most.
constexpr int kUltimaLinhaAntesDoFim = 38;

// The installation-folder set's two values that the module reads; empty until the module's
// start-up step names them.
const std::string kNenhuma;
const std::string* g_dirLng = &kNenhuma;
const std::string* g_dirArq = &kNenhuma;

}  // namespace

const ClassInfo& TfLng::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TfLng>("TfLng", &TForm::StaticClass(), {}, [](Published<TfLng>& p) {
        p.Field("DataSourceLng", &TfLng::DataSourceLng)
            .Field("TableLng", &TfLng::TableLng)
            .Field("MFusos", &TfLng::MFusos)
            .Field("DataSourceFusos", &TfLng::DataSourceFusos)
            .Field("TableFusos", &TfLng::TableFusos)
            .Field("TableFusosCodFuso", &TfLng::TableFusosCodFuso)
            .Field("TableFusosFusoSt", &TfLng::TableFusosFusoSt)
            .Field("TableFusosFusoDec", &TfLng::TableFusosFusoDec)
            .Field("TableLngCodIncr", &TfLng::TableLngCodIncr)
            .Field("TableLngCodStr", &TfLng::TableLngCodStr)
            .Field("TableLngPortuguesBrasil", &TfLng::TableLngPortuguesBrasil)
            .Field("TableLngIngles", &TfLng::TableLngIngles)
            .Field("TableLngFrances", &TfLng::TableLngFrances)
            .Field("TableLngEspanhol", &TfLng::TableLngEspanhol)
            .Field("TableLngPortuguesPortugal", &TfLng::TableLngPortuguesPortugal)
            .Field("TableLngItaliano", &TfLng::TableLngItaliano)
            .Field("TableLngAlemao", &TfLng::TableLngAlemao)
            .Field("TableLngObservacoes", &TfLng::TableLngObservacoes)
            .Method("IniLng", &TfLng::IniLng)
            .Method("DoneLng", &TfLng::DoneLng)
            .Method("CriarFormLng", &TfLng::CriarFormLng)
            .Method("AbreArquivoLng", &TfLng::AbreArquivoLng)
            .Method("FechaArquivoLng", &TfLng::FechaArquivoLng)
            .Method("IndFuso", &TfLng::IndFuso);
      });
  return info;
}

TfLng::~TfLng() {
  // A released form leaves no reference behind.
  if (fLng == this) fLng = nullptr;
}

void TfLng::IniLng() {
  if (IdiomaLng < 0 || IdiomaLng > 7) IdiomaLng = 0;
  AbreArquivoLng();
  PreencheNomes([](const std::string& chave) { return LngStr(chave); });
  CarregaFusos();
}

void TfLng::DoneLng() {
  FechaArquivoLng();
  Release();
}

void TfLng::CriarFormLng(TfLng* self) { fLng = NewForm<TfLng>(self); }

void TfLng::AbreArquivoLng() {
  if (TableLng->Active()) TableLng->Close();
  TableLng->SetDatabaseName(*g_dirLng);
  TableLng->Open();
}

void TfLng::FechaArquivoLng() {
  if (TableLng->Active()) TableLng->Close();
}

std::int32_t TfLng::IndFuso(const std::string& texto) {
  const TStrings& linhas = MFusos->Lines();
  for (int linha = linhas.Count() - 1; linha >= 1; --linha) {
    if (linhas.Get(linha) == texto) return linha;
  }
  return 0;
}

std::string LngStr(std::string codigo) {
  TTable& tabela = *fLng->TableLng;
  std::string resultado = kNaoAchado;
  if (!tabela.FindKey(ChaveDoCodigo(std::move(codigo)))) return resultado;
  TStringField* const colunas[] = {fLng->TableLngPortuguesBrasil,
                                   fLng->TableLngIngles,
                                   fLng->TableLngFrances,
                                   fLng->TableLngEspanhol,
                                   fLng->TableLngPortuguesPortugal,
                                   fLng->TableLngItaliano,
                                   fLng->TableLngAlemao};
  if (IdiomaLng >= 0 && IdiomaLng <= 6) resultado = colunas[IdiomaLng]->AsString();
  return resultado;
}

void TituloFusos() {
  std::string titulo = LngStr(kCodigoTitulo);
  if (titulo.size() > kTamanhoTitulo) titulo.resize(kTamanhoTitulo);
  fLng->MFusos->Lines().Put(0, titulo);
}

void CarregaFusos() {
  TTable& tabela = *fLng->TableFusos;
  if (tabela.Active()) tabela.Close();
  tabela.SetDatabaseName(*g_dirArq);
  tabela.Open();
  tabela.First();
  // Only now, with the table open, may the old list go.
  TStrings& linhas = fLng->MFusos->Lines();
  linhas.Clear();
  int ultima = 0;
  while (!tabela.Eof() && ultima <= kUltimaLinhaAntesDoFim) {
    ultima = linhas.Add(fLng->TableFusosFusoSt->AsString());
    tabela.Next();
  }
  tabela.Close();
  TituloFusos();
}

void InicializaModuloLng(const std::string& dirLng, const std::string& dirArq) {
  g_dirLng = &dirLng;
  g_dirArq = &dirArq;
  TfLng::CriarFormLng(fLng);
}
