/*
 * Registers the scenes first and then the resource templates; a static flag is set before the
 * work, so repeated RegisterAll calls return at once.
 */
#include "content/Content.h"

#include "content/CharacterModels.h"
#include "content/Scenes.h"
#include "content/Templates.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterTitleScene();
  RegisterTownScene();
  RegisterCharaMakeScene();
  RegisterLaunchScenes();
  RegisterRaceScene();
  RegisterManagerTemplates();
  RegisterCharacterModels();
}

const char* FirstScene() { return "Title"; }

}  // namespace content
