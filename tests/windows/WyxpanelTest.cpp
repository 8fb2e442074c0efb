// The gradient panel's properties: what it publishes, in which order; what a new panel holds;
// a description that sets each of them and binds each event; which changes of its own ask for
// a repaint on a real window (the window's update region after it was validated); a loaded
// panel laid out in its form and raising the form's handlers from its window's messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ExtendedPrecision.h"
#include "controls/Gradient.h"
#include "controls/Wyxpanel.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/ui/Forms.h"
#include "tests/support/Messages.h"
#include "tests/support/WindowPlace.h"

namespace {

// The panel's published properties and events as the class library's panel has them, in
// their declaration order, its own four after them.
TEST(GradientPanel, PublishesThePanelsPropertiesAndEventsInTheirOrder) {
  const std::vector<std::string> expected = {
      // Every control's.
      "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpType", "HelpKeyword",
      "HelpContext",
      // Published again from the platform's panel.
      "Align", "Alignment", "Anchors", "BevelInner", "BevelOuter", "BevelWidth", "BiDiMode",
      "BorderWidth", "BorderStyle", "Caption", "Ctl3D", "Constraints", "DragMode", "DragKind",
      "DragCursor", "Enabled", "Font", "Locked", "ParentBiDiMode", "ParentCtl3D", "ParentFont",
      "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
      "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown",
      "OnMouseMove", "OnMouseUp", "OnResize",
      // Its own.
      "ColorStart", "ColorEnd", "GradientType", "MinIncrement"};
  std::vector<std::string> published;
  for (const PropertyInfo* p : TWYXGradient::StaticClass().PublishedProperties()) {
    published.push_back(p->name);
  }
  EXPECT_EQ(published, expected);
}

TEST(GradientPanel, ANewPanelHoldsTheDefaults) {
  TWYXGradient panel(nullptr);
  EXPECT_EQ(panel.ColorStart(), 0u);
  EXPECT_EQ(panel.ColorEnd(), 16711680u);
  EXPECT_EQ(panel.GradientType(), gtHorizontal);
  EXPECT_EQ(panel.MinIncrement(), 4);
  EXPECT_EQ(panel.BevelInner(), bvNone);
  EXPECT_EQ(panel.BevelOuter(), bvNone);
  EXPECT_EQ(panel.BevelWidth(), 1);
  EXPECT_EQ(panel.BorderWidth(), 0);
  EXPECT_EQ(panel.BorderStyle(), bsNone);
  EXPECT_EQ(panel.Alignment(), taCenter);
  EXPECT_EQ(panel.Width(), 185);
  EXPECT_EQ(panel.Height(), 41);
  EXPECT_EQ(panel.Color(), clBtnFace);
  EXPECT_EQ(panel.Caption(), "");
  EXPECT_TRUE(panel.FullRepaint());
  // The platform panel's defaults of the rest.
  EXPECT_EQ(panel.Tag(), 0);
  EXPECT_EQ(panel.Align(), alNone);
  EXPECT_EQ(panel.Anchors(), akLeft | akTop);
  EXPECT_EQ(panel.Cursor(), crDefault);
  EXPECT_EQ(panel.Hint(), "");
  EXPECT_FALSE(panel.ShowHint());
  EXPECT_TRUE(panel.ParentShowHint());
  EXPECT_EQ(panel.HelpType(), htContext);
  EXPECT_EQ(panel.HelpKeyword(), "");
  EXPECT_EQ(panel.HelpContext(), 0);
  EXPECT_EQ(panel.BiDiMode(), bdLeftToRight);
  EXPECT_TRUE(panel.ParentBiDiMode());
  EXPECT_TRUE(panel.Ctl3D());
  EXPECT_TRUE(panel.ParentCtl3D());
  EXPECT_EQ(panel.DragMode(), dmManual);
  EXPECT_EQ(panel.DragKind(), dkDrag);
  EXPECT_EQ(panel.DragCursor(), crDrag);
  EXPECT_FALSE(panel.Locked());
  EXPECT_EQ(panel.PopupMenu(), "");
  EXPECT_TRUE(panel.Enabled());
  EXPECT_TRUE(panel.Visible());
  EXPECT_TRUE(panel.ParentFont());
  EXPECT_FALSE(panel.TabStop());
  EXPECT_EQ(panel.Constraints().MinWidth(), 0);
  EXPECT_EQ(panel.Constraints().MaxWidth(), 0);
  EXPECT_EQ(panel.Constraints().MinHeight(), 0);
  EXPECT_EQ(panel.Constraints().MaxHeight(), 0);
}

struct ThreadColours {
  std::uint16_t controlWordAtStart = 0;
  TColor colours[6] = {};
};

DWORD WINAPI ComputeColours(void* data) {
  auto& result = *static_cast<ThreadColours*>(data);
  result.controlWordAtStart = ExtendedPrecision::ControlWord();
  for (int x = 0; x < 6; ++x) {
    result.colours[x] = TWYXGradient::GradientColor(1, 1540, GradientFraction(x, 6));
  }
  return 0;
}

TEST(GradientPanel, ColoursComeOutAlikeOnAThreadThatStartsWith53Bits) {
  ThreadColours result;
  HANDLE thread = CreateThread(nullptr, 0, ComputeColours, &result, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_EQ(result.controlWordAtStart & 0x0300, 0x0200);  // 53 bits: what makes the case bite
  // Red 1, 1, 2, 2, 3, 4; green 0 to 5.
  const TColor expected[] = {0x000001, 0x000101, 0x000202, 0x000302, 0x000403, 0x000504};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(result.colours[x], expected[x]) << x;
}

struct ChangeCase {
  const char* name;
  std::function<void(TWYXGradient&)> before;  // done before the window is validated
  std::function<void(TWYXGradient&)> change;
  bool repaints;
  std::function<void(TWYXGradient&)> check;  // what the panel holds afterwards
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) { return out << c.name; }

class RepaintRequestTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBorderStyle(bsNone);
    panel_ = form_->Make<TWYXGradient>();
    panel_->SetParent(form_.get());
    form_->Show();
  }
  std::unique_ptr<TForm> form_;
  TWYXGradient* panel_ = nullptr;
};

