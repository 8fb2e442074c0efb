#pragma once
// Helpers that describe a class's published properties for the form loader: each stored
// value goes through the class's own setter, exactly as a value set in code does.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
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

// Declares a class's properties, its events and -- for forms -- its component fields and its
// methods. Each property is published, for a description to set by name, unless it comes after
// Unpublished(); a descendant publishes an inherited declaration with Publish().
template <class T>
class Published {
 public:
  explicit Published(ClassInfo& info) : info_(info) {}

  // The declarations that follow are not published: the class library's protected and public
  // properties, which a description sets only on a class that publishes them.
  Published& Unpublished() {
    published_ = false;
    return *this;
  }
  // Publishes properties that a base class declared, with its types and setters, in the order
  // given. Naming one that no base class declares, or one already published, is a fault of the
  // class's description.
  Published& Publish(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const PropertyInfo* declared = info_.Parent() ? info_.Parent()->FindDeclaredProperty(name) : nullptr;
      if (!declared || declared->published) {
        throw std::logic_error(info_.Name() + " cannot publish " + name +
                               (declared ? ": it is published already" : ": no base class declares it"));
      }
      PropertyInfo property = *declared;
      property.published = true;
      info_.Add(std::move(property));
    }
    return *this;
  }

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
  // An event of any type, with or without a result: a stored method name binds the root's
  // method of that name, which must have the event's signature.
  template <class R, class... Args>
  Published& Event(const char* name, void (T::*setter)(std::function<R(Args...)>)) {
    using Handler = std::function<R(Args...)>;
    return Add(name, [setter](T& o, const FormValue& v, LoadContext& context) {
      if (v.kind != FormValue::Kind::Identifier) ThrowInvalidPropertyValue();
      (o.*setter)(std::any_cast<Handler>(context.FindMethod(v.text, typeid(Handler))));
    });
  }
  template <class S>
  Published& Object(const char* name, S& (T::*getter)()) {
    info_.Add(PropertyInfo{name,
                           {},
                           [getter](TPersistent& o) -> TPersistent& {
                             return (static_cast<T&>(o).*getter)();
                           },
                           published_});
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
  // A form's method that stored events bind to by name: the events whose type has the
  // method's signature, its result included.
  template <class R, class... Args>
  Published& Method(const char* name, R (T::*method)(Args...)) {
    info_.AddMethod(ClassInfo::Method{name, [method](TComponent& root) -> std::any {
                                        T* self = &static_cast<T&>(root);
                                        return std::function<R(Args...)>(
                                            [self, method](Args... args) -> R {
                                              return (self->*method)(std::forward<Args>(args)...);
                                            });
                                      }});
    return *this;
  }
  // The same for an operation that takes the form it is called through as its first argument
  // (a static member, so that it may be called through an empty reference too): its signature
  // is that of the arguments after the form, and a bound event calls it through the root.
  template <class R, class... Args>
  Published& Method(const char* name, R (*operation)(T* self, Args...)) {
    info_.AddMethod(ClassInfo::Method{name, [operation](TComponent& root) -> std::any {
                                        T* self = &static_cast<T&>(root);
                                        return std::function<R(Args...)>(
                                            [self, operation](Args... args) -> R {
                                              return operation(self, std::forward<Args>(args)...);
                                            });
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
                           {},
                           published_});
    return *this;
  }

  ClassInfo& info_;
  bool published_ = true;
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
