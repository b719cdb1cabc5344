/*
 * Hooks OnIdle into the application's idle step, using this component's address as the key.
 * Setting the handler again replaces the hook, clearing it removes the hook, and destroying the
 * component unhooks it.
 */
#include "application_properties.h"

#include "application.h"

namespace toolkit {

TApplicationProperties::~TApplicationProperties() {
  if (Application) Application->RemoveIdleHandler(this);
}

void TApplicationProperties::SetOnIdle(TIdleEvent handler) {
  onIdle_ = std::move(handler);
  if (!Application) return;
  if (onIdle_)
    Application->AddIdleHandler(this, [this](bool& done) { onIdle_(this, done); });
  else
    Application->RemoveIdleHandler(this);
}

void TApplicationProperties::BindEvent(const std::string& event, const TMethod& handler) {
  if (event != "OnIdle") return TComponent::BindEvent(event, handler);
  TIdleEvent idle;
  AssignEvent(idle, event, handler);
  SetOnIdle(std::move(idle));
}

}  // namespace toolkit
