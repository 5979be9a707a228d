#include "content/Content.h"

#include "content/Scenes.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterTitleScene();
}

const char* FirstScene() { return "Title"; }

}  // namespace content
