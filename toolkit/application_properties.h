// A non-visual component that hands the application's events to a form.
#pragma once

#include "component.h"

namespace toolkit {

class TApplicationProperties : public TComponent {
 public:
  explicit TApplicationProperties(TComponent* owner) : TComponent(owner) {}
  ~TApplicationProperties() override;
  const char* ClassName() const override { return "TApplicationProperties"; }

  // Raised on every idle step of the application's loop; setting it hooks it in at once.
  const TIdleEvent& OnIdle() const { return onIdle_; }
  void SetOnIdle(TIdleEvent handler);

  void BindEvent(const std::string& event, const TMethod& handler) override;

 private:
  TIdleEvent onIdle_;
};

}  // namespace toolkit
