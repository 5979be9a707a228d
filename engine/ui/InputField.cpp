/*
 * Keeps a text value that fits the content type and character limit, and shows it through a label
 * and a placeholder. Text set by code and typed text both end in Set, which filters, stores,
 * redraws and then notifies. One static pointer holds the focus for all fields; typing is taken
 * only by the focused field, and losing focus through DeactivateInputField raises the end-of-edit
 * event.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

InputField* InputField::focused_ = nullptr;

InputField::~InputField() {
  if (focused_ == this) focused_ = nullptr;
}

// Judges one character against the text before it, which is how a minus sign is held to the start
// and a decimal point to one use.
bool InputField::Accepts(const std::string& current, const std::string& ch) const {
  // A size other than one byte means a multi-byte UTF-8 character.
  if (ch.size() != 1) {
    // Anything beyond ASCII is only for free text.
    switch (contentType_) {
      case ContentType::IntegerNumber:
      case ContentType::DecimalNumber:
      case ContentType::Alphanumeric:
      case ContentType::Pin:
        return false;
      default:
        return true;
    }
  }
  char c = ch[0];
  bool digit = c >= '0' && c <= '9';
  switch (contentType_) {
    case ContentType::IntegerNumber:
      return digit || (c == '-' && current.empty());
    case ContentType::Pin:
      return digit;
    case ContentType::DecimalNumber:
      return digit || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    default:
      return c != '\n' && c != '\r';
  }
}

std::string InputField::Filter(const std::string& s) const {
  std::string out;
  size_t count = 0;
  for (const std::string& ch : Utf8::Split(s)) {
    // Only accepted characters count: an integer field limited to 3 turns "1a234" into "123". A
    // limit of 0 means no limit.
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    if (!Accepts(out, ch)) continue;
    out += ch;
    ++count;
  }
  return out;
}

void InputField::Set(const std::string& t, bool notify) {
  std::string v = Filter(t);
  if (v == text_) {
    // The label is redrawn even for equal text, because a new content type may change between
    // masked and plain display.
    UpdateLabel();
    return;
  }
  text_ = v;
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::SetCharacterLimit(int n) {
  characterLimit_ = n < 0 ? 0 : n;
  // Filters the present text again, so a tighter limit cuts it and notifies listeners.
  Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  Set(text_, true);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) {
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
      // Masks by character rather than by byte, so an accented letter shows one mask sign.
      label->text = std::string(Utf8::Length(text_), asteriskChar);
    } else {
      label->text = text_;
    }
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  if (focused_ == this) return;
  // The previous field ends its edit, and its listeners run, before the focus moves here.
  if (focused_) focused_->DeactivateInputField();
  focused_ = this;
}

void InputField::DeactivateInputField() {
  if (focused_ != this) return;
  // Cleared before the event, so a listener that deactivates the field again gets no second event.
  focused_ = nullptr;
  onEndEdit.Invoke(text_);
}

void InputField::ProcessTyped(const std::string& utf8) {
  if (!isFocused() || readOnly || !IsInteractable()) return;
  // Edits gather in a local copy, so one batch of input raises at most one change event, or none
  // if it cancels out, as with "a" and a backspace.
  std::string t = text_;
  for (const std::string& ch : Utf8::Split(utf8)) {
    if (ch == "\b") {
      // Handled ahead of the limit check, so backspace works in a full field.
      t = Utf8::DropLast(t);
    } else if (ch == "\n" || ch == "\r") {
      // A value listener may destroy the field.
      Handle<InputField> self(this);
      if (t != text_) SetText(t);
      if (self) DeactivateInputField();
      // A line break ends the edit, and the rest of the batch is dropped.
      return;
    } else if ((characterLimit_ == 0 || Utf8::Length(t) < static_cast<size_t>(characterLimit_)) && Accepts(t, ch)) {
      t += ch;
    }
  }
  if (t != text_) SetText(t);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

// Brings the label and placeholder in line with the stored text, without raising a change event.
void InputField::OnEnable() { UpdateLabel(); }

// Hiding or destroying a field drops its focus quietly: no end-of-edit event while a
// screen is being torn down.
void InputField::OnDisable() {
  if (focused_ == this) focused_ = nullptr;
  Selectable::OnDisable();
}

}  // namespace engine
