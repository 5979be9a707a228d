/*
 * Holds the fixed tables that tie keys and pad buttons to on-screen control names, plus the names
 * tried for the move and look controls. InputBridge compares events with Keys and Pad and tries a
 * binding's names in order. Each table is a local static, built on first use and then returned by
 * reference. LabelFor turns Keys around into a lookup by control name, so a new row there labels
 * its controls too.
 */
#include "app/window/KeyBindings.h"

#include <SDL.h>

#include <map>

namespace app {

using engine::KeyCode;

// Every row needs at least one control name, because InputBridge builds its holder string from
// controls[0]. The arrow rows carry the labels W and S, and the final true sets onlyWhenShown.
const std::vector<KeyBinding>& KeyBindings::Keys() {
  static const std::vector<KeyBinding> keys = {
      {KeyCode::Space, "Space", {"CF2_ButtonJump", "Jump"}},
      {KeyCode::E, "E", {"CF2_ButtonAction", "Action"}},
      {KeyCode::C, "C", {"CF2_ButtonCrouch", "Crouch"}},
      {KeyCode::F, "F", {"CF2_ButtonFire", "Fire"}},
      {KeyCode::Q, "Q", {"CF2_ButtonZoom", "Zoom"}},
      {KeyCode::G, "G", {"CF2_ButtonThrow", "Throw"}},
      {KeyCode::R, "R", {"CF2_ButtonReload", "Reload"}},
      {KeyCode::J, "J", {"CF2_ButtonJetPack", "JetPack"}},
      {KeyCode::X, "X", {"CF2_ButtonDive", "Dive"}},
      {KeyCode::Tab, "Tab", {"CF2_ButtonWeaponR", "WeaponR"}},
      {KeyCode::Alpha1, "1", {"CF2_ButtonWeapon", "Weapon"}},
      {KeyCode::T, "T", {"CF2_ButtonTalk", "Talk"}},
      {KeyCode::B, "B", {"CF2_ButtonBuy", "Buy"}},
      {KeyCode::P, "P", {"CF2_ButtonPut", "Put"}},
      {KeyCode::V, "V", {"CF2_ButtonCamera", "Camera"}},
      {KeyCode::K, "K", {"CF2_CarCameraChange", "CarCameraChange"}},
      {KeyCode::H, "H", {"CF2_ButtonSiren", "Siren"}},
      {KeyCode::L, "L", {"CF2_CarLight", "CarLight"}},
      {KeyCode::N, "N", {"CF2_WaterJet", "WaterJet"}},
      {KeyCode::M, "M", {"CF2_ButtonRadar", "Radar"}},
      {KeyCode::Y, "Y", {"CF2_ButtonTrophy", "Trophy"}},
      {KeyCode::F1, "F1", {"CF2_ButtonHelp", "Help"}},
      {KeyCode::O, "O", {"CF2_Setting", "Setting"}},
      {KeyCode::W, "W", {"CF2_ButtonGasPedal", "GasPedal"}, true},
      {KeyCode::UpArrow, "W", {"CF2_ButtonGasPedal", "GasPedal"}, true},
      {KeyCode::S, "S", {"CF2_ButtonBrakePedal", "BrakePedal"}, true},
      {KeyCode::DownArrow, "S", {"CF2_ButtonBrakePedal", "BrakePedal"}, true},
  };
  return keys;
}

// A presses its control and is also fed as Space; the guide button has no control and is fed only
// as Escape. The other rows leave key at None and feed no key.
const std::vector<PadBinding>& KeyBindings::Pad() {
  static const std::vector<PadBinding> pad = {
      {SDL_CONTROLLER_BUTTON_A, {"CF2_ButtonJump", "Jump"}, KeyCode::Space},
      {SDL_CONTROLLER_BUTTON_B, {"CF2_ButtonAction", "Action"}},
      {SDL_CONTROLLER_BUTTON_X, {"CF2_ButtonFire", "Fire"}},
      {SDL_CONTROLLER_BUTTON_Y, {"CF2_ButtonCrouch", "Crouch"}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"CF2_ButtonZoom", "Zoom"}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"CF2_ButtonWeaponR", "WeaponR"}},
      {SDL_CONTROLLER_BUTTON_START, {"CF2_Setting", "Setting"}},
      {SDL_CONTROLLER_BUTTON_GUIDE, {}, KeyCode::Escape},
      {SDL_CONTROLLER_BUTTON_BACK, {"CF2_ButtonRadar", "Radar"}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {"CF2_ButtonTalk", "Talk"}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"CF2_ButtonBuy", "Buy"}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"CF2_ButtonCamera", "Camera"}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"CF2_ButtonReload", "Reload"}},
  };
  return pad;
}

// The returned pointer stays valid, since the map is static and not changed after it is built.
const std::string* KeyBindings::LabelFor(const std::string& name) {
  static const std::map<std::string, std::string> labels = [] {
    std::map<std::string, std::string> m;
    // emplace keeps the first label for a name listed twice: the gas pedal appears under W and
    // UpArrow, and both say "W".
    for (const KeyBinding& b : Keys())
      for (const std::string& c : b.controls) m.emplace(c, b.label);
    return m;
  }();
  auto it = labels.find(name);
  return it == labels.end() ? nullptr : &it->second;
}

const std::vector<std::string>& KeyBindings::MoveSticks() {
  static const std::vector<std::string> names = {"CF2_MoveJoyStick", "MoveJoyStick"};
  return names;
}

const std::vector<std::string>& KeyBindings::LookControls() {
  // The first name shown wins, so CF2_LookTrackpad comes before either joystick.
  static const std::vector<std::string> names = {"CF2_LookTrackpad", "CF2_LookJoyStick", "LookTrackpad",
                                                 "LookJoyStick"};
  return names;
}

}  // namespace app
