// Building a form from its layout resource: a GLib key file embedded with GResource.
//
// The first group is the form itself, each further group one control or component, in
// creation order. Keys are applied in the order they are stored; "Class" names the kind,
// keys starting with "On" name the form's handler to bind.
#pragma once

#include <glib.h>

#include <functional>
#include <string>
#include <vector>

#include "component.h"

namespace toolkit {

class TForm;

// Set by the program before any form exists: a derived form without a layout of its own
// is then an error instead of an empty window.
extern bool RequireDerivedFormResource;

class EResNotFound : public EComponentError {
 public:
  using EComponentError::EComponentError;
};

// One stored setting, read in the type the property wants.
class LayoutValue {
 public:
  LayoutValue(GKeyFile* file, const char* group, const char* key)
      : file_(file), group_(group), key_(key) {}
  int AsInt() const;
  bool AsBool() const;
  std::string AsString() const;
  std::vector<std::string> AsLines() const;
  // One identifier out of a fixed set; anything else is an error naming the choices.
  int AsChoice(const std::vector<std::string>& names) const;
  // A set such as [fsBold, fsItalic], as a list of identifiers.
  std::vector<std::string> AsSet() const;

 private:
  [[noreturn]] void Invalid(const std::string& why) const;

  GKeyFile* file_;
  const char* group_;
  const char* key_;
};

// The members a form class publishes to its layout: fields the loader fills, handlers
// it binds by name.
struct FormClass {
  struct Field {
    std::string name;
    std::function<bool(TForm&, TComponent*)> assign;  // false: the component's kind is wrong
  };
  struct Method {
    std::string name;
    std::function<TMethod(TForm&)> bind;
  };
  std::string name;
  std::vector<Field> fields;
  std::vector<Method> methods;
};

// Builder for a FormClass, checked against the form's own types at compile time.
template <class Form>
class Publish {
 public:
  explicit Publish(std::string className) { class_.name = std::move(className); }

  template <class Kind>
  Publish& Field(std::string name, Kind* Form::*member) {
    class_.fields.push_back({std::move(name), [member](TForm& form, TComponent* component) {
                               auto* typed = dynamic_cast<Kind*>(component);
                               if (!typed) return false;
                               static_cast<Form&>(form).*member = typed;
                               return true;
                             }});
    return *this;
  }

  template <class... Args>
  Publish& Method(std::string name, void (Form::*method)(Args...)) {
    class_.methods.push_back({std::move(name), [method](TForm& form) -> TMethod {
                                auto& self = static_cast<Form&>(form);
                                return std::function<void(Args...)>(
                                    [&self, method](Args... args) { (self.*method)(args...); });
                              }});
    return *this;
  }

  operator FormClass() const { return class_; }

 private:
  FormClass class_;
};

// Makes a component of a kind named in a layout, owned by `owner`.
using ComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, ComponentFactory factory);

// The resource path of a form class's layout: the class name in upper case.
std::string LayoutResourceName(const std::string& className);

// Creates the layout's controls on `form`, applies their settings and binds the events.
// Throws EResNotFound when the class has no layout and one is required.
void LoadLayout(TForm& form, const FormClass& formClass);

}  // namespace toolkit
