/*
 * Holds a label's string and layout settings as plain public fields, with no checks on what is
 * written.
 */
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Three rows of three: value / 3 is the row and value % 3 the column, so MiddleRight, 5, is row 1,
// column 2.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 label.
class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // empty: the game's font (English and Japanese)
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // Same as writing the field; nothing is notified.
  void SetText(const std::string& t) { text = t; }
};

}  // namespace engine
