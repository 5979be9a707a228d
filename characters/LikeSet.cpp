/*
 * Writes one starting value into the likability table of the status record on the same object,
 * trying in Awake and once more in Start.
 */
#include "characters/LikeSet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "characters/CharacterStatus.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

void LikeSet::Awake() { applied_ = Apply(); }

void LikeSet::Start() {
  if (applied_) return;
  applied_ = Apply();
  if (!applied_) engine::Debug::LogWarning("LikeSet on '" + gameObject()->name + "' has no status record beside it.");
}

// False means that no record was found and a retry makes sense. A TargetID outside the table
// returns true, since trying again would not help. A Like of 40000 is stored as 32767.
bool LikeSet::Apply() {
  auto* status = GetComponent<CharacterStatus>();
  if (!status) return false;
  if (TargetID < 0 || TargetID >= static_cast<int>(status->Likability.size())) {
    engine::Debug::LogWarning("LikeSet on '" + gameObject()->name + "': no character number " +
                              std::to_string(TargetID) + ".");
    return true;
  }
  // The scene's value as given (no -999..999 bound), only kept within the storage.
  status->Likability[TargetID] = static_cast<int16_t>(
      std::clamp<int>(Like, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
  return true;
}

}  // namespace game
