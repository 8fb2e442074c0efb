// The loader over plain components: classes found through the root's fields, stored values
// through the setters in the order written, only the published ones, events of any type bound
// by name to the root's methods of the same signature, result included.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/streaming/FormLoader.h"

namespace {

std::vector<std::string> g_log;

class TSubThing : public TPersistent {
  QUASAL_CLASS(TSubThing)
 public:
  void SetDepth(std::int32_t v) {
    depth = v;
    g_log.push_back("Depth=" + std::to_string(v));
  }
  std::int32_t depth = 0;
};

const ClassInfo& TSubThing::StaticClass() {
  static const ClassInfo info = DescribeClass<TSubThing>(
      "TSubThing", &TPersistent::StaticClass(), {},
      [](Published<TSubThing>& p) { p.Integer("Depth", &TSubThing::SetDepth); });
  return info;
}

// An event with arguments of its own, one of them answered by the handler.
using TMeasureEvent = std::function<void(TObject* Sender, int Size, bool& Fits)>;
// An event whose handler gives a result, and one without arguments.
using TAskEvent = std::function<std::int32_t(const std::string& Question)>;
using TRunEvent = std::function<void()>;

class TThing : public TComponent {
  QUASAL_CLASS(TThing)
 public:
  explicit TThing(TComponent* owner) : TComponent(owner) {}
  void SetSecret(std::int32_t v) {
    secret = v;
    g_log.push_back(Name() + ".Secret=" + std::to_string(v));
  }
  void SetOnMeasure(TMeasureEvent e) { OnMeasure = std::move(e); }
  void SetSize(std::int32_t v) {
    size = v;
    g_log.push_back(Name() + ".Size=" + std::to_string(v));
  }
  void SetLabel(const std::string& v) {
    label = v;
    g_log.push_back(Name() + ".Label=" + v);
  }
  void SetOnPoke(TNotifyEvent e) { OnPoke = std::move(e); }
  void SetParentComponent(TComponent* p) override { parent = p; }
  TSubThing& Sub() { return sub; }
  void Loaded() override { g_log.push_back(Name() + " loaded"); }

  std::int32_t size = 0;
  std::int32_t secret = 0;
  std::string label;
  TNotifyEvent OnPoke;
  TMeasureEvent OnMeasure;
  TComponent* parent = nullptr;
  TSubThing sub;
};

const ClassInfo& TThing::StaticClass() {
  static const ClassInfo info = DescribeClass<TThing>(
      "TThing", &TComponent::StaticClass(), CreatorOf<TThing>(), [](Published<TThing>& p) {
        p.Integer("Size", &TThing::SetSize)
            .String("Label", &TThing::SetLabel)
            .Event("OnPoke", &TThing::SetOnPoke)
            .Event("OnMeasure", &TThing::SetOnMeasure)
            .Object("Sub", &TThing::Sub)
            .Unpublished()
            .Integer("Secret", &TThing::SetSecret);
      });
  return info;
}

// A thing that publishes what its base keeps unpublished.
class TOpenThing : public TThing {
  QUASAL_CLASS(TOpenThing)
 public:
  using TThing::TThing;
};

const ClassInfo& TOpenThing::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TOpenThing>("TOpenThing", &TThing::StaticClass(), CreatorOf<TOpenThing>(),
                                [](Published<TOpenThing>& p) { p.Publish({"Secret"}); });
  return info;
}

class TOther : public TComponent {
  QUASAL_CLASS(TOther)
 public:
  explicit TOther(TComponent* owner) : TComponent(owner) {}
};

const ClassInfo& TOther::StaticClass() {
  static const ClassInfo info("TOther", &TComponent::StaticClass(), CreatorOf<TOther>());
  return info;
}

class TRoot : public TThing {
  QUASAL_CLASS(TRoot)
 public:
  TRoot() : TThing(nullptr) {}
  void Poked(TObject* sender) { pokedBy.push_back(sender); }
  void Measured(TObject* sender, int measure, bool& fits) {
    pokedBy.push_back(sender);
    fits = measure <= 10;
  }
  std::int32_t Answer(const std::string& question) {
    return static_cast<std::int32_t>(question.size()) + answerBase;
  }
  void Heard(const std::string& question) { heard.push_back(question); }
  std::int32_t Count() { return static_cast<std::int32_t>(heard.size()); }
  // Called through a root, which may be empty.
  static void Spawn(TRoot* self) { spawnedThrough.push_back(self); }
  void SetOnAsk(TAskEvent e) { OnAsk = std::move(e); }
  void SetOnRun(TRunEvent e) { OnRun = std::move(e); }

