/*
 * Builds a form from a key-file layout resource. The first group configures the form itself; each
 * later group makes a component through a factory registered under its class name, inserts it into
 * the form, stores it in a matching published field and applies its keys. LayoutValue's accessors
 * turn any bad entry into an EComponentError that names the group and key. Component classes must
 * be registered before LoadLayout runs.
 */
#include "layout.h"

#include <algorithm>
#include <map>

#include "form.h"
#include "handles.h"
#include "resources.h"

namespace toolkit {

// Off by default, so a form class with no layout loads as nothing; TForm itself is never required
// to have one.
bool RequireDerivedFormResource = false;

namespace {

// A function-local static exists at its first use, even when classes register from static
// initialisers in other files.
std::map<std::string, ComponentFactory>& Factories() {
  static std::map<std::string, ComponentFactory> factories;
  return factories;
}

// Null when the resource is absent, so the caller decides whether that is an error; a resource
// that is present but unparsable throws.
GKeyFilePtr ParseLayout(const std::string& resource) {
  GBytesPtr bytes = FindResource(resource);
  if (!bytes) return nullptr;
  gsize size = 0;
  const auto* data = static_cast<const gchar*>(g_bytes_get_data(bytes.get(), &size));
  GKeyFilePtr file(g_key_file_new());
  GError* raw_error = nullptr;
  if (!g_key_file_load_from_data(file.get(), data, size, G_KEY_FILE_NONE, &raw_error)) {
    GErrorPtr error(raw_error);
    throw EComponentError("Layout " + resource + " is malformed: " + error->message);
  }
  return file;
}

// The first published method of that name wins; a handler the class did not publish throws instead
// of being ignored.
const FormClass::Method& FindMethod(const FormClass& formClass, const std::string& name) {
  for (const auto& method : formClass.methods)
    if (method.name == name) return method;
  throw EComponentError(formClass.name + " has no method " + name);
}

// A component with no published field of its name stays unassigned without error; a field of the
// wrong kind throws.
void AssignField(TForm& form, const FormClass& formClass, TComponent* component) {
  for (const auto& field : formClass.fields) {
    if (field.name != component->Name()) continue;
    if (!field.assign(form, component))
      throw EComponentError(formClass.name + "." + field.name + " cannot hold a " +
                            component->ClassName());
    return;
  }
}

// Keys are applied in stored order; for example OnClick = ButtonClick binds the form's published
// ButtonClick method to the component's OnClick event.
void ApplyGroup(GKeyFile* file, const char* group, TComponent& component, TForm& form,
                const FormClass& formClass) {
  GStrvPtr keys(g_key_file_get_keys(file, group, nullptr, nullptr));
  for (gchar** key = keys.get(); *key; ++key) {
    const std::string name = *key;
    if (name == "Class") continue;
    if (name.rfind("On", 0) == 0) {
      const std::string handler = LayoutValue(file, group, *key).AsString();
      component.BindEvent(name, FindMethod(formClass, handler).bind(form));
    } else {
      component.SetStored(name, LayoutValue(file, group, *key));
    }
  }
}

std::string ClassOf(GKeyFile* file, const char* group) {
  GCharPtr value(g_key_file_get_string(file, group, "Class", nullptr));
  if (!value) throw EComponentError(std::string("Layout entry ") + group + " names no Class");
  return value.get();
}

}  // namespace

void RegisterComponentClass(const std::string& className, ComponentFactory factory) {
  Factories()[className] = std::move(factory);
}

std::string LayoutResourceName(const std::string& className) {
  std::string upper = className;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_toupper(c)); });
  return upper;
}

