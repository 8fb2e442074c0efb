#pragma once
// Reads a parsed form description into its root component: creates every child component
// by its class name (the classes of the root's own component fields), sets the stored
// properties in the order written through each class's setters, binds stored event names to
// the root's methods of the events' signatures, and fills the root's fields. Portable: no
// Windows call.
#include "platform/core/Classes.h"
#include "platform/streaming/FormDescription.h"

// Sets one stored property, following a dotted name through sub-objects ("Font.Height").
void SetStoredProperty(TPersistent& object, const FormProperty& property, LoadContext& context);

// Reads the whole description into root, whose class must be the one the description names.
// Each component read gets Loaded() once the whole description has been read. Errors are
// EReadError or EClassNotFound, naming the description's line.
void ReadComponent(TComponent& root, const FormObject& description, LoadContext& context);

// A load context whose methods are those of the root's class.
class RootLoadContext : public LoadContext {
 public:
  explicit RootLoadContext(TComponent& root) : root_(root) {}
  std::any FindMethod(std::string_view name, const std::type_info& event) override;

 protected:
  TComponent& root_;
};
