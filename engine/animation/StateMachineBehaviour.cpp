/*
 * Keeps one process-wide table from behaviour name to factory, created on first use so that
 * registration can run during static initialization.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::string, StateMachineBehaviour::Factory>& Factories() {
  static std::unordered_map<std::string, StateMachineBehaviour::Factory> f;
  return f;
}
}  // namespace

// Registering a name again replaces its earlier factory.
void StateMachineBehaviour::RegisterFactory(const std::string& name, Factory f) { Factories()[name] = std::move(f); }

StateMachineBehaviour::Factory StateMachineBehaviour::FindFactory(const std::string& name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? Factory{} : it->second;
}

}  // namespace engine
