// The splash as its stored description makes it: the components, their classes and order,
// the fields that receive them, the stored values that the set-up leaves alone, the events
// bound to the form's handlers.
#include <string>
#include <vector>

#include "controls/Wyxpanel.h"
#include "launcher/Splash.h"
#include "platform/graphics/Bitmap.h"
#include "platform/settings/LMDIniCtrl.h"
#include "platform/shell/LMDStarter.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/splash/SplashTest.h"

namespace {

using DescriptionTest = SplashTest;

// Each stored component is checked by its position in the form's component list, so a change of
// order in the description fails here even when every name and class is still present.
TEST_F(DescriptionTest, CreatesTheComponentsInTheStoredOrderIntoTheFormsFields) {
  ASSERT_TRUE(CreateSplash(Ticks::Running).empty());
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Form1->ClassName(), "TForm1");
  EXPECT_EQ(Form1->Name(), "Form1");
  EXPECT_EQ(Application->MainForm(), Form1);

  // One row pairs a stored name and class with the form field that should receive the component
  // made from it.
  struct Expected {
    const char* name;
    const char* className;
    TComponent* field;
  };
  const std::vector<Expected> expected = {
      {"ImageFundo", "TImage", Form1->ImageFundo},
      {"LabelVersao", "TLabel", Form1->LabelVersao},
      {"GradAguarde", "TWYXGradient", Form1->GradAguarde},
      {"BtnOKDefault", "TBitBtn", Form1->BtnOKDefault},
      {"BtnCancelDefault", "TBitBtn", Form1->BtnCancelDefault},
      {"RodaQuasal", "TLMDStarter", Form1->RodaQuasal},
      {"Timer1", "TTimer", Form1->Timer1},
      {"IniQua", "TLMDIniCtrl", Form1->IniQua},
  };
  // The count is asserted first, so the loop below cannot index past the end of expected when the
  // form made more components.
  ASSERT_EQ(Form1->ComponentCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < Form1->ComponentCount(); ++i) {
    // Tags any failure inside the loop with the component's name instead of a bare index.
    SCOPED_TRACE(expected[i].name);
    TComponent* made = Form1->Components(i);
    EXPECT_EQ(made->Name(), expected[i].name);
    EXPECT_EQ(made->ClassName(), expected[i].className);
    // Compared as pointers, so the field must hold the very object that was created.
    EXPECT_EQ(made, expected[i].field);
    EXPECT_EQ(made->Owner(), Form1);
  }
  // The controls lie on the form; the label is painted after the picture, so over it.
  const std::vector<TControl*> onForm = {Form1->ImageFundo, Form1->LabelVersao, Form1->GradAguarde,
                                         Form1->BtnOKDefault, Form1->BtnCancelDefault};
  // Only five of the eight components are listed, so the starter, the timer and the settings
  // reader must not appear among the form's controls.
  EXPECT_EQ(Form1->Controls(), onForm);
}

TEST_F(DescriptionTest, TheFormHasTheStoredLook) {
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_EQ(Form1->BorderStyle(), bsNone);
  EXPECT_EQ(Form1->Position(), poScreenCenter);
  EXPECT_EQ(Form1->Color(), 748718u);
  // The form is no longer flagged as being created once CreateSplash returns.
  EXPECT_FALSE(Form1->Visible());  // the run step shows it, not its creation
  EXPECT_FALSE(Form1->Creating());
}

TEST_F(DescriptionTest, ThePictureIsTheStoredSplashArtwork) {
  ASSERT_TRUE(CreateSplash().empty());
  TImage& image = *Form1->ImageFundo;
  const TBitmap* bitmap = image.Picture().Bitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 420);
  EXPECT_EQ(bitmap->Height(), 244);
  // The bitmap's pixels must equal the fixture's Artwork() buffer, not just its 420 by 244 size.
  EXPECT_EQ(bitmap->Image().Pixels, Artwork());
  // Only checks that a click handler is bound, not what it does.
  ASSERT_TRUE(image.OnClick);
}

