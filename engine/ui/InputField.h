#pragma once
// A one-line text box. Typing reaches the focused field through Input::inputString
// ('\b' deletes, '\n' or '\r' ends the edit); a tap on the field focuses it.
// characterLimit counts characters (code points), so one Japanese character is one.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress,
                           Password, Pin };

  InputField() = default;
  ~InputField() override;

  UIEvent<std::string> onValueChanged;
  // The edit ended: focus lost, or return pressed.
  UIEvent<std::string> onEndEdit;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  bool readOnly = false;
  char asteriskChar = '*';

  const std::string& text() const { return text_; }
  // Cut to the limit and filtered by the content type; notifies onValueChanged on a change.
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  int characterLimit() const { return characterLimit_; }
  // 0 for none; a shorter limit cuts the text at once.
  void SetCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t);

  bool isFocused() const { return focused_ == this; }
  void ActivateInputField();
  // Ends the edit (onEndEdit) when the field had focus. Hiding the field drops the focus
  // without the event.
  void DeactivateInputField();
  // Typed characters, as Input::inputString gives them.
  void ProcessTyped(const std::string& utf8);

  // The field that takes typing now, if any.
  static InputField* focused() { return focused_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string Filter(const std::string& s) const;
  bool Accepts(const std::string& current, const std::string& ch) const;
  void Set(const std::string& t, bool notify);
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  static InputField* focused_;
};

}  // namespace engine
