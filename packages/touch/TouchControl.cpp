#include "packages/touch/TouchControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace packages::touch {

namespace detail {

std::vector<RegistryEntry*>& RegistryEntry::Entries() {
  static std::vector<RegistryEntry*> entries;
  return entries;
}

// The entry is listed as itself: its control is not built yet (nor any more,
// on the way out), so the registry turns entries into controls when read.
RegistryEntry::RegistryEntry() {
  Entries().push_back(this);
  TouchControl::RegistryChanged();
  TouchControl::EnsureSystem();
}

RegistryEntry::RegistryEntry(const RegistryEntry&) : RegistryEntry() {}

RegistryEntry::~RegistryEntry() {
  std::erase(Entries(), this);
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
