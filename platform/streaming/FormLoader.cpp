/*
 * Walks a parsed description top-down: ReadComponent checks and fills the root, and ReadChild
 * creates each child from the classes of the root's component fields, binds it to the root field
 * of the same name, parents it and recurses. SetStoredProperty resolves dotted names one segment
 * at a time. Every component goes into one list in the order read and leaves loading only at the
 * end.
 */
#include "platform/streaming/FormLoader.h"

#include <string>

#include "platform/core/Exceptions.h"

namespace {

std::string AtLine(int line, const std::string& what) {
  return "Line " + std::to_string(line) + ": " + what;
}

// The root's own class is searched before its ancestors, and the first field type whose name
// matches by SameText wins.
const ClassInfo* FindComponentClass(const TComponent& root, std::string_view name) {
  // The classes a description may create are those of the root class's component fields.
  for (const ClassInfo* c = &root.ClassType(); c; c = c->Parent()) {
    for (const ClassInfo::Field& field : c->Fields()) {
      if (SameText(field.type->Name(), name)) return field.type;
    }
  }
  return nullptr;
}

void ReadProperties(TPersistent& object, const FormObject& description, LoadContext& context) {
  for (const FormProperty& property : description.properties) {
    SetStoredProperty(object, property, context);
  }
}

void ReadChild(TComponent& root, TComponent& parent, const FormObject& description,
               LoadContext& context, std::vector<TComponent*>& read) {
  const ClassInfo* type = FindComponentClass(root, description.className);
  if (!type || !type->Creatable()) {
    throw EClassNotFound(
        AtLine(description.line, "Class " + ShownInMessage(description.className) + " not found"));
  }
  // Each component is owned by the root whatever its parent, and enters loading before any
  // property is set.
  TComponent* component = root.Own(type->Create(&root));
  component->BeginLoading();
  read.push_back(component);
  component->SetName(description.name);
  // A component with no root field of its name is still created and parented; one with a field
  // must be of that field's type or a descendant.
  if (const ClassInfo::Field* field = root.ClassType().FindField(description.name)) {
    if (!type->InheritsFrom(*field->type)) {
      throw EReadError(AtLine(description.line, "Field " + ShownInMessage(description.name) +
                                                    " is not a " + field->type->Name()));
    }
    field->set(root, component);
  }
  component->SetParentComponent(&parent);
  ReadProperties(*component, description, context);
  for (const FormObject& child : description.children) {
    ReadChild(root, *component, child, context, read);
  }
}

}  // namespace

void SetStoredProperty(TPersistent& object, const FormProperty& property, LoadContext& context) {
  TPersistent* target = &object;
  std::string_view rest = property.name;
  for (;;) {
    // For Font.Height, Font must have an object accessor and Height on the font a setter; on the
    // last part find gives npos and substr keeps the whole rest.
    const size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    const PropertyInfo* info = target->ClassType().FindProperty(part);
    if (!info) {
      throw EReadError(
          AtLine(property.line, "Property " + ShownInMessage(property.name) + " does not exist"));
    }
    if (dot == std::string_view::npos) {
      if (!info->set) {
        throw EReadError(
            AtLine(property.line, "Property " + ShownInMessage(property.name) + " is an object"));
      }
      try {
        info->set(*target, property.value, context);
      } catch (const EReadError& e) {
        throw EReadError(AtLine(
            property.line, "Error reading " + ShownInMessage(property.name) + ": " + e.Message()));
      }
      return;
    }
    if (!info->object) {
      throw EReadError(
          AtLine(property.line, "Property " + ShownInMessage(property.name) + " does not exist"));
    }
    target = &info->object(*target);
    rest = rest.substr(dot + 1);
  }
}

void ReadComponent(TComponent& root, const FormObject& description, LoadContext& context) {
  if (!SameText(description.className, root.ClassName())) {
    throw EReadError(AtLine(description.line, "Description of " +
                                                  ShownInMessage(description.className) +
                                                  " read into " + root.ClassName()));
  }
  std::vector<TComponent*> read{&root};
  root.BeginLoading();
  root.SetName(description.name);
  ReadProperties(root, description, context);
  for (const FormObject& child : description.children) {
    ReadChild(root, root, child, context, read);
  }
  // Root first, then each child before its own children, all only after every component has been
  // read.
  for (TComponent* component : read) component->EndLoading();
}

std::any RootLoadContext::FindMethod(std::string_view name, const std::type_info& event) {
  const ClassInfo::Method* method = root_.ClassType().FindMethod(name);
  if (!method) throw EReadError("Method " + ShownInMessage(name) + " not found");
  std::any bound = method->bind(root_);
  // The std::any must hold exactly the event's type, compared by type_info with no conversion
  // tried.
  if (bound.type() != event) {
    throw EReadError("Method " + ShownInMessage(name) + " has the wrong parameters");
  }
  return bound;
}
