// The ownership tree every control and component lives in.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace toolkit {

class LayoutValue;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& CloseAction)>;

// An event handler as the layout binds it: one of the event types above.
using TMethod = std::variant<TNotifyEvent, TIdleEvent, TCloseEvent>;

// What the toolkit throws for misuse: a bad layout, a missing resource, a wrong kind.
class EComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A component belongs to its owner, which frees it with itself, newest first.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  virtual const char* ClassName() const = 0;

  // Applies one stored setting of a layout; unknown names are an error.
  virtual void SetStored(const std::string& property, const LayoutValue& value);
  // Binds one stored event of a layout to a handler; unknown events are an error.
  virtual void BindEvent(const std::string& event, const TMethod& handler);

 protected:
  // Frees the owned components now, for owners whose teardown needs them gone first.
  void DestroyComponents();

  [[noreturn]] void UnknownSetting(const std::string& what, const std::string& name) const;

  template <class Event>
  void AssignEvent(Event& slot, const std::string& event, const TMethod& handler) const {
    if (const auto* typed = std::get_if<Event>(&handler)) {
      slot = *typed;
      return;
    }
    throw EComponentError(Name() + "." + event + ": handler has the wrong signature");
  }

 private:
  void Remove(TComponent* component);

  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
};

}  // namespace toolkit