TEST_P(RepaintRequestTest, AsksForAWholeRepaintOnlyWhenTheValueChanges) {
  const ChangeCase& c = GetParam();
  if (c.before) c.before(*panel_);
  HWND window = panel_->Handle();
  ValidateRect(window, nullptr);
  RECT update;
  ASSERT_FALSE(GetUpdateRect(window, &update, FALSE));

  c.change(*panel_);
  EXPECT_EQ(GetUpdateRect(window, &update, FALSE) != FALSE, c.repaints);
  if (c.repaints) {
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.right, 185);
    EXPECT_EQ(update.bottom, 41);
  }
  c.check(*panel_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintRequestTest,
    ::testing::Values(
        ChangeCase{"min_increment_0", nullptr, [](TWYXGradient& p) { p.SetMinIncrement(0); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 4); }},
        ChangeCase{"min_increment_negative", nullptr,
                   [](TWYXGradient& p) { p.SetMinIncrement(-1); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 4); }},
        ChangeCase{"min_increment_1", nullptr, [](TWYXGradient& p) { p.SetMinIncrement(1); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 1); }},
        ChangeCase{"min_increment_same", nullptr, [](TWYXGradient& p) { p.SetMinIncrement(4); },
                   false, [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 4); }},
        ChangeCase{"color_start", nullptr, [](TWYXGradient& p) { p.SetColorStart(6601975); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorStart(), 6601975u); }},
        ChangeCase{"color_start_same", nullptr, [](TWYXGradient& p) { p.SetColorStart(0); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorStart(), 0u); }},
        // The same low bytes, but another 32-bit value.
        ChangeCase{"color_start_system_colour", [](TWYXGradient& p) { p.SetColorStart(15); },
                   [](TWYXGradient& p) { p.SetColorStart(0xFF00000F); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorStart(), 0xFF00000Fu); }},
        ChangeCase{"color_end", nullptr, [](TWYXGradient& p) { p.SetColorEnd(8711165); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorEnd(), 8711165u); }},
        ChangeCase{"color_end_same", nullptr, [](TWYXGradient& p) { p.SetColorEnd(0xFF0000); },
                   false, [](TWYXGradient& p) { EXPECT_EQ(p.ColorEnd(), 0xFF0000u); }},
        ChangeCase{"gradient_type", nullptr, [](TWYXGradient& p) { p.SetGradientType(gtConical); },
                   true, [](TWYXGradient& p) { EXPECT_EQ(p.GradientType(), gtConical); }},
        ChangeCase{"gradient_type_same", nullptr,
                   [](TWYXGradient& p) { p.SetGradientType(gtHorizontal); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.GradientType(), gtHorizontal); }},
        ChangeCase{"caption", [](TWYXGradient& p) { p.SetCaption("Aguarde "); },
                   [](TWYXGradient& p) { p.SetCaption("Erro"); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.Caption(), "Erro"); }},
        ChangeCase{"caption_same", [](TWYXGradient& p) { p.SetCaption("Aguarde "); },
                   [](TWYXGradient& p) { p.SetCaption("Aguarde "); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.Caption(), "Aguarde "); }}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Read from a description ------------------------------------------------------------

