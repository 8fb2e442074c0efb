#include "platform/core/Classes.h"

#include <algorithm>
#include <cctype>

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