  TThing* First = nullptr;
  TThing* Second = nullptr;
  TOther* Third = nullptr;
  TOpenThing* Fourth = nullptr;
  std::vector<TObject*> pokedBy;
  std::vector<std::string> heard;
  std::int32_t answerBase = 0;
  TAskEvent OnAsk;
  TRunEvent OnRun;
  static inline std::vector<TRoot*> spawnedThrough;
};

const ClassInfo& TRoot::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TRoot>("TRoot", &TThing::StaticClass(), {}, [](Published<TRoot>& p) {
        p.Event("OnAsk", &TRoot::SetOnAsk)
            .Event("OnRun", &TRoot::SetOnRun)
            .Field("First", &TRoot::First)
            .Field("Second", &TRoot::Second)
            .Field("Third", &TRoot::Third)
            .Field("Fourth", &TRoot::Fourth)
            .Method("Poked", &TRoot::Poked)
            .Method("Measured", &TRoot::Measured)
            .Method("Answer", &TRoot::Answer)
            .Method("Heard", &TRoot::Heard)
            .Method("Count", &TRoot::Count)
            .Method("Spawn", &TRoot::Spawn);
      });
  return info;
}

class NoResources : public RootLoadContext {
 public:
  using RootLoadContext::RootLoadContext;
  std::vector<std::uint8_t> ReadResource(std::string_view) override { return {}; }
};

void Load(TRoot& root, const char* text) {
  NoResources context(root);
  ReadComponent(root, ParseFormDescription(text), context);
}

class FormLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
};

TEST_F(FormLoaderTest, CreatesChildrenSetsValuesInOrderAndBindsFieldsAndEvents) {
  TRoot root;
  Load(root, R"(object Root1: TRoot
  Size = 3
  object First: TThing
    Label = 'one'
    Size = 1
    Sub.Depth = 7
    OnPoke = Poked
    object Second: TThing
      Size = 2
    end
  end
end)");

  EXPECT_EQ(root.Name(), "Root1");
  ASSERT_NE(root.First, nullptr);
  ASSERT_NE(root.Second, nullptr);
  EXPECT_EQ(root.First->Owner(), &root);
  EXPECT_EQ(root.Second->Owner(), &root);  // the root owns every component of its description
  EXPECT_EQ(root.First->parent, &root);
  EXPECT_EQ(root.Second->parent, root.First);
  EXPECT_EQ(root.First->sub.depth, 7);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Root1.Size=3", "First.Label=one", "First.Size=1",
                                             "Depth=7", "Second.Size=2", "Root1 loaded",
                                             "First loaded", "Second loaded"}));
  ASSERT_TRUE(root.First->OnPoke);
  root.First->OnPoke(root.First);
  EXPECT_EQ(root.pokedBy, std::vector<TObject*>{root.First});
}

struct BadCase {
  const char* name;
  const char* text;
  const char* message;
};

