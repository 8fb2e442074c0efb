#pragma once
// The language module: a hidden form, TfLng, over the language table "Lng.DB" and the
// time-zone table "TabFuso.DB"; the look-up of a text by code in the module's own language;
// the eight fixed name tables (language/NomesFixos.h) and the time-zone list, loaded into the
// form's hidden memo under a title line in that language.
//
// The functions that are no operations of the form (LngStr, TituloFusos, CarregaFusos) work
// on the form held in fLng; the form's own operations work on the form they are called on.
#include <cstdint>
#include <string>

#include "language/NomesFixos.h"
#include "platform/ui/Forms.h"

class TAutoIncField;
class TDataSource;
class TFloatField;
class TMemo;
class TSmallintField;
class TStringField;
class TTable;

class TfLng : public TForm {
  QUASAL_CLASS(TfLng)
 public:
  explicit TfLng(TComponent* owner) : TForm(owner) {}
  ~TfLng() override;

  TDataSource* DataSourceLng = nullptr;
  TTable* TableLng = nullptr;  // "Lng.DB" on index "iCodStr"
  TMemo* MFusos = nullptr;     // hidden; its lines are the time-zone list
  TDataSource* DataSourceFusos = nullptr;
  TTable* TableFusos = nullptr;  // "TabFuso.DB", open only while the list loads
  TSmallintField* TableFusosCodFuso = nullptr;
  TStringField* TableFusosFusoSt = nullptr;
  TFloatField* TableFusosFusoDec = nullptr;
  TAutoIncField* TableLngCodIncr = nullptr;
  TStringField* TableLngCodStr = nullptr;
  TStringField* TableLngPortuguesBrasil = nullptr;    // language 0
  TStringField* TableLngIngles = nullptr;             // 1
  TStringField* TableLngFrances = nullptr;            // 2
  TStringField* TableLngEspanhol = nullptr;           // 3
  TStringField* TableLngPortuguesPortugal = nullptr;  // 4
  TStringField* TableLngItaliano = nullptr;           // 5
  TStringField* TableLngAlemao = nullptr;             // 6
  TStringField* TableLngObservacoes = nullptr;

  // The form's operations, published in this order: a stored event binds to one by name when
  // it has the operation's signature (CriarFormLng's is that of an operation without argument,
  // called through the form).

  // Brings IdiomaLng into 0..7 (0 for any other value), opens the language table afresh,
  // fills the eight name tables and loads the time-zone list; leaves the language table open.
  void IniLng();
  // Closes the language table and releases the form (TForm::Release): it goes at the next
  // dispatch of the message loop. No operation of the module may be called afterwards.
  void DoneLng();
  // Creates a new language form from its stored description into fLng, owned by `self`, the
  // form it is called on; self may be empty (nullptr), as it is at start-up, and the new form
  // then has no owner. Nothing else of self is used, nor what fLng held before.
  static void CriarFormLng(TfLng* self);
  // Closes the language table if it is open, points it at the language folder and opens it on
  // its index "iCodStr". The engine's error comes out unchanged, the table left closed.
  void AbreArquivoLng();
  // Closes the language table if it is open.
  void FechaArquivoLng();
  // The line of the time-zone list, 1 or more, that holds exactly this text, the last such
  // line when several do; 0 when none does. The title line 0 is never compared.
  std::int32_t IndFuso(const std::string& texto);
};

// The module's one language form: empty until the module's start-up step has run, and again
// once a released form has been destroyed.
extern TfLng* fLng;

// The module's language: 0..6 select Brazilian Portuguese, English, French, Spanish, European
// Portuguese, Italian, German; any other value selects no language. Initially 0.
extern std::int32_t IdiomaLng;

// The text of a code in the language IdiomaLng selects, read from fLng's open language
// table: the code in capitals (ChaveDoCodigo) is searched on the index, cut to the key
// column's 20 characters; "XXXXX" when no row holds it or IdiomaLng selects no language; the
// empty text for a language column without a value. The table's error comes out unchanged.
std::string LngStr(std::string codigo);
// Writes the title, the text of "Dif. Horaria" cut to 12 characters, into line 0 of fLng's
// time-zone list (its only line when the list is empty).
void TituloFusos();
// Reloads fLng's time-zone list from "TabFuso.DB" in the time-zone folder: the list is cleared
// once the table is open, takes the texts of the table's first 40 rows at most, and then its
// title replaces the first row's text. The table's errors come out unchanged.
void CarregaFusos();

// The module's start-up step: notes where its two folders are -- the installation-folder set's
// language and time-zone folders, read anew at every opening of a table -- and creates the
// language form, hidden and with no owner, into fLng. Opens no table.
void InicializaModuloLng(const std::string& dirLng, const std::string& dirArq);
