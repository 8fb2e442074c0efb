// The loader over plain components: classes found through the root's fields, stored values
// through the setters in the order written, events bound to the root's methods by name.
#include <gtest/gtest.h>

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

class TThing : public TComponent {
  QUASAL_CLASS(TThing)
 public:
  explicit TThing(TComponent* owner) : TComponent(owner) {}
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
  std::string label;
  TNotifyEvent OnPoke;
  TComponent* parent = nullptr;
  TSubThing sub;
};

const ClassInfo& TThing::StaticClass() {
  static const ClassInfo info = DescribeClass<TThing>(
      "TThing", &TComponent::StaticClass(), CreatorOf<TThing>(), [](Published<TThing>& p) {
        p.Integer("Size", &TThing::SetSize)
            .String("Label", &TThing::SetLabel)
            .Event("OnPoke", &TThing::SetOnPoke)
            .Object("Sub", &TThing::Sub);
      });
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
  TThing* First = nullptr;
  TThing* Second = nullptr;
  TOther* Third = nullptr;
  std::vector<TObject*> pokedBy;
};

const ClassInfo& TRoot::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TRoot>("TRoot", &TThing::StaticClass(), {}, [](Published<TRoot>& p) {
        p.Field("First", &TRoot::First)
            .Field("Second", &TRoot::Second)
            .Field("Third", &TRoot::Third)
            .Method("Poked", &TRoot::Poked);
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
                              "Line 2: Error reading OnPoke: Method Nobody not found"}),
    [](const auto& p) { return std::string(p.param.name); });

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