// A form whose methods the panel's events bind to; each call is written down with its
// arguments.
class TPanelForm : public TForm {
  QUASAL_CLASS(TPanelForm)
 public:
  explicit TPanelForm(TComponent* owner) : TForm(owner) {}
  TWYXGradient* Painel = nullptr;
  TWYXGradient* Ancorado = nullptr;

  void PainelClick(TObject* s) { Note(s, "Click"); }
  void PainelDblClick(TObject* s) { Note(s, "DblClick"); }
  void PainelDragDrop(TObject* s, TObject* source, int x, int y) {
    Note(s, "DragDrop " + Of(source) + " " + At(x, y));
  }
  void PainelDragOver(TObject* s, TObject* source, int x, int y, TDragState state, bool& accept) {
    Note(s, "DragOver " + Of(source) + " " + At(x, y) + " " + std::to_string(state));
    accept = true;
  }
  void PainelEndDrag(TObject* s, TObject* target, int x, int y) {
    Note(s, "EndDrag " + Of(target) + " " + At(x, y));
  }
  void PainelEnter(TObject* s) { Note(s, "Enter"); }
  void PainelExit(TObject* s) { Note(s, "Exit"); }
  void PainelMouseDown(TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
    Note(s, "MouseDown " + std::to_string(button) + " " + std::to_string(shift) + " " + At(x, y));
  }
  void PainelMouseMove(TObject* s, TShiftState shift, int x, int y) {
    Note(s, "MouseMove " + std::to_string(shift) + " " + At(x, y));
  }
  void PainelMouseUp(TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
    Note(s, "MouseUp " + std::to_string(button) + " " + std::to_string(shift) + " " + At(x, y));
  }
  void PainelResize(TObject* s) { Note(s, "Resize"); }

  std::vector<std::string> log;

 private:
  void Note(TObject* sender, const std::string& what) { log.push_back(Of(sender) + "." + what); }
  static std::string Of(TObject* o) {
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->Name() : "nil";
  }
  static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

const ClassInfo& TPanelForm::StaticClass() {
  static const ClassInfo info = DescribeClass<TPanelForm>(
      "TPanelForm", &TForm::StaticClass(), {}, [](Published<TPanelForm>& p) {
        p.Field("Painel", &TPanelForm::Painel)
            .Field("Ancorado", &TPanelForm::Ancorado)
            .Method("PainelClick", &TPanelForm::PainelClick)
            .Method("PainelDblClick", &TPanelForm::PainelDblClick)
            .Method("PainelDragDrop", &TPanelForm::PainelDragDrop)
            .Method("PainelDragOver", &TPanelForm::PainelDragOver)
            .Method("PainelEndDrag", &TPanelForm::PainelEndDrag)
            .Method("PainelEnter", &TPanelForm::PainelEnter)
            .Method("PainelExit", &TPanelForm::PainelExit)
            .Method("PainelMouseDown", &TPanelForm::PainelMouseDown)
            .Method("PainelMouseMove", &TPanelForm::PainelMouseMove)
            .Method("PainelMouseUp", &TPanelForm::PainelMouseUp)
            .Method("PainelResize", &TPanelForm::PainelResize);
      });
  return info;
}

std::unique_ptr<TPanelForm> LoadPanelForm(const std::string& description) {
  auto form = std::make_unique<TPanelForm>(nullptr);
  form->Construct(description);
  return form;
}

// Every published property set to a value other than its default, every event bound, in
// the order the designer writes them.
constexpr char kEverything[] = R"(object PanelForm: TPanelForm
  BorderStyle = bsNone
  ClientHeight = 200
  ClientWidth = 300
  object Ancorado: TWYXGradient
    TabOrder = 0
  end
  object Painel: TWYXGradient
    Name = 'PainelGradiente'
    Tag = -7
    Left = 10
    Top = 20
    Width = 150
    Height = 30
    Cursor = crHandPoint
    Hint = 'Aguarde|Carregando o programa'
    HelpType = htKeyword
    HelpKeyword = 'painel'
    HelpContext = 42
    Align = alTop
    Alignment = taLeftJustify
    Anchors = [akLeft, akRight, akBottom]
    BevelInner = bvLowered
    BevelOuter = bvRaised
    BevelWidth = 2
    BiDiMode = bdRightToLeft
    BorderWidth = 3
    BorderStyle = bsSingle
    Caption = 'Aguarde'
    Ctl3D = False
    Constraints.MaxHeight = 60
    Constraints.MaxWidth = 400
    Constraints.MinHeight = 10
    Constraints.MinWidth = 20
    DragMode = dmAutomatic
    DragKind = dkDock
    DragCursor = crNoDrop
    Enabled = False
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clMaroon
    Font.Height = -11
    Font.Name = 'Arial'
    Font.Style = [fsItalic]
    Locked = True
    ParentBiDiMode = False
    ParentCtl3D = False
    ParentFont = False
    ParentShowHint = False
    PopupMenu = MenuPainel
    ShowHint = True
    TabOrder = 0
    TabStop = True
    Visible = False
    OnClick = PainelClick
    OnDblClick = PainelDblClick
    OnDragDrop = PainelDragDrop
    OnDragOver = PainelDragOver
    OnEndDrag = PainelEndDrag
    OnEnter = PainelEnter
    OnExit = PainelExit
    OnMouseDown = PainelMouseDown
    OnMouseMove = PainelMouseMove
    OnMouseUp = PainelMouseUp
    OnResize = PainelResize
    ColorStart = 255
    ColorEnd = 65280
    GradientType = gtVertical
    MinIncrement = 2
  end
end)";

