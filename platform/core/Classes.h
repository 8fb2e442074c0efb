#pragma once
// Objects, persistent objects and components: ownership, names, and the published
// properties that a stored form description sets by name; and the list of texts that a
// component can publish (a memo's lines). Portable: no Windows call.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

struct FormValue;
class TObject;
class TPersistent;
class TComponent;
class ClassInfo;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The keys and mouse buttons held down while a mouse or key event happened.
enum : std::uint32_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = std::uint32_t;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// What the form loader offers a property setter while it reads a description.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The root's method of that name, bound to the root, as a handler of the event type given
  // (a std::function of the event's signature, in the std::any); throws when there is no such
  // method or it has other parameters.
  virtual std::any FindMethod(std::string_view name, const std::type_info& event) = 0;
  // The bytes of a program resource that a description names (e.g. a stored picture).
  virtual std::vector<std::uint8_t> ReadResource(std::string_view name) = 0;
};

// One property that a description may name: either a value set through the class's own
// setter, or a persistent sub-object (Font, Picture) whose own properties a dotted name
// reaches. A property a class declares unpublished (the class library's protected and public
// ones) is not a description's to set until a descendant publishes it.
struct PropertyInfo {
  std::string name;
  std::function<void(TPersistent&, const FormValue&, LoadContext&)> set;
  std::function<TPersistent&(TPersistent&)> object;
  bool published = true;
};

// Run-time class information: the name, the base class, a factory for the classes that a
// description may create, the published properties, and -- for forms -- the fields that
// receive components by name and the methods that events bind to by name.
class ClassInfo {
 public:
  using Factory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;
  using FieldSetter = std::function<void(TComponent& root, TComponent* value)>;
  // The method bound to the root, as the event type of its own signature in a std::any.
  using MethodBinder = std::function<std::any(TComponent& root)>;

  struct Field {
    std::string name;
    const ClassInfo* type;
    FieldSetter set;
  };
  struct Method {
    std::string name;
    MethodBinder bind;
  };

  ClassInfo(std::string name, const ClassInfo* parent, Factory create = {})
      : name_(std::move(name)), parent_(parent), create_(std::move(create)) {}

  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const ClassInfo& other) const;
  std::unique_ptr<TComponent> Create(TComponent* owner) const;  // nullptr if not creatable
  bool Creatable() const { return static_cast<bool>(create_); }

  // Look-ups walk the base classes; names compare ignoring case.
  // A published property: one that a description may set.
  const PropertyInfo* FindProperty(std::string_view name) const;
  // A property declared here or in a base class, published or not.
  const PropertyInfo* FindDeclaredProperty(std::string_view name) const;
  // The published properties in their declaration order, the base classes' first.
  std::vector<const PropertyInfo*> PublishedProperties() const;
  const Field* FindField(std::string_view name) const;
  const Method* FindMethod(std::string_view name) const;
  // The fields and the methods this class itself declares, in declaration order.
  const std::vector<Field>& Fields() const { return fields_; }
  const std::vector<Method>& Methods() const { return methods_; }

  ClassInfo& Add(PropertyInfo property) {
    properties_.push_back(std::move(property));
    return *this;
  }
  ClassInfo& AddField(Field field) {
    fields_.push_back(std::move(field));
    return *this;
  }
  ClassInfo& AddMethod(Method method) {
    methods_.push_back(std::move(method));
    return *this;
  }

 private:
  std::string name_;
  const ClassInfo* parent_;
  Factory create_;
  std::vector<PropertyInfo> properties_;
  std::vector<Field> fields_;
  std::vector<Method> methods_;
};

bool SameText(std::string_view a, std::string_view b);

class TPersistent : public TObject {
 public:
  static const ClassInfo& StaticClass();
  virtual const ClassInfo& ClassType() const { return StaticClass(); }
  std::string ClassName() const { return ClassType().Name(); }
};

// Declares the run-time class of a class: StaticClass() builds its ClassInfo once, on first use.
#define QUASAL_CLASS(Class)                                             \
 public:                                                                \
  static const ClassInfo& StaticClass();                                \
  const ClassInfo& ClassType() const override { return StaticClass(); } \
                                                                        \
 private:

enum class TComponentStateFlag { Loading = 1, Destroying = 2 };

// A component belongs to its owner, which frees it, and carries a name.
class TComponent : public TPersistent {
  QUASAL_CLASS(TComponent)
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  std::int32_t Tag() const { return tag_; }
  void SetTag(std::int32_t tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_[index].get(); }
  TComponent* FindComponent(std::string_view name) const;

  // Takes ownership of a component created for this owner.
  template <class T>
  T* Own(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }
  // Creates a component owned by this one.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return Own(std::make_unique<T>(this, std::forward<Args>(args)...));
  }
  // Hands over a component that this one owns, taken out of its list (nullptr when it owns no
  // such component): what frees a single component before its owner goes.
  std::unique_ptr<TComponent> Disown(TComponent* component);

  // The component that a description nests this one in; controls take it as their parent.
  virtual void SetParentComponent(TComponent* /*parent*/) {}

  bool Loading() const { return loading_; }
  bool Destroying() const { return destroying_; }
  // The loader brackets the reading of a description with these.
  void BeginLoading() { loading_ = true; }
  void EndLoading();

 protected:
  // Called once its description has been read and every component of it exists.
  virtual void Loaded() {}
  // Frees the owned components, the last created first. Derived destructors call it when
  // their components must go while the owner is still whole.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::int32_t tag_ = 0;
  bool loading_ = false;
  bool destroying_ = false;
  std::vector<std::unique_ptr<TComponent>> components_;
};

// A list of texts numbered from 0, as a memo's lines are. A stored description gives it whole
// as the list "Strings". OnChange runs after every change.
class TStrings : public TPersistent {
  QUASAL_CLASS(TStrings)
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  // Line index; EStringListError ("List index out of bounds (n)") outside 0..Count()-1.
  const std::string& Get(int index) const;
  // Replaces line index; on an empty list, line 0 is the new text's place and the text becomes
  // the only line. EStringListError for any other index outside 0..Count()-1.
  void Put(int index, const std::string& text);
  // Adds a last line; answers its index (the number of lines before it).
  int Add(const std::string& text);
  void Clear();

  std::function<void()> OnChange;

 private:
  void CheckIndex(int index) const;
  void Changed();

  std::vector<std::string> lines_;
};