void LoadLayout(TForm& form, const FormClass& formClass) {
  // A form class TMainForm reads the resource TMAINFORM.
  GKeyFilePtr file = ParseLayout(LayoutResourceName(formClass.name));
  if (!file) {
    if (RequireDerivedFormResource && formClass.name != "TForm")
      throw EResNotFound("Form resource " + formClass.name + " not found");
    return;
  }
  GStrvPtr groups(g_key_file_get_groups(file.get(), nullptr));
  if (!groups.get()[0]) throw EComponentError("Layout of " + formClass.name + " is empty");
  const char* formGroup = groups.get()[0];
  // The first group must name this very class, so one class's layout cannot be loaded into another
  // form.
  if (ClassOf(file.get(), formGroup) != formClass.name)
    throw EComponentError("Layout " + LayoutResourceName(formClass.name) + " is not for " +
                          formClass.name);
  form.SetName(formGroup);
  ApplyGroup(file.get(), formGroup, form, form, formClass);

  // Components are created in group order; each is inserted and assigned to its field before its
  // own keys are applied.
  for (gchar** group = groups.get() + 1; *group; ++group) {
    const std::string kind = ClassOf(file.get(), *group);
    auto factory = Factories().find(kind);
    if (factory == Factories().end())
      throw EComponentError(std::string("Layout entry ") + *group + ": unknown class " + kind);
    TComponent* component = factory->second(&form);
    component->SetName(*group);
    form.InsertControl(*component);
    AssignField(form, formClass, component);
    ApplyGroup(file.get(), *group, *component, form, formClass);
  }
}

// --- LayoutValue ---

void LayoutValue::Invalid(const std::string& why) const {
  throw EComponentError(std::string("Layout entry ") + group_ + "." + key_ + ": " + why);
}

int LayoutValue::AsInt() const {
  const std::string text = AsString();
  gint64 value = 0;
  GError* raw_error = nullptr;
  // Base 10 within int's range: 12 gives 12, while 12x or 3000000000 fail with GLib's message.
  if (!g_ascii_string_to_signed(text.c_str(), 10, G_MININT, G_MAXINT, &value, &raw_error)) {
    GErrorPtr error(raw_error);
    Invalid(error->message);
  }
  return static_cast<int>(value);
}

bool LayoutValue::AsBool() const {
  const std::string text = AsString();
  if (text == "true" || text == "True") return true;
  if (text == "false" || text == "False") return false;
  Invalid("expected true or false, found " + text);
}

std::string LayoutValue::AsString() const {
  GError* raw_error = nullptr;
  GCharPtr value(g_key_file_get_string(file_, group_, key_, &raw_error));
  if (!value) {
    GErrorPtr error(raw_error);
    Invalid(error->message);
  }
  return value.get();
}

std::vector<std::string> LayoutValue::AsLines() const {
  gsize count = 0;
  GError* raw_error = nullptr;
  // Entries are split at the key file's list separator, for example a;b;c gives three lines.
  GStrvPtr list(g_key_file_get_string_list(file_, group_, key_, &count, &raw_error));
  if (!list) {
    GErrorPtr error(raw_error);
    Invalid(error->message);
  }
  return std::vector<std::string>(list.get(), list.get() + count);
}

int LayoutValue::AsChoice(const std::vector<std::string>& names) const {
  const std::string text = AsString();
  // The index follows the order of names, so callers pass them in enum order: ssVertical gives 2.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  std::string choices;
  for (const auto& name : names) choices += (choices.empty() ? "" : ", ") + name;
  Invalid("expected one of " + choices + ", found " + text);
}

std::vector<std::string> LayoutValue::AsSet() const {
  std::string text = AsString();
  // "[fsBold, fsItalic]" gives fsBold and fsItalic; "[]" and empty pieces, as in "[a,,b]", add no
  // member.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']')
    Invalid("expected a set in brackets, found " + text);
  std::vector<std::string> members;
  GStrvPtr parts(g_strsplit(text.substr(1, text.size() - 2).c_str(), ",", -1));
  for (gchar** part = parts.get(); *part; ++part) {
    std::string member = g_strstrip(*part);
    if (!member.empty()) members.push_back(std::move(member));
  }
  return members;
}

}  // namespace toolkit
