#include "packages/touch/TouchControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace packages::touch {

namespace detail {

TouchControl* RegistryEntry::control() { return static_cast<TouchControl*>(this); }

RegistryEntry::RegistryEntry() {
  TouchControl::registry().push_back(control());
  TouchControl::RegistryChanged();
}

RegistryEntry::RegistryEntry(const RegistryEntry&) : RegistryEntry() {}

RegistryEntry::~RegistryEntry() {
  std::erase(TouchControl::registry(), control());
  TouchControl::RegistryChanged();
}

}  // namespace detail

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
