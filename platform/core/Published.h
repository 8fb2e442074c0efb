#pragma once
// Helpers that describe a class's published properties for the form loader: each stored
// value goes through the class's own setter, exactly as a value set in code does.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/FormValue.h"

// Conversions of a stored value; each throws EReadError("Invalid property value") on a
// value of the wrong kind or out of range.
std::int32_t ValueAsInteger(const FormValue& value);
bool ValueAsBoolean(const FormValue& value);
std::string ValueAsString(const FormValue& value);
std::uint32_t ValueAsColor(const FormValue& value);  // an integer or a colour identifier
std::int32_t ValueAsIdentifier(const FormValue& value,
                               std::initializer_list<std::pair<const char*, std::int32_t>> names);
// A set of identifiers as a bit mask, bit n for the n-th name.
std::uint32_t ValueAsSet(const FormValue& value, std::initializer_list<const char*> names);
[[noreturn]] void ThrowInvalidPropertyValue();

template <class T>
class Published {
 public:
  explicit Published(ClassInfo& info) : info_(info) {}

  Published& Integer(const char* name, void (T::*setter)(std::int32_t)) {
    return Add(name, [setter](T& o, const FormValue& v, LoadContext&) {
      (o.*setter)(ValueAsInteger(v));
    });
  }
  Published& Boolean(const char* name, void (T::*setter)(bool)) {
    return Add(name, [setter](T& o, const FormValue& v, LoadContext&) {
      (o.*setter)(ValueAsBoolean(v));
    });
  }
  Published& String(const char* name, void (T::*setter)(const std::string&)) {
    return Add(name, [setter](T& o, const FormValue& v, LoadContext&) {
      (o.*setter)(ValueAsString(v));
    });
  }
  Published& Color(const char* name, void (T::*setter)(std::uint32_t)) {
    return Add(name, [setter](T& o, const FormValue& v, LoadContext&) {
      (o.*setter)(ValueAsColor(v));
    });
  }
  template <class E>
  Published& Enum(const char* name, void (T::*setter)(E),
                  std::initializer_list<std::pair<const char*, E>> names) {
    return EnumOf(name, setter, names.begin(), names.end());
  }
  // The same, with a table of names that several classes share.
  template <class E, std::size_t N>
  Published& Enum(const char* name, void (T::*setter)(E),
                  const std::pair<const char*, E> (&names)[N]) {
    return EnumOf(name, setter, std::begin(names), std::end(names));
  }
  Published& Event(const char* name, void (T::*setter)(TNotifyEvent)) {
    return Add(name, [setter](T& o, const FormValue& v, LoadContext& context) {
      if (v.kind != FormValue::Kind::Identifier) ThrowInvalidPropertyValue();
      (o.*setter)(context.FindMethod(v.text));
    });
  }
  template <class S>
  Published& Object(const char* name, S& (T::*getter)()) {
    info_.Add(PropertyInfo{name, {}, [getter](TPersistent& o) -> TPersistent& {
                             return (static_cast<T&>(o).*getter)();
                           }});
    return *this;
  }
  // A stored value that the class reads itself (for values that are not plain setters).
  template <class F>
  Published& Custom(const char* name, F read) {
    return Add(name, std::move(read));
  }
  // A value the loader accepts and ignores (designer-only values).
  Published& Ignored(const char* name) {
    return Add(name, [](T&, const FormValue&, LoadContext&) {});
  }

  // A form's component field, set by the loader when it creates the component of that name.
  template <class C>
  Published& Field(const char* name, C* T::*field) {
    info_.AddField(ClassInfo::Field{name, &C::StaticClass(), [field](TComponent& root, TComponent* c) {
                                      static_cast<T&>(root).*field = static_cast<C*>(c);
                                    }});
    return *this;
  }
  // A form's method that stored events bind to by name.
  Published& Method(const char* name, void (T::*method)(TObject*)) {
    info_.AddMethod(ClassInfo::Method{name, [method](TComponent& root) -> TNotifyEvent {
                                        T* self = &static_cast<T&>(root);
                                        return [self, method](TObject* sender) { (self->*method)(sender); };
                                      }});
    return *this;
  }

 private:
  template <class E>
  Published& EnumOf(const char* name, void (T::*setter)(E), const std::pair<const char*, E>* first,
                    const std::pair<const char*, E>* last) {
    std::vector<std::pair<std::string, E>> table(first, last);
    return Add(name, [setter, table](T& o, const FormValue& v, LoadContext&) {
      if (v.kind == FormValue::Kind::Identifier) {
        for (const auto& [text, e] : table) {
          if (SameText(text, v.text)) return (o.*setter)(e);
        }
      }
      ThrowInvalidPropertyValue();
    });
  }

  template <class F>
  Published& Add(const char* name, F set) {
    info_.Add(PropertyInfo{name,
                           [set = std::move(set)](TPersistent& o, const FormValue& v,
                                                  LoadContext& c) { set(static_cast<T&>(o), v, c); },
                           {}});
    return *this;
  }

  ClassInfo& info_;
};

// Builds a class's run-time information: its name, base class, factory (empty for a class
// a description cannot create) and published properties, described through a Published<T>.
template <class T, class Describe>
ClassInfo DescribeClass(const char* name, const ClassInfo* parent, ClassInfo::Factory create,
                        Describe describe) {
  ClassInfo info(name, parent, std::move(create));
  Published<T> published(info);
  describe(published);
  return info;
}

// A factory for a class that a description may create by name.
template <class T>
ClassInfo::Factory CreatorOf() {
  return [](TComponent* owner) -> std::unique_ptr<TComponent> { return std::make_unique<T>(owner); };
}
