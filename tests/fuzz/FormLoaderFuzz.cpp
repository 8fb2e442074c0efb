// Any bytes as a stored form description, read by the loader into a form of stand-in
// components that publish a property of every kind (integer, string, boolean, enumeration,
// set, colour, events of two types, sub-object, list of texts, ignored) and declare one
// unpublished, which the form publishes, with fields and methods of both event types on the
// form. The load gives either its error, "Line <n>: " and a text short enough for an error
// box, or a form whose every component has been told it is loaded and whose events call the
// form's methods.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/streaming/FormLoader.h"
#include "tests/fuzz/FormErrors.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

class TStandInFont : public TPersistent {
  QUASAL_CLASS(TStandInFont)
 public:
  void SetHeight(std::int32_t value) { height = value; }
  void SetName(const std::string& value) { name = value; }
  void SetColor(std::uint32_t value) { color = value; }

  std::int32_t height = 0;
  std::string name;
  std::uint32_t color = 0;
  std::uint32_t style = 0;
  std::int32_t charset = 0;
};

const ClassInfo& TStandInFont::StaticClass() {
  static const ClassInfo info = DescribeClass<TStandInFont>(
      "TStandInFont", &TPersistent::StaticClass(), {}, [](Published<TStandInFont>& p) {
        p.Integer("Height", &TStandInFont::SetHeight)
            .String("Name", &TStandInFont::SetName)
            .Color("Color", &TStandInFont::SetColor)
            .Custom("Style",
                    [](TStandInFont& f, const FormValue& v, LoadContext&) {
                      f.style = ValueAsSet(v, {"fsBold", "fsItalic", "fsUnderline"});
                    })
            .Custom("Charset", [](TStandInFont& f, const FormValue& v, LoadContext&) {
              f.charset = ValueAsIdentifier(v, {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}});
            });
      });
  return info;
}

enum class TStandInAlign { None, Left, Right };
using TStandInMouseEvent = std::function<void(TObject* Sender, int X, int Y)>;

class TStandInControl : public TComponent {
  QUASAL_CLASS(TStandInControl)
 public:
  explicit TStandInControl(TComponent* owner) : TComponent(owner) {}
  void SetLeft(std::int32_t value) { left = value; }
  void SetWidth(std::int32_t value) { width = value; }
  void SetCaption(const std::string& value) { caption = value; }
  void SetVisible(bool value) { visible = value; }
  void SetAlign(TStandInAlign value) { align = value; }
  void SetColor(std::uint32_t value) { color = value; }
  void SetOnClick(TNotifyEvent event) { OnClick = std::move(event); }
  void SetOnMouseDown(TStandInMouseEvent event) { OnMouseDown = std::move(event); }
  void SetHint(const std::string& value) { hint = value; }
  TStandInFont& Font() { return font; }
  TStrings& Lines() { return lines; }
  void SetParentComponent(TComponent* value) override { parent = value; }
  void Loaded() override { ++loaded; }

  std::int32_t left = 0;
  std::int32_t width = 0;
  std::string caption;
  bool visible = true;
  TStandInAlign align = TStandInAlign::None;
  std::uint32_t color = 0;
  std::string hint;
  TNotifyEvent OnClick;
  TStandInMouseEvent OnMouseDown;
  TStandInFont font;
  TStrings lines;
  TComponent* parent = nullptr;
  int loaded = 0;
};

const ClassInfo& TStandInControl::StaticClass() {
  static const ClassInfo info = DescribeClass<TStandInControl>(
      "TStandInControl", &TComponent::StaticClass(), CreatorOf<TStandInControl>(),
      [](Published<TStandInControl>& p) {
        p.Integer("Left", &TStandInControl::SetLeft)
            .Integer("Width", &TStandInControl::SetWidth)
            .String("Caption", &TStandInControl::SetCaption)
            .Boolean("Visible", &TStandInControl::SetVisible)
            .Enum<TStandInAlign>("Align", &TStandInControl::SetAlign,
                                 {{"alNone", TStandInAlign::None},
                                  {"alLeft", TStandInAlign::Left},
                                  {"alRight", TStandInAlign::Right}})
            .Color("Color", &TStandInControl::SetColor)
            .Event("OnClick", &TStandInControl::SetOnClick)
            .Event("OnMouseDown", &TStandInControl::SetOnMouseDown)
            .Object("Font", &TStandInControl::Font)
            .Object("Lines", &TStandInControl::Lines)
            .Ignored("DesignSize")
            .Unpublished()
            .String("Hint", &TStandInControl::SetHint);
      });
  return info;
}