class FormLoaderErrorTest : public FormLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(FormLoaderErrorTest, NamesTheLine) {
  TRoot root;
  try {
    Load(root, GetParam().text);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormLoaderErrorTest,
    ::testing::Values(BadCase{"WrongRootClass", "object R: TThing\nend",
                              "Line 1: Description of TThing read into TRoot"},
                      BadCase{"ClassNotAField", "object R: TRoot\n  object X: TUnknown\n  end\nend",
                              "Line 2: Class TUnknown not found"},
                      BadCase{"UnknownProperty", "object R: TRoot\n  Colour = 1\nend",
                              "Line 2: Property Colour does not exist"},
                      BadCase{"UnknownSubProperty", "object R: TRoot\n  Sub.Width = 1\nend",
                              "Line 2: Property Sub.Width does not exist"},
                      BadCase{"ObjectAsValue", "object R: TRoot\n  Sub = 1\nend",
                              "Line 2: Property Sub is an object"},
                      BadCase{"WrongKind", "object R: TRoot\n  Size = 'big'\nend",
                              "Line 2: Error reading Size: Invalid property value"},
                      BadCase{"OutOfRange", "object R: TRoot\n  Size = 2147483648\nend",
                              "Line 2: Error reading Size: Invalid property value"},
                      BadCase{"FieldOfAnotherClass",
                              "object R: TRoot\n  object Third: TThing\n  end\nend",
                              "Line 2: Field Third is not a TOther"},
                      BadCase{"MissingMethod", "object R: TRoot\n  OnPoke = Nobody\nend",
                              "Line 2: Error reading OnPoke: Method Nobody not found"},
                      BadCase{"UnpublishedProperty", "object R: TRoot\n  Secret = 1\nend",
                              "Line 2: Property Secret does not exist"},
                      BadCase{"MethodWithMoreParameters", "object R: TRoot\n  OnPoke = Measured\nend",
                              "Line 2: Error reading OnPoke: Method Measured has the wrong parameters"},
                      BadCase{"MethodWithFewerParameters", "object R: TRoot\n  OnMeasure = Poked\nend",
                              "Line 2: Error reading OnMeasure: Method Poked has the wrong parameters"},
                      BadCase{"MethodWithoutTheEventsResult", "object R: TRoot\n  OnAsk = Heard\nend",
                              "Line 2: Error reading OnAsk: Method Heard has the wrong parameters"},
                      BadCase{"MethodWithAResultTheEventLacks", "object R: TRoot\n  OnRun = Count\nend",
                              "Line 2: Error reading OnRun: Method Count has the wrong parameters"},
                      // The root it is called through is no parameter of the operation's.
                      BadCase{"OperationForAnEventWithArguments",
                              "object R: TRoot\n  object First: TThing\n    OnPoke = Spawn\n  end\nend",
                              "Line 3: Error reading OnPoke: Method Spawn has the wrong parameters"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FormLoaderTest, BindsAnEventWithArgumentsToTheMethodOfTheSameParameters) {
  TRoot root;
  Load(root, R"(object R: TRoot
  object First: TThing
    OnMeasure = Measured
  end
end)");
  ASSERT_TRUE(root.First->OnMeasure);
  bool fits = false;
  root.First->OnMeasure(root.First, 7, fits);
  EXPECT_TRUE(fits);
  root.First->OnMeasure(root.First, 11, fits);
  EXPECT_FALSE(fits);
  EXPECT_EQ(root.pokedBy, (std::vector<TObject*>{root.First, root.First}));
}

TEST_F(FormLoaderTest, BindsAnEventWithAResultAndOneToAnOperationCalledThroughTheRoot) {
  TRoot::spawnedThrough.clear();
  TRoot root;
  Load(root, R"(object R: TRoot
  OnAsk = Answer
  OnRun = Spawn
end)");
  ASSERT_TRUE(root.OnAsk);
  ASSERT_TRUE(root.OnRun);
  root.answerBase = 100;
  EXPECT_EQ(root.OnAsk("four"), 104);  // the result comes back from the root's method
  EXPECT_TRUE(TRoot::spawnedThrough.empty());
  root.OnRun();
  EXPECT_EQ(TRoot::spawnedThrough, std::vector<TRoot*>{&root});
}

TEST_F(FormLoaderTest, ADescendantPublishesWhatItsBaseDeclaredUnpublished) {
  TRoot root;
  Load(root, R"(object R: TRoot
  object Fourth: TOpenThing
    Secret = 5
    Tag = -3
  end
end)");
  ASSERT_NE(root.Fourth, nullptr);
  EXPECT_EQ(root.Fourth->secret, 5);  // through the base's setter
  EXPECT_EQ(root.Fourth->Tag(), -3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Fourth.Secret=5", "R loaded", "Fourth loaded"}));
}

TEST_F(FormLoaderTest, PublishedPropertiesComeInDeclarationOrderTheBaseClassesFirst) {
  std::vector<std::string> names;
  for (const PropertyInfo* p : TOpenThing::StaticClass().PublishedProperties()) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Size", "Label", "OnPoke", "OnMeasure",
                                             "Sub", "Secret"}));
  EXPECT_EQ(TThing::StaticClass().FindProperty("Secret"), nullptr);
  EXPECT_NE(TThing::StaticClass().FindDeclaredProperty("Secret"), nullptr);
}

TEST_F(FormLoaderTest, PublishingWhatNoBaseDeclaresOrWhatIsPublishedAlreadyIsAFault) {
  const auto publish = [](const char* name) {
    ClassInfo info("TBad", &TThing::StaticClass());
    Published<TThing> p(info);
    p.Publish({name});
  };
  EXPECT_THROW(publish("Nothing"), std::logic_error);
  EXPECT_THROW(publish("Size"), std::logic_error);
  EXPECT_NO_THROW(publish("Secret"));
}

// A name of any length is repeated as the parser repeats one: its first 32 characters.
TEST_F(FormLoaderTest, ErrorsShowTheFirst32CharactersOfALongName) {
  const std::string longName(100000, 'N');
  const std::string shown(32, 'N');
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"object R: TRoot\n  " + longName + " = 1\nend",
       "Line 2: Property " + shown + "... does not exist"},
      {"object R: TRoot\n  OnPoke = " + longName + "\nend",
       "Line 2: Error reading OnPoke: Method " + shown + "... not found"},
      {"object R: TRoot\n  object X: " + longName + "\n  end\nend",
       "Line 2: Class " + shown + "... not found"},
      {"object R: " + longName + "\nend", "Line 1: Description of " + shown + "... read into TRoot"},
  };
  for (const auto& c : cases) {
    TRoot root;
    try {
      Load(root, c.text.c_str());
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