TEST_F(DescriptionTest, TheCaptionPanelHasItsStoredColoursAndNoBevels) {
  ASSERT_TRUE(CreateSplash().empty());
  const TWYXGradient& panel = *Form1->GradAguarde;
  // The colours are compared as raw stored values.
  EXPECT_EQ(panel.ColorStart(), 6601975u);
  EXPECT_EQ(panel.ColorEnd(), 8711165u);
  EXPECT_EQ(panel.MinIncrement(), 1);
  EXPECT_EQ(panel.GradientType(), gtHorizontal);
  EXPECT_EQ(panel.Alignment(), taRightJustify);
  EXPECT_EQ(panel.BevelInner(), bvNone);
  EXPECT_EQ(panel.BevelOuter(), bvNone);
  EXPECT_EQ(panel.BorderWidth(), 0);
  EXPECT_EQ(panel.Color(), clBtnFace);
  TFont& font = Form1->GradAguarde->Font();
  EXPECT_EQ(font.Name(), "Arial");
  // A negative height, as with Windows fonts, gives the character height in pixels without
  // internal leading.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Color(), clMaroon);
  EXPECT_EQ(font.Style(), TFontStyles{0});
  // The panel uses its own font rather than following the form's.
  EXPECT_FALSE(panel.ParentFont());
}

TEST_F(DescriptionTest, TheVersionLabelIsRightJustifiedBoldAndTransparent) {
  ASSERT_TRUE(CreateSplash().empty());
  TLabel& label = *Form1->LabelVersao;
  EXPECT_EQ(label.Alignment(), taRightJustify);
  // With AutoSize off the label keeps its stored width, so right justification aligns text against
  // a fixed right edge.
  EXPECT_FALSE(label.AutoSize());
  EXPECT_TRUE(label.Transparent());
  EXPECT_EQ(label.Font().Name(), "Verdana");
  EXPECT_EQ(label.Font().Style(), TFontStyles{fsBold});
  EXPECT_EQ(label.Font().Color(), 478072u);
}

TEST_F(DescriptionTest, TheTimerPollsEvery400MillisecondsFromTheLoad) {
  ASSERT_TRUE(CreateSplash(Ticks::Running).empty());
  // The timer is enabled from the load itself, so the first tick comes about 400 milliseconds
  // after creation without any further call.
  EXPECT_EQ(Form1->Timer1->Interval(), 400u);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_TRUE(Form1->Timer1->OnTimer);
}

TEST_F(DescriptionTest, TheStarterAndTheSettingsReaderKeepTheirDefaults) {
  ASSERT_TRUE(CreateSplash().empty());
  const TLMDStarter& starter = *Form1->RodaQuasal;
  EXPECT_EQ(starter.StartOperation(), smOpen);
  EXPECT_EQ(starter.StartOption(), soSW_SHOW);
  EXPECT_EQ(starter.Parameters(), "");
  EXPECT_EQ(starter.DefaultDir(), "");
  EXPECT_EQ(starter.Command(), "");  // set only when the splash is activated
  EXPECT_TRUE(starter.OnError);
  const TLMDIniCtrl& settings = *Form1->IniQua;
  // Three settings are checked: a fixed prefix, an INI file as the target, and the common flag
  // set.
  EXPECT_EQ(settings.IniPrefix(), ppFixed);
  EXPECT_EQ(settings.Target(), itIniFile);
  EXPECT_TRUE(settings.Common());
}

TEST_F(DescriptionTest, TheTwoHiddenButtonsAreTheDefaultAndTheCancelButton) {
  ASSERT_TRUE(CreateSplash().empty());
  const TBitBtn& ok = *Form1->BtnOKDefault;
  const TBitBtn& cancel = *Form1->BtnCancelDefault;
  // The default button answers Enter and the cancel button answers Escape, and neither takes the
  // other's role.
  EXPECT_EQ(ok.Kind(), bkOK);
  EXPECT_TRUE(ok.Default());
  EXPECT_FALSE(ok.Cancel());
  EXPECT_EQ(cancel.Kind(), bkCancel);
  EXPECT_TRUE(cancel.Cancel());
  EXPECT_FALSE(cancel.Default());
  EXPECT_TRUE(ok.Visible() && ok.Enabled() && cancel.Visible() && cancel.Enabled());
  // Tab order: the panel, then the two buttons.
  EXPECT_EQ(Form1->GradAguarde->TabOrder(), 0);
  EXPECT_EQ(ok.TabOrder(), 1);
  EXPECT_EQ(cancel.TabOrder(), 2);
  // The panel holds tab position 0 but takes no focus, since it is not a tab stop.
  EXPECT_FALSE(Form1->GradAguarde->TabStop());
}

}  // namespace
