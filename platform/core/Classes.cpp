#include "platform/core/Classes.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->parent_) {
    if (c == &other) return true;
  }
  return false;
}

std::unique_ptr<TComponent> ClassInfo::Create(TComponent* owner) const {
  if (!create_) return nullptr;
  return create_(owner);
}

namespace {
template <class Item>
const Item* FindByName(const ClassInfo* info, std::string_view name,
                       const std::vector<Item>& (*list)(const ClassInfo&)) {
  for (const ClassInfo* c = info; c; c = c->Parent()) {
    for (const Item& item : list(*c)) {
      if (SameText(item.name, name)) return &item;
    }
  }
  return nullptr;
}
}  // namespace

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  // The nearest declaration decides: one a class publishes, a base class cannot hide.
  const PropertyInfo* declared = FindDeclaredProperty(name);
  return declared && declared->published ? declared : nullptr;
}

const PropertyInfo* ClassInfo::FindDeclaredProperty(std::string_view name) const {
  return FindByName<PropertyInfo>(this, name, [](const ClassInfo& c) -> const std::vector<PropertyInfo>& {
    return c.properties_;
  });
}

std::vector<const PropertyInfo*> ClassInfo::PublishedProperties() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->parent_) chain.push_back(c);
  std::vector<const PropertyInfo*> list;
  for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
    for (const PropertyInfo& property : (*c)->properties_) {
      if (property.published) list.push_back(&property);
    }
  }
  return list;
}

const ClassInfo::Field* ClassInfo::FindField(std::string_view name) const {
  return FindByName<Field>(this, name, [](const ClassInfo& c) -> const std::vector<Field>& {
    return c.fields_;
  });
}

const ClassInfo::Method* ClassInfo::FindMethod(std::string_view name) const {
  return FindByName<Method>(this, name, [](const ClassInfo& c) -> const std::vector<Method>& {
    return c.methods_;
  });
}

const ClassInfo& TPersistent::StaticClass() {
  static const ClassInfo info("TPersistent", nullptr);
  return info;
}

const ClassInfo& TComponent::StaticClass() {
  static const ClassInfo info = DescribeClass<TComponent>(
      "TComponent", &TPersistent::StaticClass(), {}, [](Published<TComponent>& p) {
        p.String("Name", &TComponent::SetName).Integer("Tag", &TComponent::SetTag);
      });
  return info;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  destroying_ = true;
  while (!components_.empty()) {
    // Out of the list first, so nothing finds it half destroyed.
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
  }
}

std::unique_ptr<TComponent> TComponent::Disown(TComponent* component) {
  const auto found = std::find_if(components_.begin(), components_.end(),
                                  [component](const auto& c) { return c.get() == component; });
  if (found == components_.end()) return nullptr;
  std::unique_ptr<TComponent> held = std::move(*found);
  components_.erase(found);
  return held;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& c : components_) {
    if (SameText(c->Name(), name)) return c.get();
  }
  return nullptr;
}

void TComponent::EndLoading() {
  loading_ = false;
  Loaded();
}

const ClassInfo& TStrings::StaticClass() {
  static const ClassInfo info = DescribeClass<TStrings>(
      "TStrings", &TPersistent::StaticClass(), {}, [](Published<TStrings>& p) {
        // The whole list, in place of the lines there were.
        p.Custom("Strings", [](TStrings& strings, const FormValue& value, LoadContext&) {
          if (value.kind != FormValue::Kind::List) ThrowInvalidPropertyValue();
          std::vector<std::string> lines;
          for (const FormValue& item : value.list) lines.push_back(ValueAsString(item));
          strings.lines_ = std::move(lines);
          strings.Changed();
        });
      });
  return info;
}

void TStrings::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

void TStrings::Changed() {
  if (OnChange) OnChange();
}

const std::string& TStrings::Get(int index) const {
  CheckIndex(index);
  return lines_[static_cast<std::size_t>(index)];
}

void TStrings::Put(int index, const std::string& text) {
  if (index == 0 && lines_.empty()) {
    lines_.push_back(text);
  } else {
    CheckIndex(index);
    lines_[static_cast<std::size_t>(index)] = text;
  }
  Changed();
}

int TStrings::Add(const std::string& text) {
  lines_.push_back(text);
  Changed();
  return Count() - 1;
}

void TStrings::Clear() {
  lines_.clear();
  Changed();
}
