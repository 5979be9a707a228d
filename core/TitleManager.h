#pragma once
// The title screen: volumes and music, clearing what the last town left, the
// Load and Review buttons only when a game was saved, and the settings panel.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class TitleManager : public engine::Behaviour {
 public:
  static constexpr const char* TitleBgm = "audiostock_95964s";

  static inline engine::Handle<TitleManager> Instance;

  engine::Handle<engine::GameObject> LoadButton;
  engine::Handle<engine::GameObject> ReviewButton;
  // The title's settings panel.
  engine::Handle<engine::GameObject> CanvasSystem;
  // Music, effects, voices.
  std::vector<engine::Handle<engine::Slider>> Sliders;
  engine::Handle<engine::Text> VerText;
  engine::Handle<engine::GameObject> Canvas1GB;

  void Awake() override;
  void Start() override;

  // Opens (sliders from the volumes) or closes (language and volumes saved) the settings panel.
  void ShowSystemSetting(bool bl);
  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game
