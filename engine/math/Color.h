/*
 * Holds colours as four floats or four bytes and converts between the two. Color does the
 * arithmetic, component by component with alpha included and nothing clamped, so results can leave
 * 0..1. Color32 is the compact form: converting to it clamps and rounds, converting back divides
 * by 255. Both conversions are implicit.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0-255 components.
  static constexpr Color FromRGB255(int r, int g, int b, int a = 255) {
    // Not clamped: a component of 510 gives 2.0.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Matches FromRGB255(255, 235, 4), so it differs from a pure (1, 1, 0).
  static constexpr Color yellow() { return {1, 0.9215686f, 0.01568628f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  // Black as well as transparent: halfway from white to clear is (0.5, 0.5, 0.5, 0.5).
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  static Color Lerp(const Color& a, const Color& b, float t);
  static Color LerpUnclamped(const Color& a, const Color& b, float t);
  // h, s, v in 0..1.
  static void RGBToHSV(const Color& c, float& h, float& s, float& v);
  static Color HSVToRGB(float h, float s, float v);

  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha too, so white() * 0.5f is also half transparent.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  // Approximate equality, as the sky and light fades compare colours.
  bool operator==(const Color& o) const;
  bool operator!=(const Color& o) const { return !(*this == o); }
  // The weights add up to 1, so white gives 1; alpha is ignored.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c);
  operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // Exact byte comparison, unlike the tolerant one in Color.
  bool operator==(const Color32&) const = default;
};

}  // namespace engine
