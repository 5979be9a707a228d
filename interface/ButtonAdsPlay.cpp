/*
 * Switches the button's video mark on or off, calling SetActive only when the state really
 * changes.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "interface/ButtonAdsPlay.h"

namespace game {

void ButtonAdsPlay::SetPlayMark(bool bl) {
  engine::GameObject* mark = PlayMark.get();
  if (!mark) {
    engine::Debug::Log("PlayMark=null");
    return;
  }
  if (mark->activeSelf() != bl) mark->SetActive(bl);
}

}  // namespace game
