#pragma once
// Base of the on-screen controls. Each sits on a UI object and is found by name: its
// controlName when set (the name the game asks for, such as "Jump"), else the object's
// name (such as "CF2_ButtonJump"); either finds it. A control has a home anchored position,
// taken from where it starts unless set, to put it back after a drag moved it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace packages::touch {

class TouchControl;

namespace detail {
// Keeps its control in the registry from construction (a copy too) to destruction.
class RegistryEntry {
 protected:
  RegistryEntry();
  RegistryEntry(const RegistryEntry&);
  RegistryEntry& operator=(const RegistryEntry&) { return *this; }
  ~RegistryEntry();

 private:
  friend class packages::touch::TouchControl;
  static std::vector<RegistryEntry*>& Entries();
};
}  // namespace detail

// A copy takes the settings (name, home); runtime state lives in Fresh members.
class TouchControl : public engine::Behaviour, private detail::RegistryEntry {
 public:

  std::string controlName;
  bool Matches(const std::string& name) const;

  const engine::Vector3& home() const { return home_; }
  void SetHome(const engine::Vector3& anchoredPosition3D);
  // Moves the control back to its home anchored position.
  void ResetToHome();

  // Drops any press or deflection now (hidden, disabled, reset).
  virtual void ReleaseControl() = 0;
  // Ends the frame: one-frame flags clear, timed holds run down.
  virtual void EndFrame(float unscaledDeltaTime) = 0;

  void Awake() override;
  void OnDisable() override;

  // Every control in memory (templates included), kept by their registry entries.
  static const std::vector<TouchControl*>& registry();
  // Counts the registry's changes, so a lookup built from it knows when it is out of date.
  static unsigned long long registryVersion() { return registryVersion_; }

 private:
  friend class detail::RegistryEntry;
  static void RegistryChanged() { ++registryVersion_; }
  // The touch system runs once a control exists.
  static void EnsureSystem();
  static inline unsigned long long registryVersion_ = 0;
  engine::Vector3 home_;
  bool hasHome_ = false;
};

}  // namespace packages::touch
