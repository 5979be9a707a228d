/*
 * Collects reset callbacks in a function-local list, which exists even when static initialisers
 * elsewhere register first, and runs them in that order.
 */
#include "engine/core/Statics.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

bool RegisterStaticReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ResetStatics() {
  for (auto& r : Resets()) r();
}

}  // namespace engine
