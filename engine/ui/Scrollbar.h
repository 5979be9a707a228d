#pragma once
#include <cstdint>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// The position of a scrolled list, 0..1; a ScrollRect keeps it in step with its content.
class Scrollbar : public Selectable {
 public:
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1 (and to the steps when numberOfSteps > 1); notifies on a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float v);
  int numberOfSteps = 0;
  // Counts value changes, so a linked list can tell who moved the bar.
  uint32_t version() const { return version_; }

 private:
  void Set(float v, bool notify);
  float value_ = 0.0f;
  float size_ = 0.2f;
  uint32_t version_ = 0;
};

}  // namespace engine
