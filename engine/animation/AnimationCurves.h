#pragma once
// Keyframe curves of the clips: per bone, rotations (Euler degrees, applied
// on top of the bone's rest rotation) and position offsets (metres from the
// rest position, for a body of stature 1), linearly interpolated.
//
// File data/animation/curves.json:
//   { "rigs":  { "Door": ["Hinge"], ... },        bone names of the prop rigs
//     "clips": { "Idle": { "rig": "Humanoid",     optional; "Humanoid" by default
//                          "bones": { "Chest": { "rot": [[t, x, y, z], ...],
//                                                "pos": [[t, x, y, z], ...] } } },
//                "Idle": { "bones": {...}, "turn": { "parameter": "Yaw", "bones": {...} } },
//                "Movement": { "blend": { "x": "HorizontalMovement", "z": "ForwardMovement",
//                                         "unitSpeed": 4,
//                                         "motions": [ { "speed": 1.0, "stride": 1.1,
//                                                        "bones": {...} } ] } } } }
// Clip keys run in seconds over the clip's length. A blend's motions are gait
// cycles keyed over one cycle (0..1), each for a ground speed in m/s and the
// distance one cycle covers (two steps); the movement parameters times
// `unitSpeed` give the body's speed, which picks the two motions around it and
// the rate the cycle runs at, so the planted foot keeps to the ground. A
// clip's "turn" is the lean of a full turn to the right (a single key at 0),
// added by the turn parameter (-1 full left .. 1 full right).
// The loader is strict: an unknown field, an unknown bone or rig, a number
// that is not finite, keys out of order or outside the clip, or a clip the
// clip table does not have is an error naming the file and the entry, and
// that clip's curves are left out.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/HumanBodyBones.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class AnimationClip;

// Bones a pose can move: the humanoid rig's 22, or a prop rig's few.
constexpr int kPoseSlots = 22;
// The humanoid rig's bones in pose-slot order.
const std::array<HumanBodyBones, kPoseSlots>& HumanoidPoseBones();

struct BoneTrack {
  int slot = 0;
  std::vector<float> rotTimes;
  std::vector<Quaternion> rot;
  std::vector<float> posTimes;
  std::vector<Vector3> pos;
};

struct CurveSet {
  std::vector<BoneTrack> tracks;
};

struct PoseSample {
  std::array<Quaternion, kPoseSlots> rot{};
  std::array<Vector3, kPoseSlots> pos{};  // offsets from rest
  uint32_t rotMask = 0, posMask = 0;
};

struct GaitMotion {
  float speed = 0;   // m/s the cycle is made for
  float stride = 1;  // metres covered in one cycle
  CurveSet curves;   // keyed over 0..1
};

struct ClipCurves {
  std::string rig = "Humanoid";
  std::vector<std::string> boneNames;  // the rig's, by slot
  CurveSet curves;                     // keyed in seconds
  // Movement blend (empty motions: a plain clip).
  std::string xParameter, zParameter;
  float unitSpeed = 1;
  std::vector<GaitMotion> motions;  // by speed, ascending
  bool isBlend() const { return !motions.empty(); }
  // Lean into turns (empty tracks: none).
  std::string turnParameter;
  CurveSet turn;
};

// Writes the curves' values at `time` into `out` (the slots they key).
void SampleCurves(const CurveSet& set, float time, PoseSample& out);
// Moves `a` toward `b` by `w` in the slots of `slots` (a slot `a` does not
// key starts from rest).
void BlendPose(PoseSample& a, const PoseSample& b, float w, uint32_t slots = ~0u);
// Adds `amount` (-1..1) of the turn lean to `pose`: a negative amount turns the other way.
void AddTurn(PoseSample& pose, const CurveSet& turn, float amount);

class AnimationCurves {
 public:
  // Parses a curves file against the clips it names; `lengths` gives each clip's
  // length by name (a clip missing there is an error). Errors are logged with
  // `source` and the entry; the good clips are returned by name.
  static std::vector<std::pair<std::string, std::shared_ptr<const ClipCurves>>> Parse(
      const std::string& text, const std::string& source,
      const std::vector<std::pair<std::string, float>>& lengths);
  // Reads data/<path> and attaches the curves to the registered clips; the
  // number of clips given curves.
  static int Load(const std::string& path = "animation/curves");
};

}  // namespace engine
