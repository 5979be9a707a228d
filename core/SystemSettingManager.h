#pragma once
// The widget binder of a settings screen (the title's and the town's): the save
// and load code and the settings set the screen's toggles and texts through it.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace game {

class SystemSettingManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SystemSettingManager> Instance;

  engine::Handle<engine::Text> farCliptext;
  engine::Handle<engine::Toggle> LookJoyStickToggle, FriendlyFireToggle, EventNoticeToggle, WeaponColorChangeToggle,
      MemorySave, SkipAIToggle;
  engine::Handle<engine::Text> CameraSpeedX, CameraSpeedY;
  // The student-count choice; memory-save mode has no students to count.
  engine::Handle<engine::GameObject> StudentNumPanel;

  void Awake() override;
  void Start() override;

  // Main camera far clip and the town's display distance.
  void SetFarClip(float far);
  void SetLookJoyStick(bool bl);
  void SetFriendlyFire(bool bl);
  void SetEventNotice(bool bl);
  void SetSkipAI(bool bl);
  void SetWeaponColoToggle(bool bl);
  void SetMemorySave(bool bl);
  void SetCameraSpeedText(float X, float Y);
  // The weapons' own materials (true) or pink ones (false).
  void SetWeaponColorMaterial(bool bl);
  // The town's options onto their toggles (when the town's screen opens).
  void Redraw();

  // A float as the settings show it: up to 7 significant digits, no trailing zeros.
  static std::string FloatText(float v);
};

}  // namespace game