class TStandInTimer : public TComponent {
  QUASAL_CLASS(TStandInTimer)
 public:
  explicit TStandInTimer(TComponent* owner) : TComponent(owner) {}
  void SetInterval(std::int32_t value) { interval = value; }
  void SetOnTimer(TNotifyEvent event) { OnTimer = std::move(event); }

  std::int32_t interval = 1000;
  TNotifyEvent OnTimer;
};

const ClassInfo& TStandInTimer::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TStandInTimer>("TStandInTimer", &TComponent::StaticClass(),
                                   CreatorOf<TStandInTimer>(), [](Published<TStandInTimer>& p) {
                                     p.Integer("Interval", &TStandInTimer::SetInterval)
                                         .Event("OnTimer", &TStandInTimer::SetOnTimer);
                                   });
  return info;
}

// The root: a control with component fields (one of a class no description may create)
// and the methods that events name.
class TStandInForm : public TStandInControl {
  QUASAL_CLASS(TStandInForm)
 public:
  TStandInForm() : TStandInControl(nullptr) {}
  void Clicked(TObject*) { ++clicks; }
  void Ticked(TObject*) { ++ticks; }
  void Pressed(TObject*, int, int) { ++presses; }

  TStandInControl* Panel = nullptr;
  TStandInControl* Button = nullptr;
  TStandInTimer* Clock = nullptr;
  TComponent* Plain = nullptr;
  int clicks = 0;
  int ticks = 0;
  int presses = 0;
};

const ClassInfo& TStandInForm::StaticClass() {
  static const ClassInfo info = DescribeClass<TStandInForm>(
      "TStandInForm", &TStandInControl::StaticClass(), {}, [](Published<TStandInForm>& p) {
        p.Publish({"Hint"})
            .Field("Panel", &TStandInForm::Panel)
            .Field("Button", &TStandInForm::Button)
            .Field("Clock", &TStandInForm::Clock)
            .Field("Plain", &TStandInForm::Plain)
            .Method("Clicked", &TStandInForm::Clicked)
            .Method("Ticked", &TStandInForm::Ticked)
            .Method("Pressed", &TStandInForm::Pressed);
      });
  return info;
}

class NoResources : public RootLoadContext {
 public:
  using RootLoadContext::RootLoadContext;
  std::vector<std::uint8_t> ReadResource(std::string_view) override { return {}; }
};

// Every component of the form has been told it is loaded, and every event set calls the
// form's method.
void DemandLoadedForm(TStandInForm& form) {
  Demand(!form.Loading() && form.loaded == 1, "the form loaded once");
  for (int i = 0; i < form.ComponentCount(); ++i) {
    TComponent* component = form.Components(i);
    Demand(!component->Loading(), "every component loaded");
    Demand(component->Owner() == &form, "the form owns every component");
    auto* control = dynamic_cast<TStandInControl*>(component);
    if (control) Demand(control->loaded == 1, "every control loaded once");
  }
  for (TStandInControl* control : {static_cast<TStandInControl*>(&form), form.Panel, form.Button}) {
    if (!control) continue;
    if (control->OnClick) {
      const int calls = form.clicks + form.ticks;
      control->OnClick(control);
      Demand(form.clicks + form.ticks == calls + 1, "a click calls one of the form's methods");
    }
    if (control->OnMouseDown) {
      const int presses = form.presses;
      control->OnMouseDown(control, 1, 2);
      Demand(form.presses == presses + 1, "a mouse press calls the form's mouse method");
    }
  }
  if (form.Clock && form.Clock->OnTimer) {
    const int calls = form.clicks + form.ticks;
    form.Clock->OnTimer(form.Clock);
    Demand(form.clicks + form.ticks == calls + 1, "a tick calls one of the form's methods");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FormObject description;
  try {
    description = ParseFormDescription(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EParserError&) {
    return 0;  // the parser's own target looks at these
  }
  TStandInForm form;
  NoResources context(form);
  try {
    ReadComponent(form, description, context);
  } catch (const EReadError& e) {
    DemandErrorText(e.Message());
    return 0;
  } catch (const EClassNotFound& e) {
    DemandErrorText(e.Message());
    return 0;
  }
  DemandLoadedForm(form);
  return 0;
}
