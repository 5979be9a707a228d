#pragma once
// Small builders of screen widgets for the scenes of the title, the maker and
// the loading screens: screen-space pixels, anchored in the parent.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/UI.h"

namespace content::widgets {

engine::GameObject* Canvas(const std::string& name, int sortingOrder);
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, const engine::Vector2& anchor,
                          const engine::Vector2& size, const engine::Vector2& pos, const engine::Color& color);
engine::Text* Label(engine::GameObject* parent, const std::string& name, const engine::Vector2& anchor,
                    const engine::Vector2& size, const engine::Vector2& pos, const std::string& text,
                    int fontSize = 22);
// A button with a caption; its onClick is wired by the caller.
engine::Button* Button(engine::GameObject* parent, const std::string& name, const engine::Vector2& anchor,
                       const engine::Vector2& size, const engine::Vector2& pos, const std::string& caption);
// A 0..1 slider with a fill bar.
engine::Slider* Slider(engine::GameObject* parent, const std::string& name, const engine::Vector2& anchor,
                       const engine::Vector2& size, const engine::Vector2& pos);
// An on/off switch with a check mark and a caption, off when made.
engine::Toggle* Toggle(engine::GameObject* parent, const std::string& name, const engine::Vector2& anchor,
                       const engine::Vector2& pos, const std::string& caption);
// The main camera and the event system every screen needs.
void ScreenBasics(const engine::Color& background);

}  // namespace content::widgets