TEST(GradientPanelDescription, SetsEveryPublishedPropertyAndBindsEveryEvent) {
  const std::unique_ptr<TPanelForm> form = LoadPanelForm(kEverything);
  ASSERT_NE(form->Painel, nullptr);
  TWYXGradient& p = *form->Painel;
  EXPECT_EQ(p.Name(), "PainelGradiente");
  EXPECT_EQ(p.Tag(), -7);
  // At the top of the form, though hidden: a hidden control takes no place at an edge and
  // keeps the bounds it was given.
  EXPECT_EQ(p.Left(), 10);
  EXPECT_EQ(p.Top(), 20);
  EXPECT_EQ(p.Width(), 150);
  EXPECT_EQ(p.Height(), 30);
  EXPECT_EQ(p.Cursor(), crHandPoint);
  EXPECT_EQ(p.Hint(), "Aguarde|Carregando o programa");
  EXPECT_EQ(p.HelpType(), htKeyword);
  EXPECT_EQ(p.HelpKeyword(), "painel");
  EXPECT_EQ(p.HelpContext(), 42);
  EXPECT_EQ(p.Align(), alTop);
  EXPECT_EQ(p.Alignment(), taLeftJustify);
  EXPECT_EQ(p.Anchors(), akLeft | akRight | akBottom);
  EXPECT_EQ(p.BevelInner(), bvLowered);
  EXPECT_EQ(p.BevelOuter(), bvRaised);
  EXPECT_EQ(p.BevelWidth(), 2);
  EXPECT_EQ(p.BiDiMode(), bdRightToLeft);
  EXPECT_EQ(p.BorderWidth(), 3);
  EXPECT_EQ(p.BorderStyle(), bsSingle);
  EXPECT_EQ(p.Caption(), "Aguarde");
  EXPECT_FALSE(p.Ctl3D());
  EXPECT_EQ(p.Constraints().MaxHeight(), 60);
  EXPECT_EQ(p.Constraints().MaxWidth(), 400);
  EXPECT_EQ(p.Constraints().MinHeight(), 10);
  EXPECT_EQ(p.Constraints().MinWidth(), 20);
  EXPECT_EQ(p.DragMode(), dmAutomatic);
  EXPECT_EQ(p.DragKind(), dkDock);
  EXPECT_EQ(p.DragCursor(), crNoDrop);
  EXPECT_FALSE(p.Enabled());
  EXPECT_EQ(p.Font().Color(), clMaroon);
  EXPECT_EQ(p.Font().Height(), -11);
  EXPECT_EQ(p.Font().Name(), "Arial");
  EXPECT_EQ(p.Font().Style(), TFontStyles{fsItalic});
  EXPECT_TRUE(p.Locked());
  EXPECT_FALSE(p.ParentBiDiMode());
  EXPECT_FALSE(p.ParentCtl3D());
  EXPECT_FALSE(p.ParentFont());
  EXPECT_FALSE(p.ParentShowHint());
  EXPECT_EQ(p.PopupMenu(), "MenuPainel");
  EXPECT_TRUE(p.ShowHint());
  EXPECT_EQ(p.TabOrder(), 0);
  EXPECT_EQ(form->Ancorado->TabOrder(), 1);
  EXPECT_TRUE(p.TabStop());
  EXPECT_FALSE(p.Visible());
  EXPECT_EQ(p.ColorStart(), 255u);
  EXPECT_EQ(p.ColorEnd(), 65280u);
  EXPECT_EQ(p.GradientType(), gtVertical);
  EXPECT_EQ(p.MinIncrement(), 2);
  // Not published, so the construction's.
  EXPECT_EQ(p.Color(), clBtnFace);
  EXPECT_TRUE(p.FullRepaint());

  // Each event calls the form's method of its name, with the event's arguments.
  bool accept = false;
  p.OnClick(&p);
  p.OnDblClick(&p);
  p.OnDragDrop(&p, form->Ancorado, 1, 2);
  p.OnDragOver(&p, form->Ancorado, 3, 4, dsDragMove, accept);
  p.OnEndDrag(&p, nullptr, 5, 6);
  p.OnEnter(&p);
  p.OnExit(&p);
  p.OnMouseDown(&p, mbRight, ssShift | ssRight, 7, 8);
  p.OnMouseMove(&p, ssCtrl, 9, 10);
  p.OnMouseUp(&p, mbMiddle, ssAlt, 11, 12);
  p.OnResize(&p);
  EXPECT_TRUE(accept);
  EXPECT_EQ(form->log,
            (std::vector<std::string>{
                "PainelGradiente.Click", "PainelGradiente.DblClick",
                "PainelGradiente.DragDrop Ancorado 1,2", "PainelGradiente.DragOver Ancorado 3,4 2",
                "PainelGradiente.EndDrag nil 5,6", "PainelGradiente.Enter", "PainelGradiente.Exit",
                "PainelGradiente.MouseDown 1 17 7,8", "PainelGradiente.MouseMove 4 9,10",
                "PainelGradiente.MouseUp 2 2 11,12", "PainelGradiente.Resize"}));
}

