/*
 * A component adds itself to its owner's list when it is constructed. An owner deletes its
 * components newest first and clears each one's owner before deleting it, so the child's
 * destructor does not try to erase itself from the list that is being emptied. SetStored and
 * BindEvent reject every name at this level by throwing EComponentError with the class, the
 * component and the setting.
 */
#include "component.h"

#include <algorithm>

namespace toolkit {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) owner_->Remove(this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* newest = components_.back();
    components_.pop_back();
    newest->owner_ = nullptr;
    delete newest;  // owned: the tree mirrors the component model's ownership
  }
}

void TComponent::Remove(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
}

void TComponent::SetStored(const std::string& property, const LayoutValue&) {
  UnknownSetting("property", property);
}

void TComponent::BindEvent(const std::string& event, const TMethod&) {
  UnknownSetting("event", event);
}

void TComponent::UnknownSetting(const std::string& what, const std::string& name) const {
  // Example message: "TLabel la has no property Foo".
  throw EComponentError(std::string(ClassName()) + " " + Name() + " has no " + what + " " + name);
}

}  // namespace toolkit
