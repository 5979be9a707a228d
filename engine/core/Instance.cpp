/*
 * Only writes the log line for a duplicate manager; ClaimInstance does the switching off and
 * destroying.
 */
#include "engine/core/Instance.h"

#include "engine/core/Debug.h"

namespace engine {

void LogDuplicate(const char* name, const std::string& object, bool wholeObject) {
  if (wholeObject)
    Debug::Log(std::string(name) + " is duplicated: '" + object + "' destroys itself");
  else
    Debug::Log(std::string(name) + " is duplicated: the copy on '" + object + "' removes itself");
}

}  // namespace engine
