#pragma once
// A choice among options. A tap opens the list (expanded()); the front end draws it and
// picks with SelectOption.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::string image;  // sprite name
  };

  UIEvent<int> onValueChanged;
  // Change through AddOptions and ClearOptions, or call RefreshShownValue afterwards.
  std::vector<OptionData> options;
  Handle<Text> captionText;
  Handle<Image> captionImage;

  int value() const { return value_; }
  // Clamped to the options; notifies on a change. Nothing happens with no options.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  bool expanded() const { return expanded_; }
  void Show();
  void Hide();
  // Picks an option from the open list and closes it.
  void SelectOption(int index);

  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
