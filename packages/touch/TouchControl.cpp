#include "packages/touch/TouchControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace packages::touch {

TouchControl::TouchControl() {
  registry().push_back(this);
  RegistryChanged();
}

TouchControl::TouchControl(const TouchControl& o)
    : Behaviour(o), controlName(o.controlName), home_(o.home_), hasHome_(o.hasHome_) {
  registry().push_back(this);
  RegistryChanged();
}

TouchControl::~TouchControl() {
  std::erase(registry(), this);
  RegistryChanged();
}

bool TouchControl::Matches(const std::string& n) const {
  return (!controlName.empty() && controlName == n) || (gameObject() && gameObject()->name == n);
}

void TouchControl::SetHome(const engine::Vector3& p) {
  home_ = p;
  hasHome_ = true;
}

void TouchControl::ResetToHome() {
  if (!gameObject()) return;
  engine::RectTransform::Ensure(gameObject())->SetAnchoredPosition3D(home_);
}

void TouchControl::Awake() {
  if (!hasHome_) SetHome(engine::RectTransform::Ensure(gameObject())->anchoredPosition3D());
}

void TouchControl::OnDisable() { ReleaseControl(); }

}  // namespace packages::touch
