#pragma once
// Opens web addresses on the device; one copy lives for the whole run.
#include <string>

#include "engine/core/Component.h"

namespace game {

class URLManager : public engine::Behaviour {
 public:
  static inline engine::Handle<URLManager> instance;

  // The kept copy, looked up among the live objects when not yet known.
  static URLManager* Instance();

  void Awake() override;
  void OpenURL(const std::string& url);

  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game
