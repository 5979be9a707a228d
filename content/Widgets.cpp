/*
 * Builds interface objects in code from a parent, an anchor, a size and an offset. Panel and Label
 * are the base pieces, made from Child and Rect; Button, Slider and Toggle put them together and
 * return the control, to which the caller adds its listeners. ScreenBasics adds the camera and the
 * event system that a bare screen needs.
 */
#include "content/Widgets.h"

#include "engine/render/Camera.h"

namespace content::widgets {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  // Without a parent the object stays at the root of the scene.
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

engine::RectTransform* Rect(GameObject* go, const Vector2& anchor, const Vector2& size, const Vector2& pos) {
  auto* rt = engine::RectTransform::Ensure(go);
  // Both anchors are the same point, so the size is fixed and does not stretch with the parent.
  // The pivot is the middle, so `pos` places the widget's centre: anchor {1, 1}, size {110, 40}
  // and offset {-64, -28} leave 9 units to the right edge and 8 to the top.
  rt->SetLayout(anchor, anchor, {0.5f, 0.5f}, size, {pos.x, pos.y, 0});
  return rt;
}

}  // namespace

GameObject* Canvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  engine::RectTransform::Ensure(go);
  return go;
}

GameObject* Panel(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                  const Vector2& pos, const Color& color) {
  GameObject* go = Child(parent, name);
  Rect(go, anchor, size, pos);
  go->AddComponent<engine::Image>()->color = color;
  return go;
}

engine::Text* Label(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                    const Vector2& pos, const std::string& text, int fontSize) {
  GameObject* go = Child(parent, name);
  Rect(go, anchor, size, pos);
  auto* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // Text lets clicks through, so a caption does not block the button or toggle beneath it.
  t->raycastTarget = false;
  return t;
}

engine::Button* Button(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                       const Vector2& pos, const std::string& caption) {
  GameObject* go = Panel(parent, name, anchor, size, pos, Color::white());
  auto* b = go->AddComponent<engine::Button>();
  auto* label = Label(go, "Text", {0.5f, 0.5f}, size, {0, 0}, caption, 24);
  label->color = Color{0.15f, 0.15f, 0.2f, 1};
  return b;
}

engine::Slider* Slider(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                       const Vector2& pos) {
  GameObject* go = Panel(parent, name, anchor, size, pos, Color{0.25f, 0.25f, 0.3f, 1});
  GameObject* fill = Panel(go, "Fill", {0, 0.5f}, {0, size.y}, {0, 0}, Color{0.95f, 0.6f, 0.7f, 1});
  auto* s = go->AddComponent<engine::Slider>();
  // The layout Panel gave the fill is replaced: anchors from {0, 0} to {0, 1} give it full height
  // and no width, which matches the starting value of 0.
  auto* fillRect = fill->GetComponent<engine::RectTransform>();
  // The fill spans from the left edge to the value.
  fillRect->SetLayout({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0, 0});
  s->fillRect = fillRect;
  // Sets the start value without raising a change event.
  s->SetValueWithoutNotify(0);
  return s;
}

engine::Toggle* Toggle(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& pos,
                       const std::string& caption) {
  GameObject* go = Panel(parent, name, anchor, {300, 44}, pos, Color{1, 1, 1, 0.15f});
  // The box is centred 24 from the left edge and covers 6 to 42; the caption, moved 30 to the
  // right, covers 70 to 290 of the 300, so the two do not overlap.
  GameObject* box = Panel(go, "Background", {0, 0.5f}, {36, 36}, {24, 0}, Color::white());
  GameObject* mark = Panel(box, "Checkmark", {0.5f, 0.5f}, {24, 24}, {0, 0}, Color{0.9f, 0.4f, 0.55f, 1});
  Label(go, "Label", {0.5f, 0.5f}, {220, 40}, {30, 0}, caption, 20);
  auto* t = go->AddComponent<engine::Toggle>();
  // The check mark is the graphic the toggle shows and hides; the box around it stays visible in
  // both states.
  t->graphic = mark->GetComponent<engine::Image>();
  t->SetIsOnWithoutNotify(false);
  return t;
}

// Each call makes a new camera and event system, so call it once for a screen that has neither.
void ScreenBasics(const Color& background) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = background;
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

}  // namespace content::widgets
