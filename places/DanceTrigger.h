#pragma once
// A dance spot set down from the bag: every townsperson who walks into it stops
// and dances, and the dance song replaces the town music until the spot ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class Collider;
}

namespace game {

class DanceTrigger : public engine::Behaviour {
 public:
  static inline engine::Handle<DanceTrigger> Instance;

  // The song runs.
  bool Started = false;
  std::string BGMfilename = "dance_song_short";
  // The dance state played on both animation layers.
  std::string motion = "003_NOT01_Final_Short";
  // Event-table key of the song's title and credit line.
  std::string NoticeKey = "DanceSpotSong";

  static void RegisterMethods(engine::MethodTable& m);
  // One spot at a time: a new one ends the one before, danced on or not.
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void BGMStart();
  void BGMPause();
  void BGMResume();
  // Ends a spot that has had a dancer: the town music comes back and the spot goes.
  void DanceEnd();

  // Whether this collider belongs to a body that dances here.
  bool StartDancer(engine::Collider* other);

 private:
  void Remove();
};

}  // namespace game
