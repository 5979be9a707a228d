/*
 * Keeps a chosen index into the options and mirrors that option in the caption text and image.
 * Value changes go through Set, which clamps, updates the caption and then notifies, so listeners
 * see the finished state. The open flag is separate: a left click toggles it, and picking needs it
 * set.
 */
#include "engine/ui/Dropdown.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::Set(int v, bool notify) {
  if (options.empty()) return;
  v = Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
  // Compared after clamping, so asking for 9 among three options while 2 is chosen does nothing.
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Goes back to the first index without notifying listeners.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // An index outside the options, as when the list is empty, blanks the caption.
  const OptionData* o =
      value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
  if (Text* t = captionText.get()) t->text = o ? o->text : std::string();
  if (Image* i = captionImage.get()) {
    i->sprite = o ? o->image : std::string();
    // An option without a sprite name hides the caption image.
    i->SetEnabled(o && !o->image.empty());
  }
}

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable()) return;
  expanded_ = true;
}

void Dropdown::Hide() { expanded_ = false; }

void Dropdown::SelectOption(int index) {
  if (!expanded_) return;
  // Picking the current option still closes the list but raises no change event.
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnDisable() {
  expanded_ = false;
  Selectable::OnDisable();
}

}  // namespace engine