// A pop-up menu is named, not made: the platform has no pop-up menu component, and nil
// names none.
TEST(GradientPanelDescription, APopupMenuOfNilNamesNone) {
  const std::unique_ptr<TPanelForm> form = LoadPanelForm(R"(object PanelForm: TPanelForm
  object Painel: TWYXGradient
    PopupMenu = nil
  end
end)");
  EXPECT_EQ(form->Painel->PopupMenu(), "");
}

struct RefusedCase {
  const char* line;
  const char* message;
};

class RefusedPropertyTest : public ::testing::TestWithParam<RefusedCase> {};

// What the panel does not publish, a description cannot set: the loader names the line.
TEST_P(RefusedPropertyTest, TheLoaderRefusesWhatThePanelDoesNotPublish) {
  const std::string description = std::string(
                                      "object PanelForm: TPanelForm\n"
                                      "  object Painel: TWYXGradient\n"
                                      "    Left = 1\n    ") +
                                  GetParam().line + "\n  end\nend";
  try {
    LoadPanelForm(description);
    FAIL() << "loaded";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    NotPublished, RefusedPropertyTest,
    ::testing::Values(
        RefusedCase{"Color = clRed", "Line 4: Property Color does not exist"},
        RefusedCase{"ParentColor = False", "Line 4: Property ParentColor does not exist"},
        RefusedCase{"FullRepaint = False", "Line 4: Property FullRepaint does not exist"},
        RefusedCase{"AutoSize = True", "Line 4: Property AutoSize does not exist"},
        RefusedCase{"ParentBackground = False", "Line 4: Property ParentBackground does not exist"},
        RefusedCase{"UseDockManager = True", "Line 4: Property UseDockManager does not exist"},
        RefusedCase{"DockSite = True", "Line 4: Property DockSite does not exist"},
        RefusedCase{"OnCanResize = PainelResize", "Line 4: Property OnCanResize does not exist"},
        RefusedCase{"OnConstrainedResize = PainelResize",
                    "Line 4: Property OnConstrainedResize does not exist"},
        RefusedCase{"OnContextPopup = PainelClick",
                    "Line 4: Property OnContextPopup does not exist"},
        RefusedCase{"OnStartDrag = PainelClick", "Line 4: Property OnStartDrag does not exist"},
        RefusedCase{"OnDockDrop = PainelDragDrop", "Line 4: Property OnDockDrop does not exist"},
        RefusedCase{"OnDockOver = PainelDragOver", "Line 4: Property OnDockOver does not exist"},
        RefusedCase{"OnEndDock = PainelEndDrag", "Line 4: Property OnEndDock does not exist"},
        RefusedCase{"OnGetSiteInfo = PainelClick", "Line 4: Property OnGetSiteInfo does not exist"},
        RefusedCase{"OnStartDock = PainelClick", "Line 4: Property OnStartDock does not exist"},
        RefusedCase{"OnUnDock = PainelClick", "Line 4: Property OnUnDock does not exist"},
        // A method of other parameters than the event's.
        RefusedCase{
            "OnMouseDown = PainelClick",
            "Line 4: Error reading OnMouseDown: Method PainelClick has the wrong parameters"},
        RefusedCase{
            "OnDblClick = PainelMouseUp",
            "Line 4: Error reading OnDblClick: Method PainelMouseUp has the wrong parameters"},
        RefusedCase{"Anchors = [akLeft, akMiddle]",
                    "Line 4: Error reading Anchors: Invalid property value"},
        RefusedCase{"Cursor = 40000", "Line 4: Error reading Cursor: Invalid property value"},
        RefusedCase{"PopupMenu = 'MenuPainel'",
                    "Line 4: Error reading PopupMenu: Invalid property value"}),
    [](const auto& p) {
      std::string name;
      for (const char* c = p.param.line; *c && *c != ' '; ++c) name += *c;
      return name + std::to_string(p.index);
    });

// On real windows: a panel at the bottom of its form and one anchored to its right edge,
// read from a description, and the form's handlers raised by the first one's messages.
TEST(GradientPanelDescription, LoadedPanelsFollowTheirFormAndCallItsHandlers) {
  IniPlataforma();
  {
    const std::unique_ptr<TPanelForm> form = LoadPanelForm(R"(object PanelForm: TPanelForm
  BorderStyle = bsNone
  ClientHeight = 200
  ClientWidth = 300
  object Painel: TWYXGradient
    Left = 40
    Top = 100
    Width = 100
    Height = 30
    Align = alBottom
    OnDblClick = PainelDblClick
    OnMouseDown = PainelMouseDown
    OnMouseMove = PainelMouseMove
    OnMouseUp = PainelMouseUp
    OnResize = PainelResize
  end
  object Ancorado: TWYXGradient
    Left = 200
    Top = 10
    Width = 90
    Height = 20
    Anchors = [akTop, akRight]
  end
end)");
    TWYXGradient& bottom = *form->Painel;
    EXPECT_EQ(bottom.BoundsRect().Left, 0);  // laid out once the description was read
    EXPECT_EQ(bottom.BoundsRect().Top, 170);
    EXPECT_EQ(bottom.Width(), 300);
    form->Show();
    Application->ProcessMessages();
    form->log.clear();

    HWND window = bottom.Handle();
    PostMessageA(window, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(3, 4));
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELPARAM(5, 6));
    PostMessageA(window, WM_RBUTTONUP, MK_CONTROL, MAKELPARAM(5, 6));
    PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(7, 8));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
    EXPECT_TRUE(
        PumpUntil([] { Application->ProcessMessages(); }, [&] { return form->log.size() >= 6; }));
    EXPECT_EQ(form->log,
              (std::vector<std::string>{"Painel.MouseMove 1 3,4",     // ssShift
                                        "Painel.MouseDown 1 20 5,6",  // mbRight, ssCtrl + ssRight
                                        "Painel.MouseUp 1 4 5,6",     // ssCtrl
                                        "Painel.DblClick",
                                        "Painel.MouseDown 0 72 7,8",  // mbLeft, ssLeft + ssDouble
                                        "Painel.MouseUp 0 0 7,8"}));
    form->log.clear();

    form->SetBounds(form->Left(), form->Top(), 400, 250);
    Application->ProcessMessages();
    EXPECT_EQ(WindowPlaceOf(bottom.Handle()), (Bounds{0, 220, 400, 30}));
    EXPECT_EQ(form->log, std::vector<std::string>{"Painel.Resize"});
    // 10 from the right edge, as designed.
    EXPECT_EQ(WindowPlaceOf(form->Ancorado->Handle()), (Bounds{300, 10, 90, 20}));
  }
  DonePlataforma();
  QuitPosted();
}

}  // namespace
