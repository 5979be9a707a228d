/*
 * Computes keyframed motion for the clips named in a table and returns it as JSON text. Small
 * helpers turn joint angles into poses, clip builders sample those poses over a clip's length, and
 * the JSON writers turn the keys into one rotation track per bone, plus a position track where the
 * body moves. Walking and running are solved from foot paths with two-bone leg geometry, while
 * most other clips are posed by hand-set angles. MakeMotionData drives it all, choosing for each
 * table row the gait blend, a humanoid builder or a prop. The helpers overwrite a bone's earlier
 * rotation, so the order of calls within a pose matters.
 */
#include "tools/motion/MotionData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "engine/animation/AnimationClip.h"
#include "engine/math/Quaternion.h"

namespace tools {
namespace {

using engine::Quaternion;
using engine::Vector3;
using json = nlohmann::json;
using content::RigBone;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180.0 / kPi;

// Rig measures at stature 1 (the character rig's own table).
double RestY(RigBone b) { return content::BoneRestPosition(b).y; }
// These constants are computed at start-up in the order they are written, and the later ones use
// the earlier ones. Moving kAnkleY above kThigh, for example, would make it read a zero. The leg
// bones' rest heights are relative to their parents and point down, hence the minus signs.
const double kThigh = -RestY(RigBone::LeftLowerLeg);
const double kShin = -RestY(RigBone::LeftFoot);
const double kHipsY = RestY(RigBone::Hips);
const double kHipJointY = kHipsY + RestY(RigBone::LeftUpperLeg);
const double kAnkleY = kHipJointY - kThigh - kShin;  // the ankle's height standing

Quaternion E(double x, double y, double z) {
  return Quaternion::Euler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Rounds to the nearest multiple of `step`, halves away from zero: 12.346 with step 0.01 gives
// 12.35. It keeps the written numbers short.
double Round(double v, double step) { return std::round(v / step) * step; }

// One pose: rotations per bone name (on top of rest) and a hips offset.
struct Pose {
  // A bone missing here still gets a key if another pose of the same clip names it; BonesJson then
  // writes the identity, which means the rest pose.
  std::map<std::string, Quaternion> rot;
  Vector3 hips{0, 0, 0};
  // Tells "offset of zero" from "no offset given". Once one pose of a clip sets it, the clip gets
  // a position track for the hips.
  bool movesHips = false;

  // Replaces what the bone had, it does not add to it, so the last call for a bone wins. Builders
  // rely on this when they start from Stand and then pose single limbs again.
  Pose& R(const std::string& bone, const Quaternion& q) {
    rot[bone] = q;
    return *this;
  }
  Pose& R(const std::string& bone, double x, double y, double z) { return R(bone, E(x, y, z)); }
  Pose& H(double x, double y, double z) {
    hips = Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    movesHips = true;
    return *this;
  }
};

// Callers pass -1 for left and 1 for right, and the same number serves as the mirror sign in Arm
// and Leg.
const char* Side(int s) { return s < 0 ? "Left" : "Right"; }

// Arms: `down` degrees from the T (75 hangs them at the sides), swung forward
// by `forward`, the elbow bent forward by `elbow`, the arm turned out by `out`.
Pose& Arm(Pose& p, int side, double down, double forward, double elbow, double out = 0, double wrist = 0) {
  // Multiplying by `side` mirrors the turns about y and z, while the swing about x has the same
  // sign on both sides. With `down` 75 the left arm gets z = 75 and the right arm z = -75. A
  // negative `down` lifts the arm above the T. The call sets upper arm, lower arm and hand
  // together, so arguments left out reset the turn-out and the wrist to zero.
  p.R(std::string(Side(side)) + "UpperArm", E(-forward, -side * out, -side * down));
  p.R(std::string(Side(side)) + "LowerArm", E(0, -side * elbow, 0));
  p.R(std::string(Side(side)) + "Hand", E(wrist, 0, 0));
  return p;
}
// Legs: thigh forward, knee bent back, foot pitch (toes up negative), spread outward.
Pose& Leg(Pose& p, int side, double thigh, double knee, double foot = 0, double spread = 0, double twist = 0) {
  // The three pitches add up along the leg: -thigh + knee + foot. The sole is therefore level when
  // foot = thigh - knee, which is what callers pass to keep a foot flat. Thigh 105 and knee 130,
  // for example, need a foot pitch of -25.
  p.R(std::string(Side(side)) + "UpperLeg", E(-thigh, -side * twist, side * spread));
  p.R(std::string(Side(side)) + "LowerLeg", E(knee, 0, 0));
  p.R(std::string(Side(side)) + "Foot", E(foot, 0, 0));
  return p;
}
// Torso bend forward, turn, lean sideways (shared over the three spine bones), and the head.
Pose& Torso(Pose& p, double bend, double turn = 0, double lean = 0) {
  // The shares of each angle sum to 1, so a bend of 10 becomes 4, 3 and 3 degrees. All three bones
  // are rewritten on each call: a second call that gives only a bend drops an earlier turn or
  // lean.
  p.R("Spine", bend * 0.4, turn * 0.3, lean * 0.4);
  p.R("Chest", bend * 0.3, turn * 0.35, lean * 0.3);
  p.R("UpperChest", bend * 0.3, turn * 0.35, lean * 0.3);
  return p;
}
// Splits each angle 40 to 60 between neck and head, so a nod of 10 gives 4 and 6. Both bones are
// replaced, and with them any earlier turn or tilt.
Pose& Head(Pose& p, double nod, double turn = 0, double tilt = 0) {
  p.R("Neck", nod * 0.4, turn * 0.4, tilt * 0.4);
  p.R("Head", nod * 0.6, turn * 0.6, tilt * 0.6);
  return p;
}

// The neutral pose most builders start from. It names each bone that Arm, Leg, Torso and Head can
// touch, as well as the hips and shoulders, so a clip built on it also brings back limbs it does
// not move itself. The H call marks the hips as moving even though the offset is zero.
Pose Stand() {
  Pose p;
  Arm(p, -1, 75, 3, 12);
  Arm(p, 1, 75, 3, 12);
  Leg(p, -1, 0, 0);
  Leg(p, 1, 0, 0);
  Torso(p, 0);
  Head(p, 0);
  p.R("Hips", 0, 0, 0).H(0, 0, 0);
  p.R("LeftShoulder", 0, 0, 0).R("RightShoulder", 0, 0, 0);
  return p;
}

// Seated with the hip joints `seat` metres up (a chair's seat is 0.45 m), the
// thighs forward, the shins down to the floor or as far as they reach.
Pose Seated(double seat, double thigh = 88, double lean = 0) {
  Pose p = Stand();
  // The hip joint lies 7 cm above the seat. Pose offsets count from the standing height, so the
  // standing hip joint's height is subtracted on the next line.
  const double hipJoint = seat + 0.07;
  p.H(0, hipJoint - kHipJointY, -0.02);
  // The shin's drop from the knee to the ankle's height on the floor.
  const double kneeY = hipJoint - kThigh * std::cos(thigh / kDeg);
  const double drop = kneeY - kAnkleY;
  // If the knee is higher than the shin is long, the shin hangs straight down and the foot stays
  // in the air. Otherwise the shin slants forward until the ankle is at floor height. The clamp
  // keeps acos defined for seats so low that the drop is beyond the shin's length below zero.
  double shin = drop >= kShin ? 0.0 : std::acos(std::clamp(drop / kShin, -1.0, 1.0)) * kDeg;  // from straight down
  // World shin angle = knee - thigh: knee = thigh - shin keeps the foot in front of the knee.
  const double knee = std::max(0.0, thigh - shin);
  // Worked case: a drop of half the shin gives a shin angle of acos(0.5) = 60 degrees. With the
  // thigh at 88 the knee bends 28, and the foot gets 88 - 28 = 60, which cancels the slant and
  // leaves the sole level.
  for (int s : {-1, 1}) Leg(p, s, thigh, knee, thigh - knee, 4);
  Torso(p, lean);
  for (int s : {-1, 1}) Arm(p, s, 78, 25, 45);
  return p;
}

// Lying on a surface `height` up: 0 on the back, 1 on the left side, 2 on the front.
Pose Lying(double height, int kind) {
  Pose p = Stand();
  // Tips the upright body back by 90 degrees for kind 0 and forward for kind 2. Kind 1 is tipped
  // back too, with a quarter turn about the body's own length. Any value other than 0 or 1 ends up
  // on the front.
  Quaternion body = kind == 0 ? E(-90, 0, 0) : kind == 1 ? E(-90, 0, 0) * E(0, -90, 0) : E(90, 0, 0);
  p.R("Hips", body);
  // Distance from the surface to the middle of the hips, larger on the side because the body is
  // wider than it is deep. On a bed 0.5 up the hips are at 0.6 on the back and at 0.67 on the
  // side.
  const double thickness = kind == 1 ? 0.17 : 0.1;
  p.H(0, height + thickness - kHipsY, 0);
  for (int s : {-1, 1}) Arm(p, s, 82, 0, 8);
  for (int s : {-1, 1}) Leg(p, s, 3, 4, 20, 2);
  return p;
}

struct Key {
  // Seconds in the clips, but a share of the cycle from 0 to 1 in the gaits. BonesJson writes it
  // unchanged, so the reader of the data must know which it has.
  double t;
  Pose pose;
};

// A clip: keys in seconds (loops repeat their first key at the end).
struct ClipDef {
  std::string rig = "Humanoid";
  double length = 1;
  std::vector<Key> keys;
};

std::vector<double> Vec(const Vector3& v, double step) { return {Round(v.x, step), Round(v.y, step), Round(v.z, step)}; }

// Euler degrees as the engine reads them, in -180..180.
std::vector<double> EulerOf(const Quaternion& q) {
  Vector3 e = q.eulerAngles();
  std::vector<double> out;
  // Angles above 180 are brought down by a full turn before rounding: 350.004 becomes -9.996 and
  // is written as -10. Exactly 180 stays 180. Tiny values and negative zero become plain 0,
  // because the JSON writer would otherwise print "-0.0".
  for (int i = 0; i < 3; ++i) {
    double a = e[i];
    if (a > 180) a -= 360;
    a = Round(a, 0.01);
    if (a == -0.0 || std::abs(a) < 0.005) a = 0;
    out.push_back(a);
  }
  return out;
}

// Builds one track per bone from poses that may name different bones. The first pass collects the
// union of the names, the second writes a key for each name at each time, so the rotation tracks
// of a clip all have the same length and times. An empty key list gives an empty object.
json BonesJson(const std::vector<Key>& keys) {
  json bones = json::object();
  std::vector<std::string> names;
  bool hipsMove = false;
  for (const Key& k : keys) {
    for (const auto& [n, q] : k.pose.rot)
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    hipsMove |= k.pose.movesHips;
  }
  for (const std::string& n : names) {
    json rot = json::array();
    for (const Key& k : keys) {
      auto it = k.pose.rot.find(n);
      // A pose that doesn't name the bone counts as the rest pose here. Skipping the key instead
      // would let the bone drift between its neighbouring keys.
      Quaternion q = it == k.pose.rot.end() ? Quaternion::identity() : it->second;
      // A key is a flat array: the time first, then three numbers, which are Euler degrees for a
      // rotation or metres for a position.
      json key = json::array({Round(k.t, 0.0001)});
      for (double a : EulerOf(q)) key.push_back(a);
      rot.push_back(key);
    }
    bones[n]["rot"] = rot;
  }
  // One pose with an offset is enough to write the track for all keys; poses without one
  // contribute their default zero. If none has an offset, the clip leaves the hips' position
  // alone.
  if (hipsMove) {
    json pos = json::array();
    for (const Key& k : keys) {
      json key = json::array({Round(k.t, 0.0001)});
      for (double a : Vec(k.pose.hips, 0.0001)) key.push_back(a);
      pos.push_back(key);
    }
    bones["Hips"]["pos"] = pos;
  }
  return bones;
}

// ---- gaits

struct Gait {
  double speed;   // m/s
  double stride;  // m per cycle
  // Must lie strictly between 0 and 1, as FootPath divides by both it and its remainder. The feet
  // are half a cycle apart, so above 0.5 both are down for a while (at 0.60 for a tenth of the
  // cycle, twice), and below 0.5 there are moments with both in the air.
  double duty;    // share of the cycle a foot is planted
  double lift;    // swing height of the foot
  double lean;    // torso forward
  double arm;     // arm swing
  double elbow;
  double hipMax;  // hip joint height at most (knees a little bent at mid-stance)
};

// Two-bone leg: thigh and knee angles (degrees) putting the ankle at (dy, dz)
// from the hip joint in the leg's plane.
void SolveLeg(double dy, double dz, double& thigh, double& knee) {
  double d = std::sqrt(dy * dy + dz * dz);
  // Keeps the target just inside the leg's full length, so the knee never locks completely
  // straight. A target farther away is reached for in the right direction but not touched.
  d = std::min(d, (kThigh + kShin) * 0.9995);
  // Law of cosines for the angle inside the knee between thigh and shin. The next line turns it
  // into a bend away from straight: 180 degrees inside means no bend. The clamp there covers
  // targets too close to the hip for the two bones to fold onto.
  const double cosKnee = (kThigh * kThigh + kShin * kShin - d * d) / (2 * kThigh * kShin);
  const double k = kPi - std::acos(std::clamp(cosKnee, -1.0, 1.0));
  // Direction of the target as the leg's rotation: (dy, dz) = d (-cos a, -sin a).
  const double a = std::atan2(-dz, -dy);
  // `beta` is the angle between the thigh and the line from hip to ankle. If both bones were
  // equally long and the knee bent 60 degrees, beta would be 30. For an ankle straight below the
  // hip the thigh then goes 30 forward and the shin slopes 30 back.
  const double beta = std::atan2(kShin * std::sin(k), kThigh + kShin * std::cos(k));
  const double a1 = a - beta;
  thigh = -a1 * kDeg;  // forward positive
  knee = k * kDeg;
}

// Ankle offset along the walk (forward +) and above the ground for a foot at
// cycle phase u (0: touching down); `swing` 0..1 through the swing, -1 planted.
void FootPath(const Gait& g, double u, double& z, double& lift, double& swing) {
  // Half the distance a planted foot covers under the body. With stride 1.15 and duty 0.60 it is
  // 0.345, so the foot goes from 0.345 in front to 0.345 behind. That is 0.69 m, just what the
  // body travels in 0.6 of a cycle, and so the foot doesn't slide on the ground.
  const double reach = g.stride * g.duty * 0.5;
  if (u < g.duty) {
    z = reach - 2 * reach * (u / g.duty);  // planted: slides back under the body at its speed
    lift = 0;
    swing = -1;
  } else {
    // `s` runs from 0 to 1 through the swing. The eased `e` starts and ends with zero slope and is
    // 0.5 halfway, where the foot passes under the hip at its greatest height. At u equal to the
    // duty the foot is at -reach, just where the planted part left it.
    double s = (u - g.duty) / (1 - g.duty);
    double e = s * s * (3 - 2 * s);
    z = -reach + 2 * reach * e;
    lift = g.lift * std::sin(kPi * s);
    swing = s;
  }
}

json GaitJson(const Gait& g, int keys) {
  std::vector<Key> out;
  // Runs through `keys` itself, giving keys + 1 poses. The fmod below wraps u = 1 back to 0, so
  // the last pose matches the first and the cycle closes.
  for (int i = 0; i <= keys; ++i) {
    const double u = static_cast<double>(i) / keys;
    Pose p = Stand();
    double z[2], lift[2], swing[2];
    // Index 0 is the left foot and index 1 the right, half a cycle later. The wrap keeps the phase
    // below 1, which FootPath counts on.
    FootPath(g, std::fmod(u, 1.0), z[0], lift[0], swing[0]);
    FootPath(g, std::fmod(u + 0.5, 1.0), z[1], lift[1], swing[1]);
    // The hips as high as the planted legs allow, nearly straight.
    double hip = g.hipMax;
    for (int k = 0; k < 2; ++k) {
      // A foot in the air puts no limit on the hips. When neither foot is planted, the hips stay
      // at hipMax.
      if (swing[k] >= 0) continue;
      // The leg at 98.5 percent of its length is the long side of a right triangle whose base is
      // z[k]; the other side is how high the hip may be above that ankle. The farther a planted
      // foot is from the body, the lower the hips go. Taking the minimum over both feet lets each
      // one reach the ground.
      const double reach = (kThigh + kShin) * 0.985;
      hip = std::min(hip, kAnkleY + std::sqrt(std::max(0.0, reach * reach - z[k] * z[k])));
    }
    p.H(0, hip - kHipJointY, 0);
    for (int k = 0; k < 2; ++k) {
      const int s = k == 0 ? -1 : 1;
      double thigh, knee;
      // The target is measured from the hip joint: ankle height plus lift minus hip height, which
      // is negative as the foot is below. The hips must be settled before this, or the feet would
      // miss the ground.
      SolveLeg(kAnkleY + lift[k] - hip, z[k], thigh, knee);
      // Flat while planted; toes down as the foot leaves, level again to land.
      const double toes = swing[k] < 0 ? 0.0 : 25 * std::sin(kPi * swing[k]) * (1 - swing[k]);
      // The first two terms level the sole and `toes` tips it. `toes` is zero at both ends of the
      // swing and strongest early in it: at a quarter it is 25 * 0.707 * 0.75, about 13 degrees.
      Leg(p, s, thigh, knee, thigh - knee + toes);
    }
    // Arms swing against the legs; the chest turns with them a little.
    const double phase = std::sin(2 * kPi * (u + g.duty * 0.5));
    // At u = 0 the left foot lands in front. With duty 0.60 the phase is sin(108 degrees) = 0.95,
    // so the left arm is swung back by about 15 of its 16 degrees and the right arm forward by as
    // much.
    Arm(p, -1, 76, -g.arm * phase, g.elbow);
    Arm(p, 1, 76, g.arm * phase, g.elbow);
    Torso(p, g.lean, 6 * phase);
    // The head turns back 5 of the chest's 6 degrees, so the face stays nearly on the way ahead,
    // and it undoes half of the forward lean.
    Head(p, -g.lean * 0.5, -5 * phase);
    // The time stored is the share of the cycle, not seconds, so the same keys can be played at
    // whatever pace the stride and speed call for.
    out.push_back({u, p});
  }
  return BonesJson(out);
}

// ---- clips

using Builder = std::function<ClipDef(double length)>;

// A held pose that breathes: the chest rises and falls over the clip.
ClipDef Hold(double length, const Pose& base, double breath = 1.0, int keys = 5,
             const std::function<void(Pose&, double)>& extra = {}) {
  // Needs at least two keys because the share divides by keys - 1. Breathing is one full sine over
  // the clip, zero at both ends, so the first and last poses match as long as `extra` also closes
  // its own cycle.
  ClipDef c;
  c.length = length;
  for (int i = 0; i < keys; ++i) {
    double u = static_cast<double>(i) / (keys - 1);
    // Each key starts again from a fresh copy of the base, so what `extra` does at one key doesn't
    // build up into the next.
    Pose p = base;
    const double b = std::sin(2 * kPi * u) * breath;
    auto add = [&](const char* bone, double x, double z) {
      Quaternion q = p.rot.count(bone) ? p.rot[bone] : Quaternion::identity();
      // Multiplied onto the base rotation, so a bent or turned chest keeps its posture while it
      // breathes.
      p.rot[bone] = q * E(x, 0, z);
    };
    add("Chest", -b * 1.2, 0);
    add("UpperChest", -b * 0.8, 0);
    add("LeftShoulder", 0, -b * 1.0);
    add("RightShoulder", 0, b * 1.0);
    // Runs after the breathing on purpose: the gesture has the last word. A callback that calls
    // Torso replaces the chest rotations and so drops the breath there, while the shoulders go on
    // rising.
    if (extra) extra(p, u);
    c.keys.push_back({u * length, p});
  }
  return c;
}

// Keys at shares of the clip's length, each pose made by `at`.
ClipDef Moves(double length, const std::vector<double>& shares, const std::function<Pose(double, int)>& at) {
  ClipDef c;
  c.length = length;
  // `at` gets the share and the index. Smooth moves use the share; clips made of distinct steps
  // use the index, and then their tests have to be kept in line with the list of shares.
  for (size_t i = 0; i < shares.size(); ++i) c.keys.push_back({shares[i] * length, at(shares[i], static_cast<int>(i))});
  return c;
}

// Even keys over the clip (the last equal to the first when `loop`).
std::vector<double> Even(int n) {
  // Gives n + 1 shares with both 0 and 1 included: Even(8) is 0, 0.125 and so on up to 1.
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(static_cast<double>(i) / n);
  return v;
}

// `offset` is in cycles, not radians: 0.25 starts at the peak and 0.5 is the opposite phase. With
// a whole number of cycles the value at u = 1 equals that at u = 0, as a loop needs.
double Wave(double u, double cycles = 1, double offset = 0) { return std::sin(2 * kPi * (u * cycles + offset)); }

// Bones named only in `a` keep a's rotation whatever t is; bones named only in `b` start from the
// rest pose. With t = 0.6 the hips' offset is 60 percent of the way to b's.
Pose Lerp(const Pose& a, const Pose& b, double t) {
  Pose p = a;
  for (const auto& [n, q] : b.rot) {
    Quaternion from = a.rot.count(n) ? a.rot.at(n) : Quaternion::identity();
    p.rot[n] = Quaternion::Slerp(from, q, static_cast<float>(t));
  }
  p.hips = a.hips + (b.hips - a.hips) * static_cast<float>(t);
  p.movesHips = a.movesHips || b.movesHips;
  return p;
}

// A one-way move through poses at shares of the clip.
ClipDef Through(double length, const std::vector<std::pair<double, Pose>>& poses) {
  // Shares are expected in rising order, since the keys are stored as given. Repeating a pose at
  // two shares holds the body still between them.
  ClipDef c;
  c.length = length;
  for (const auto& [u, p] : poses) c.keys.push_back({u * length, p});
  return c;
}

Pose Kneel() {
  Pose p = Stand();
  p.H(0, -0.42, -0.05);
  Leg(p, -1, 90, 100, 10);
  Leg(p, 1, 5, 100, 30);
  Torso(p, 10);
  return p;
}

Pose Crouched() {
  Pose p = Stand();
  p.H(0, -0.45, -0.1);
  // The foot pitch of -25 equals 105 - 130, so the soles stay level in the crouch.
  for (int s : {-1, 1}) Leg(p, s, 105, 130, -25, 8);
  Torso(p, 30);
  Head(p, -20);
  for (int s : {-1, 1}) Arm(p, s, 70, 35, 60);
  return p;
}

// The slightly uneven sprawl in which "Die" ends and from which "getup_A2" starts. Both take it
// from here, so a change moves both clips and they still meet.
Pose OnGroundBack() {
  Pose p = Lying(0, 0);
  Arm(p, -1, 50, 0, 20, 0);
  Arm(p, 1, 60, 0, 30, 0);
  Leg(p, -1, 8, 12, 20, 6);
  Leg(p, 1, 2, 4, 25, 4);
  Head(p, -5, 20);
  return p;
}

// Hand to the mouth and back: `side` hand, at `u` shares of the clip.
Pose HandToMouth(Pose p, int side, double t) {
  // `t` is 0 with the hand low and 1 with it at the mouth, where the elbow bends 45 + 95 = 140
  // degrees. The pose is taken by value, so the caller's base stays as it was for the next key.
  Arm(p, side, 72 - 10 * t, 25 + 35 * t, 45 + 95 * t, 0, -20 * t);
  Head(p, -5 * t);
  return p;
}

// Maps a clip name to a function that builds the clip once its length is known. Names are compared
// exactly with those of the clip table, capitals and spaces included, so a change on one side
// alone drops the clip from the output.
std::map<std::string, Builder> Humanoids() {
  std::map<std::string, Builder> m;
  auto idle = [](double len) {
    return Hold(len, Stand(), 1.0, 9, [](Pose& p, double u) {
      Arm(p, -1, 75 + Wave(u) * 1.5, 3, 12);
      Arm(p, 1, 75 + Wave(u) * 1.5, 3, 12);
      Head(p, Wave(u) * 1.5, Wave(u, 1, 0.25) * 2);
    });
  };
  m["Idle"] = idle;
  m["HoneoIdle1"] = [](double len) {
    Pose p = Stand();
    Torso(p, -3, 0, 3);
    Arm(p, -1, 70, -5, 20);
    Arm(p, 1, 80, 10, 30);
    Leg(p, 1, 8, 12, 4, 3);
    return Hold(len, p, 1.2, 9, [](Pose& q, double u) { Head(q, Wave(u) * 2, 8 + Wave(u, 1, 0.3) * 6); });
  };
  m["Empty"] = [](double len) {
    ClipDef c;
    c.length = len;
    // Starts from a bare pose, not from Stand: the clip then writes a single spine track at rest
    // and leaves the other bones and the hips' position out.
    Pose p;
    p.R("Spine", 0, 0, 0);
    c.keys = {{0, p}, {len, p}};
    return c;
  };

  // Sitting: chairs, benches, the floor, car seats.
  m["sit_idle"] = [](double len) { return Hold(len, Seated(0.45), 1.0, 9); };
  m["sit_04"] = [](double len) {  // on the floor, knees up, hands behind
    Pose p = Seated(0.02, 70, -10);
    for (int s : {-1, 1}) Leg(p, s, 70, 120, -40, 12);
    for (int s : {-1, 1}) Arm(p, s, 70, -40, 5);
    return Hold(len, p, 1.0, 9);
  };
  m["sit_drive_Passenger_seat"] = [](double len) {
    Pose p = Seated(0.38, 80, -12);
    for (int s : {-1, 1}) Arm(p, s, 80, 30, 60);
    return Hold(len, p, 1.0, 9, [](Pose& q, double u) { Head(q, 0, 15 * Wave(u)); });
  };
  auto drive = [](double seat, double lean, double reach) {
    // The captures must be copies. The returned builder runs after `drive` has returned, when
    // references to its parameters would be dangling.
    return [=](double len) {
      Pose p = Seated(seat, 75, lean);
      for (int s : {-1, 1}) Leg(p, s, 75, 45, -20, 5);
      for (int s : {-1, 1}) Arm(p, s, 55, reach, 40, 0, -10);
      return Hold(len, p, 0.8, 9, [=](Pose& q, double u) {
        // The arms move against each other as if turning a wheel: when the left is 6 degrees
        // lower, at 61, the right is 6 higher, at 49.
        Arm(q, -1, 55 + 6 * Wave(u), reach, 40 + 4 * Wave(u), 0, -10);
        Arm(q, 1, 55 - 6 * Wave(u), reach, 40 - 4 * Wave(u), 0, -10);
      });
    };
  };
  m["drive_idle"] = drive(0.35, -10, 55);
  m["drive_keitora"] = drive(0.42, 0, 60);  // small truck: upright
  m["drive_kyukyu"] = drive(0.45, 2, 62);   // ambulance: high seat
  m["drive_sports"] = drive(0.22, -20, 50); // low and reclined
  m["Segway"] = [](double len) {
    Pose p = Stand();
    for (int s : {-1, 1}) Arm(p, s, 60, 45, 50, 0, -10);
    Torso(p, 5);
    return Hold(len, p, 0.8, 9, [](Pose& q, double u) { Torso(q, 5 + 2 * Wave(u), 0, 2 * Wave(u, 1, 0.25)); });
  };
  m["FreeFallSit"] = [](double len) {  // the drop tower: seated, arms up, legs kicking
    return Hold(len, Seated(0.5), 0.5, 9, [](Pose& p, double u) {
      // Offsets of -0.25 and 0.25 put the sides half a cycle apart. At u = 0 the right arm is at
      // -50 and the left at -70, both well above the shoulders because `down` is negative.
      for (int s : {-1, 1}) Arm(p, s, -60 + 10 * Wave(u, 2, s * 0.25), 10, 20);
      for (int s : {-1, 1}) Leg(p, s, 88, 70 + 20 * Wave(u, 2, s * 0.25), -10, 6);
      Head(p, -15);
    });
  };
  m["action_siso"] = [](double len) {  // the seesaw: seated astride, hands on the grip, going up and down
    return Hold(len, Seated(0.5, 80, 8), 0.5, 9, [](Pose& p, double u) {
      for (int s : {-1, 1}) Leg(p, s, 70 + 15 * Wave(u), 80 - 20 * Wave(u), -10, 25);
      for (int s : {-1, 1}) Arm(p, s, 60, 60, 60);
      // Leans back as the wave rises and forward as it falls: the bend goes from 8 to 0 and then
      // to 16 degrees.
      Torso(p, 8 - 8 * Wave(u));
    });
  };
  m["action_suberidai"] = [](double len) {  // the slide: sitting back, legs out, arms up
    Pose p = Seated(0.08, 80, -25);
    for (int s : {-1, 1}) Leg(p, s, 80, 5, -20, 4);
    return Hold(len, p, 0.5, 5, [](Pose& q, double u) {
      for (int s : {-1, 1}) Arm(q, s, -40 + 8 * Wave(u), 20, 10);
      Head(q, -10);
    });
  };
  m["Ride"] = [](double len) {  // astride a ride's seat, hands on the bar
    Pose p = Seated(0.55, 70, 5);
    for (int s : {-1, 1}) Leg(p, s, 70, 80, -10, 22);
    for (int s : {-1, 1}) Arm(p, s, 60, 55, 50);
    return Hold(len, p, 0.6, 5);
  };

  // Beds and lying down.
  m["bed_01"] = [](double len) { return Hold(len, Lying(0.5, 0), 1.5, 9); };
  m["bed_02"] = [](double len) {
    Pose p = Lying(0.5, 1);
    // Posing the limbs after Lying replaces its straight arms and legs but keeps the body's
    // rotation and height.
    for (int s : {-1, 1}) Leg(p, s, 35, 50, 20, 0);
    Arm(p, -1, 40, 60, 60);
    Arm(p, 1, 70, 40, 50);
    return Hold(len, p, 1.5, 9);
  };
  m["bed_03"] = [](double len) {
    Pose p = Lying(0.5, 2);
    Arm(p, -1, -20, 0, 90);
    Arm(p, 1, -20, 0, 90);
    Head(p, 0, 70);
    return Hold(len, p, 1.5, 9);
  };
  m["f02_liedown_01"] = [](double len) {
    Pose p = Lying(0.5, 0);
    for (int s : {-1, 1}) Arm(p, s, 70, 40, 70);  // hands on the belly
    return Hold(len, p, 1.5, 9);
  };
  m["f02_liedown_02"] = [](double len) {
    Pose p = Lying(0.5, 1);
    for (int s : {-1, 1}) Leg(p, s, 60, 90, 20, 0);
    for (int s : {-1, 1}) Arm(p, s, 50, 70, 100);
    Head(p, 15);
    return Hold(len, p, 1.5, 9);
  };
  m["f02_liedown_03"] = [](double len) {
    Pose p = Lying(0.5, 0);
    Arm(p, -1, -60, 0, 140);  // a hand under the head
    Arm(p, 1, 80, 0, 10);
    Leg(p, 1, 40, 70, 15, 5);
    return Hold(len, p, 1.5, 9);
  };
  m["liedown_06"] = [](double len) {
    Pose p = Lying(0.02, 1);
    for (int s : {-1, 1}) Leg(p, s, 80, 110, 20, 0);
    for (int s : {-1, 1}) Arm(p, s, 40, 80, 110);
    Torso(p, 25);
    Head(p, 25);
    return Hold(len, p, 1.5, 9);
  };
  m["desk_sleep"] = [](double len) {
    Pose p = Seated(0.45, 88, 45);
    for (int s : {-1, 1}) Arm(p, s, 40, 80, 120, 0, 10);
    Head(p, 35, 20);
    return Hold(len, p, 2.0, 9);
  };

  // Desks, the PC, reading, the piano.
  auto desk = [](double elbowDown, double forward) {
    Pose p = Seated(0.45, 88, 8);
    for (int s : {-1, 1}) Arm(p, s, elbowDown, forward, 80, 0, -10);
    Head(p, 12);
    return p;
  };
  auto typing = [desk](double amount) {
    return [=](double len) {
      return Hold(len, desk(78, 20), 0.8, 13, [=](Pose& p, double u) {
        // Writes the hand alone, so the arm keeps the desk pose. Thirteen keys give two per cycle,
        // and the quarter-cycle offset puts them right on the peaks: with amount 8 the hands
        // alternate between -2 and -18 degrees. With no offset, these keys would fall on the
        // wave's zeros.
        for (int s : {-1, 1}) p.rot[std::string(Side(s)) + "Hand"] = E(-10 + amount * Wave(u, 6, s * 0.25), 0, 0);
        Head(p, 12, 3 * Wave(u));
      });
    };
  };
  m["pc01"] = typing(8);
  m["pc02"] = typing(12);
  m["pc03"] = [desk](double len) {  // mouse hand
    return Hold(len, desk(78, 20), 0.8, 9, [](Pose& p, double u) {
      Arm(p, 1, 76, 25 + 5 * Wave(u, 2), 75, 8 * Wave(u, 1, 0.25), -10);
      Head(p, 10, 5);
    });
  };
  m["desk_write"] = [desk](double len) {
    return Hold(len, desk(76, 20), 0.8, 13, [](Pose& p, double u) {
      Arm(p, 1, 74, 22, 85 + 4 * Wave(u, 4), 6 * Wave(u, 2), -15);
      Head(p, 20, -5);
    });
  };
  m["desk_sit_03"] = [](double len) {  // chin on the hand
    Pose p = Seated(0.45, 88, 12);
    Arm(p, 1, 70, 40, 150, 0, -30);
    Arm(p, -1, 78, 25, 85);
    Head(p, 5, 0, 10);
    return Hold(len, p, 1.0, 9);
  };
  m["desk_sit_04"] = [](double len) {  // arms folded on the desk
    Pose p = Seated(0.45, 88, 15);
    for (int s : {-1, 1}) Arm(p, s, 70, 45, 110, 0, 0);
    Head(p, 5);
    return Hold(len, p, 1.0, 9, [](Pose& q, double u) { Head(q, 5, 10 * Wave(u)); });
  };
  m["desk_smapho"] = [](double len) {
    Pose p = Seated(0.45, 88, 5);
    for (int s : {-1, 1}) Arm(p, s, 80, 10, 110, 0, -20);
    Head(p, 30);
    return Hold(len, p, 1.0, 9, [](Pose& q, double u) { q.rot["RightHand"] = E(-20 + 10 * Wave(u, 3), 0, 0); });
  };
  m["ReadBook"] = [](double len) {
    Pose p = Stand();
    for (int s : {-1, 1}) Arm(p, s, 80, 15, 115, 0, -25);
    Head(p, 25);
    return Hold(len, p, 1.0, 9, [](Pose& q, double u) {
      Head(q, 25, 8 * Wave(u));
      // For the shares between 0.7 and 0.95 the right arm leaves the book. With nine keys that is
      // 0.75 and 0.875, and by the last key the arm is back in place for the loop.
      if (u > 0.7 && u < 0.95) Arm(q, 1, 70, 25, 100, 10, -25);  // turns the page
    });
  };
  m["piano02"] = [](double len) {
    Pose p = Seated(0.5, 85, 10);
    return Hold(len, p, 0.8, 17, [](Pose& q, double u) {
      Arm(q, -1, 72, 35, 70, 10 * Wave(u, 2), -15 + 10 * Wave(u, 8));
      Arm(q, 1, 72, 35, 70, -10 * Wave(u, 2, 0.3), -15 + 10 * Wave(u, 8, 0.5));
      Torso(q, 10, 6 * Wave(u, 2));
      Head(q, 10 + 4 * Wave(u, 4));
    });
  };

  // Eating and drinking: the hand goes to the mouth around the chat event.
  auto eat = [](double seat, int side) {
    return [=](double len) {
      // A seat of 0 stands for a standing eater. A seated one gets the other arm rested first, so
      // only the eating arm moves.
      Pose base = seat > 0 ? Seated(seat, 88, 10) : Stand();
      if (seat > 0) Arm(base, -side, 78, 25, 80);
      return Moves(len, {0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}, [=](double u, int) {
        // Rises over the first fifth, stays at 1 and falls over the last fifth; u = 0.9 gives 0.5.
        // The ends are 0, so the clip begins and ends in the same pose.
        double t = u < 0.2 ? u / 0.2 : u > 0.8 ? (1 - u) / 0.2 : 1.0;
        Pose p = HandToMouth(base, side, t);
        // Has to come after HandToMouth, which sets the head itself. The closely spaced shares
        // from 0.3 to 0.7 are there to carry the chewing.
        if (u > 0.25 && u < 0.75) Head(p, -5 + 6 * Wave(u, 4));  // chewing
        return p;
      });
    };
  };
  m["eat01"] = eat(0.45, 1);
  m["eat02"] = eat(0.45, -1);
  m["eat_stand"] = eat(0, 1);
  m["eat_standL"] = eat(0, -1);
  m["Eat"] = eat(0, 1);
  m["drink 03"] = eat(0.45, 1);
  m["drink 04"] = eat(0.45, -1);
  m["drink_stand"] = [](double len) {
    return Moves(len, {0, 0.25, 0.4, 0.6, 0.75, 1}, [](double u, int) {
      double t = u < 0.25 ? u / 0.25 : u > 0.75 ? (1 - u) / 0.25 : 1.0;
      Pose p = HandToMouth(Stand(), 1, t);
      Head(p, -20 * t);  // tips the drink back
      return p;
    });
  };

  // Exercise.
  auto curls = [](double len) {
    return Moves(len, Even(8), [](double u, int) {
      Pose p = Stand();
      // A raised cosine: 0 at both ends and 1 in the middle, with no sudden start or stop. The
      // elbow goes from 15 to 135 degrees and back.
      double c = 0.5 - 0.5 * std::cos(2 * kPi * u);
      for (int s : {-1, 1}) Arm(p, s, 80, 5, 15 + 120 * c, 0, -10 * c);
      Torso(p, -3 * c);
      return p;
    });
  };
  m["danbel"] = curls;
  m["danberu"] = curls;
  m["squat_otoko"] = [](double len) {
    return Moves(len, Even(8), [](double u, int) {
      double c = 0.5 - 0.5 * std::cos(2 * kPi * u);
      Pose p = Stand();
      // Hips straight down: thigh and knee solved for the feet to stay put.
      double drop = 0.38 * c;
      double thigh, knee;
      // The target is the ankle's standing height seen from the lowered hip joint, so thigh and
      // knee follow from how deep the squat is. At the lowest point c is 1 and the hips are 0.38
      // down.
      SolveLeg(kAnkleY - (kHipJointY - drop), 0.05 * c, thigh, knee);
      p.H(0, -drop, -0.12 * c);
      for (int s : {-1, 1}) Leg(p, s, thigh, knee, thigh - knee, 8);
      Torso(p, 35 * c);
      for (int s : {-1, 1}) Arm(p, s, 75 - 60 * c, 80 * c, 5);
      return p;
    });
  };

  // Greeting, talking, giving.
  m["greet_02"] = [](double len) {
    return Moves(len, {0, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1}, [](double u, int i) {
      Pose p = Stand();
      // Up within the first 15 percent, down within the last 10. Fully raised, the arm's `down` is
      // 75 - 130 = -55, above shoulder height. The wave is scaled by the same factor, so it fades
      // in and out with the arm.
      double up = u < 0.15 ? u / 0.15 : u > 0.9 ? (1 - u) / 0.1 : 1.0;
      Arm(p, 1, 75 - 130 * up, 10 * up, 30 * up, 20 * up * Wave(u, 3), 0);
      Head(p, -5 * up, 5 * up);
      (void)i;
      return p;
    });
  };
  auto talk = [](std::function<void(Pose&, double)> gesture, int keys = 9) {
    return [=](double len) { return Hold(len, Stand(), 1.0, keys, gesture); };
  };
  m["talk_kurukuru"] = talk([](Pose& p, double u) {
    Arm(p, 1, 70, 35 + 15 * Wave(u, 2), 80 + 15 * Wave(u, 2, 0.25), 15 * Wave(u, 2, 0.25), 0);
    Head(p, 3 * Wave(u, 2), 5);
  });
  // Uses 13 keys, not the default 9, so each of the three head shakes gets four key intervals:
  // centre, 20 one way, centre, 20 the other way.
  m["talk_deney"] = talk([](Pose& p, double u) {
    for (int s : {-1, 1}) Arm(p, s, 70, 40, 90, 20 * Wave(u, 3), 0);
    Head(p, 0, 20 * Wave(u, 3));
  }, 13);
  m["talk_surprise02"] = [](double len) {
    return Through(len, {{0, Stand()}, {0.25, [] {
                            Pose p = Stand();
                            for (int s : {-1, 1}) Arm(p, s, 20, 30, 100, 0, -20);
                            Torso(p, -10);
                            Head(p, -15);
                            p.H(0, 0.03, -0.06);
                            return p;
                          }()},
                         {0.7, [] {
                            Pose p = Stand();
                            for (int s : {-1, 1}) Arm(p, s, 40, 30, 90);
                            Torso(p, -5);
                            return p;
                          }()},
                         {1, Stand()}});
  };
  m["Hands Forward Gesture"] = [](double len) {
    return Moves(len, {0, 0.25, 0.5, 0.75, 1}, [](double u, int) {
      Pose p = Stand();
      // Zero at both ends and 1 in the middle, so the gesture leaves from the standing pose and
      // comes back to it.
      double t = std::sin(kPi * u);
      for (int s : {-1, 1}) Arm(p, s, 75 - 20 * t, 10 + 60 * t, 20 + 20 * t, 0, -30 * t);
      Torso(p, 5 * t);
      return p;
    });
  };
  m["Hands Hip Pose"] = [](double len) {
    Pose p = Stand();
    for (int s : {-1, 1}) Arm(p, s, 55, -15, 100, 10, 0);
    return Hold(len, p, 1.0, 9, [](Pose& q, double u) { Torso(q, 0, 0, 3 * Wave(u)); });
  };
  m["TalkArmUp"] = [](double len) {
    return Moves(len, {0, 0.3, 0.5, 0.7, 1}, [](double u, int) {
      Pose p = Stand();
      double t = std::sin(kPi * u);
      Arm(p, 1, 75 - 140 * t, 10, 20 * t);
      Head(p, -10 * t);
      return p;
    });
  };
  m["TalkFrustrated"] = [](double len) {
    return Moves(len, Even(8), [](double u, int) {
      Pose p = Stand();
      double t = std::sin(kPi * u);
      for (int s : {-1, 1}) Arm(p, s, 70 - 40 * t, 30 * t, 90 * t + 20 * t * Wave(u, 3), 0, 0);
      Torso(p, 10 * t * Wave(u, 2));
      Head(p, 15 * t, 10 * Wave(u, 2));
      return p;
    });
  };
  m["Give01"] = [](double len) {
    return Moves(len, {0, 0.3, 0.6, 1}, [](double u, int) {
      Pose p = Stand();
      // Eases up to 1 at u = 0.6, and the next line then brings it straight down to 0 at the end.
      // The key at 0.3 gives sin(45 degrees), so the arm is already 70 percent out.
      double t = std::sin(kPi * std::min(u / 0.6, 1.0) * 0.5);
      if (u > 0.6) t = 1 - (u - 0.6) / 0.4;
      Arm(p, 1, 75 - 10 * t, 10 + 70 * t, 15 + 20 * t, 0, -20 * t);
      Torso(p, 8 * t);
      return p;
    });
  };
  m["Get01"] = [](double len) {  // bends to take something
    return Moves(len, {0, 0.4, 0.6, 1}, [](double u, int) {
      Pose p = Stand();
      double t = std::sin(kPi * u);
      Torso(p, 45 * t);
      Arm(p, 1, 75, 30 * t, 20 * t);
      for (int s : {-1, 1}) Leg(p, s, 10 * t, 20 * t, -10 * t);
      p.H(0, -0.04 * t, -0.08 * t);
      return p;
    });
  };
  // Copies the builder, so it has to come after Get01 is set. Placed earlier it would copy an
  // empty function, and calling that throws.
  m["Pickup"] = m["Get01"];
  m["Caress_idle"] = [](double len) {  // strokes a head in front
    return Hold(len, Stand(), 1.0, 9, [](Pose& p, double u) {
      Arm(p, 1, 20, 60, 40 + 10 * Wave(u, 2), 10 * Wave(u, 2), -10);
      Torso(p, 5);
      Head(p, 10, 5);
    });
  };
  auto kiss = [](double len) {
    return Moves(len, {0, 0.25, 0.5, 0.75, 1}, [](double u, int) {
      Pose p = Stand();
      double t = std::sin(kPi * u);
      Torso(p, 12 * t);
      Head(p, 10 * t, 0, 12 * t);
      for (int s : {-1, 1}) Arm(p, s, 75 - 35 * t, 50 * t, 60 * t, 15 * t);
      return p;
    });
  };
  m["kiss_001"] = kiss;
  m["f02_kiss_001"] = kiss;
  m["jinja_omairi_otoko"] = [](double len) {  // bows, claps twice, prays
    return Moves(len, {0, 0.12, 0.25, 0.4, 0.5, 0.56, 0.62, 0.68, 0.75, 0.9, 1}, [](double u, int i) {
      Pose p = Stand();
      // The steps go by key index: bowed at 1 and 2, upright at 3, hands raised from 4 to 8 and
      // apart at 5 and 7, which makes the two claps. Adding or removing a share shifts them all.
      if (i == 1 || i == 2) Torso(p, 40);
      if (i >= 4 && i <= 8) {
        const bool apart = i == 5 || i == 7;
        for (int s : {-1, 1}) Arm(p, s, 75, 55, 95, apart ? 0 : 25, 0);
      }
      if (i == 9) {
        for (int s : {-1, 1}) Arm(p, s, 75, 55, 95, 25, 0);
        Head(p, 15);
        Torso(p, 10);
      }
      (void)u;
      return p;
    });
  };
  m["walk_poison"] = [](double len) {  // a staggering, hunched walk
    return Moves(len, Even(8), [](double u, int) {
      Pose p = Stand();
      for (int s : {-1, 1}) {
        double w = Wave(u, 1, s < 0 ? 0 : 0.5);
        Leg(p, s, 15 * w, 10 + 15 * std::max(0.0, w), -5 * w, 4);
        Arm(p, s, 82, -8 * w, 25);
      }
      Torso(p, 25, 0, 8 * Wave(u));
      Head(p, 20, 0, -10 * Wave(u));
      p.H(0, -0.04 - 0.02 * std::abs(Wave(u, 2)), 0);
      return p;
    });
  };

  // Statues and the special poses.
  m["sekkouzo"] = [](double len) {  // the plaster statue: a thinker's pose
    Pose p = Seated(0.5, 85, 25);
    Arm(p, 1, 65, 55, 150, 0, -30);
    Arm(p, -1, 80, 40, 70);
    Head(p, 15);
    // With zero breath the three keys are the same, so the figure stays perfectly still.
    return Hold(len, p, 0.0, 3);
  };
  m["bronz_pose_01"] = [](double len) {
    Pose p = Stand();
    Arm(p, 1, -70, 20, 10);
    Arm(p, -1, 40, -20, 80);
    Leg(p, -1, 20, 30, 0, 5);
    Head(p, -15, 20);
    return Hold(len, p, 0.0, 3);
  };
  m["bronz_pose_02"] = [](double len) {
    Pose p = Stand();
    for (int s : {-1, 1}) Arm(p, s, 55, -15, 100, 10);
    Leg(p, 1, 30, 20, -5, 12);
    Torso(p, -8);
    Head(p, -10, -15);
    return Hold(len, p, 0.0, 3);
  };
  m["Itagaki"] = [](double len) {  // the speech-maker's pose: a fist raised, a hand at the heart
    return Hold(len, Stand(), 0.8, 9, [](Pose& p, double u) {
      Arm(p, 1, -50 + 10 * Wave(u, 2), 25, 70, 0, 0);
      Arm(p, -1, 70, 40, 120);
      Head(p, -10, 5 * Wave(u));
    });
  };
  auto torture = [](std::function<Pose()> base, double shake, int cycles) {
    return [=](double len) {
      Pose b = base();
      // Four key intervals per cycle, so a wave without offset is sampled at its zeros and at both
      // peaks.
      return Hold(len, b, 1.0, 4 * cycles + 1, [=](Pose& p, double u) {
        if (shake <= 0) return;
        Head(p, shake * Wave(u, cycles), shake * Wave(u, cycles, 0.3));
        Torso(p, shake * 0.5 * Wave(u, cycles, 0.6));
      });
    };
  };
  auto armsBehind = [](Pose p) {
    for (int s : {-1, 1}) Arm(p, s, 78, -30, 40, 0, 0);
    return p;
  };
  m["gomon_sankaku_man"] = torture([armsBehind] { Pose p = armsBehind(Kneel()); Leg(p, 1, 90, 100, 10); return p; }, 3, 2);
  m["gomon_denki_sibire_man"] = torture([] {
    Pose p = Stand();
    for (int s : {-1, 1}) Arm(p, s, 30, 10, 60);
    Torso(p, -10);
    return p;
  }, 6, 6);
  m["gomon_harituke_man"] = torture([] {
    Pose p = Stand();
    for (int s : {-1, 1}) Arm(p, s, -30, 0, 5);  // arms bound up and out
    for (int s : {-1, 1}) Leg(p, s, 0, 5, 30, -2);
    Head(p, 20, 0, 10);
    return p;
  }, 2, 1);
  m["gomon_kousoku_man"] = torture([armsBehind] { return armsBehind(Seated(0.45, 88, 0)); }, 4, 2);
  m["Goumon_Kousoku"] = torture([armsBehind] {
    Pose p = armsBehind(Stand());
    Head(p, 15);
    return p;
  }, 4, 2);

  // Dances.
  m["Dancing"] = [](double len) {
    return Moves(len, Even(16), [](double u, int) {
      Pose p = Stand();
      // The absolute value turns each wave into two dips, so the hips drop eight times over the
      // clip and the knees bend with them.
      double b = std::abs(Wave(u, 4));
      p.H(0.04 * Wave(u, 2), -0.05 * b, 0);
      for (int s : {-1, 1}) {
        Arm(p, s, 30 + 40 * Wave(u, 2, s * 0.25), 30, 60 + 30 * Wave(u, 4), 0, 0);
        Leg(p, s, 10 * std::max(0.0, Wave(u, 2, s < 0 ? 0 : 0.5)), 15 * b, 0, 5);
      }
      Torso(p, 0, 15 * Wave(u, 2), 8 * Wave(u, 2));
      Head(p, 5 * Wave(u, 4), 10 * Wave(u, 2));
      return p;
    });
  };
  m["DanceRotate"] = [](double len) {  // a spin on the spot with arms out
    return Moves(len, Even(12), [](double u, int) {
      Pose p = Stand();
      // The turn needs the keys in between, because 0 and 360 degrees are the same rotation and
      // two end keys alone would show no spin. Twelve steps put one at each 30 degrees.
      p.R("Hips", E(0, 360 * u, 0));
      for (int s : {-1, 1}) Arm(p, s, 10 + 10 * Wave(u, 2), 0, 20);
      Leg(p, 1, 20, 60, 20, 0);
      Head(p, -5);
      return p;
    });
  };
  m["003_NOT01_Final_Short"] = [](double len) {  // the stage dance: sixteen bars of moves
    return Moves(len, Even(240), [](double u, int i) {
      Pose p = Stand();
      // Fifteen steps make a bar and the four kinds of bar repeat. Step 17 is in bar 17 / 15 = 1,
      // the side steps; the closing step 240 gives 16 % 4 = 0 and so matches the opening.
      const int bar = (i / 15) % 4;
      // Sixty waves over 240 steps leave four steps to a beat: 0, 1, 0, -1. `half` runs at half
      // that rate. Changing the number of steps without these counts would move the keys off the
      // peaks.
      const double beat = Wave(u, 60);
      const double half = Wave(u, 30);
      p.H(0, -0.04 * std::abs(beat), 0);
      switch (bar) {
        case 0:  // arms pump up
          for (int s : {-1, 1}) Arm(p, s, -20 + 40 * beat * s, 20, 40);
          break;
        case 1:  // side steps
          // Repeats the beat's dip because H replaces the whole offset, including the one set
          // before the switch.
          p.H(0.12 * half, -0.04 * std::abs(beat), 0);
          for (int s : {-1, 1}) Arm(p, s, 40, 40, 90 + 20 * beat);
          Torso(p, 0, 0, 10 * half);
          break;
        case 2:  // a wave through the body
          Torso(p, 10 * beat, 20 * half);
          for (int s : {-1, 1}) Arm(p, s, 0 + 20 * Wave(u, 60, s * 0.25), 0, 30);
          break;
        default:  // a kick each beat
          // The sign of the beat picks the leg and its size the height: right on the upper half of
          // the wave, left on the lower.
          Leg(p, beat > 0 ? 1 : -1, 40 * std::abs(beat), 30 * std::abs(beat), 0);
          for (int s : {-1, 1}) Arm(p, s, 60, -20, 100, 10);
          break;
      }
      Head(p, 5 * beat, 10 * half);
      return p;
    });
  };

  // Fights, hits and reactions, death.
  m["HeadButt"] = [](double len) {
    // The wind-up lasts until 0.3 and the strike only until 0.42. The torso swings from -20 to 35
    // degrees in 12 percent of the clip, which is what makes it look sudden.
    return Through(len, {{0, Stand()}, {0.3, [] { Pose p = Stand(); Torso(p, -20); Head(p, -20); return p; }()},
                         {0.42, [] { Pose p = Stand(); Torso(p, 35); Head(p, 25); p.H(0, 0, 0.1); return p; }()},
                         {0.7, [] { Pose p = Stand(); Torso(p, 15); return p; }()}, {1, Stand()}});
  };
  m["TukueBanban"] = [](double len) {  // slams the desk with both hands
    return Moves(len, {0, 0.15, 0.27, 0.45, 0.6, 0.75, 1}, [](double u, int i) {
      Pose p = Stand();
      // Keys 1 and 4 raise the hands and 2 and 5 strike, giving two blows. The other keys share
      // one resting pose, so the clip ends as it began.
      const bool up = i == 1 || i == 4;
      const bool down = i == 2 || i == 5;
      for (int s : {-1, 1}) Arm(p, s, up ? 20 : 60, up ? 60 : 45, up ? 60 : 10, 0, down ? 20 : 0);
      Torso(p, down ? 25 : 10);
      Head(p, down ? 15 : 0);
      (void)u;
      return p;
    });
  };
  m["Agony"] = [](double len) {  // doubled over, holding the belly, shaking
    Pose b = Crouched();
    for (int s : {-1, 1}) Arm(b, s, 70, 50, 110);
    return Hold(len, b, 2.0, 25, [](Pose& p, double u) { Torso(p, 35 + 4 * Wave(u, 12), 3 * Wave(u, 12, 0.3)); });
  };
  m["Ducking"] = [](double len) {
    Pose down = Crouched();
    for (int s : {-1, 1}) Arm(down, s, -40, 30, 140);
    Head(down, 30);
    return Through(len, {{0, Stand()}, {0.3, down}, {1, down}});
  };
  m["Crouch"] = [](double len) { return Hold(len, Crouched(), 1.2, 5); };
  m["Fire Damage"] = [](double len) {  // beats at the flames, jumping
    return Moves(len, Even(12), [](double u, int) {
      Pose p = Stand();
      for (int s : {-1, 1}) Arm(p, s, 10 + 50 * Wave(u, 4, s * 0.25), 40, 90 + 30 * Wave(u, 4));
      Torso(p, 15, 20 * Wave(u, 2));
      Head(p, -10 * Wave(u, 3));
      p.H(0, 0.04 * std::abs(Wave(u, 3)), 0);
      return p;
    });
  };
  auto jolt = [](double bend) {
    return [=](double len) {
      return Moves(len, {0, 0.2, 0.5, 1}, [=](double u, int i) {
        Pose p;  // added on top of whatever plays: the torso and head only
        double t = i == 1 ? 1.0 : i == 2 ? 0.4 : 0.0;
        // At key 1 a bend of -25 gives the spine -10 degrees, at key 2 it gives -4, and both ends
        // are zero, so the jolt fades in and out. Starting from Stand instead would also write
        // arms, legs and hips and fight with the motion underneath.
        p.R("Spine", bend * 0.4 * t, 0, 0).R("Chest", bend * 0.3 * t, 0, 0).R("UpperChest", bend * 0.3 * t, 0, 0);
        p.R("Neck", bend * 0.3 * t, 0, 0).R("Head", bend * 0.4 * t, 0, 0);
        (void)u;
        return p;
      });
    };
  };
  m["Front Damage"] = jolt(-25);  // struck in front: thrown back
  m["Back Damage"] = jolt(25);
  m["Die"] = [](double len) {
    Pose buckle = Stand();
    for (int s : {-1, 1}) Leg(buckle, s, 40, 80, -20, 5);
    buckle.H(0, -0.35, -0.05);
    Torso(buckle, -20);
    Head(buckle, -25);
    for (int s : {-1, 1}) Arm(buckle, s, 30, 20, 30);
    // Sixty percent of the way from the buckled pose to the ground, so the body passes through a
    // believable middle. The final pose is then given at 0.65 and again at 1, which keeps the body
    // still after the fall.
    Pose fall = Lerp(buckle, OnGroundBack(), 0.6);
    return Through(len, {{0, Stand()}, {0.2, buckle}, {0.45, fall}, {0.65, OnGroundBack()}, {1, OnGroundBack()}});
  };
  m["getup_A2"] = [](double len) {
    Pose sitUp = Seated(0.02, 80, 10);
    for (int s : {-1, 1}) Leg(sitUp, s, 60, 100, -30, 10);
    for (int s : {-1, 1}) Arm(sitUp, s, 80, -30, 5);
    Pose kneel = Kneel();
    return Through(len, {{0, OnGroundBack()}, {0.3, sitUp}, {0.6, kneel}, {0.85, Lerp(kneel, Stand(), 0.6)}, {1, Stand()}});
  };
  m["HakutyouAttack_loop"] = [](double len) {  // the swan costume's charge: wings flapping, leaning in
    return Moves(len, Even(8), [](double u, int) {
      Pose p = Stand();
      for (int s : {-1, 1}) Arm(p, s, 10 + 40 * Wave(u, 2), -30, 10);
      Torso(p, 30);
      Head(p, -20);
      for (int s : {-1, 1}) Leg(p, s, 25 * Wave(u, 2, s < 0 ? 0 : 0.5), 20, 0, 3);
      return p;
    });
  };

  // Carrying, jumping, falling, climbing, swimming.
  m["CarryShoulder"] = [](double len) {  // lifts a body onto the shoulder
    Pose low = Crouched();
    for (int s : {-1, 1}) Arm(low, s, 70, 60, 30);
    Pose up = Stand();
    Arm(up, -1, 10, 20, 130);
    Arm(up, 1, 60, 40, 100);
    // Ends in the carrying pose and not in Stand, so the body stays loaded when the clip is over.
    return Through(len, {{0, Stand()}, {0.35, low}, {0.7, Lerp(low, up, 0.7)}, {1, up}});
  };
  m["CarryShoulderDown"] = [](double len) {  // carried: folded over a shoulder, limp
    Pose p = Stand();
    // Replaces the hips' rotation, which folds the whole body forward by 100 degrees, since the
    // other bones hang from the hips.
    p.R("Hips", E(100, 0, 0));
    p.H(0, 0.55, 0.05);
    Torso(p, 20);
    Head(p, 20);
    for (int s : {-1, 1}) Arm(p, s, 85, 0, 15);
    for (int s : {-1, 1}) Leg(p, s, 80, 60, 20, 5);
    return Hold(len, p, 1.0, 9, [](Pose& q, double u) {
      for (int s : {-1, 1}) Arm(q, s, 85, 8 * Wave(u, 2, s * 0.25), 15);
    });
  };
  m["Jump"] = [](double len) {
    Pose crouch = Stand();
    for (int s : {-1, 1}) Leg(crouch, s, 40, 75, -35, 4);
    crouch.H(0, -0.18, -0.04);
    Torso(crouch, 15);
    for (int s : {-1, 1}) Arm(crouch, s, 75, -30, 20);
    Pose push = Stand();
    for (int s : {-1, 1}) Arm(push, s, 20, 50, 30);
    for (int s : {-1, 1}) Leg(push, s, -5, 5, 30);
    Pose tuck = Stand();
    for (int s : {-1, 1}) Leg(tuck, s, 50, 80, -10, 5);
    for (int s : {-1, 1}) Arm(tuck, s, 30, 30, 40);
    // The tuck is reached at 0.75 and held to the end; landing is not part of this clip.
    return Through(len, {{0, Stand()}, {0.2, crouch}, {0.4, push}, {0.75, tuck}, {1, tuck}});
  };
  m["Fall"] = [](double len) {
    return Moves(len, Even(8), [](double u, int) {
      Pose p = Stand();
      for (int s : {-1, 1}) Arm(p, s, -10 + 20 * Wave(u, 2, s * 0.25), 20, 30);
      for (int s : {-1, 1}) Leg(p, s, 20 + 15 * Wave(u, 2, s < 0 ? 0 : 0.5), 30 + 15 * Wave(u, 2), 10, 6);
      Head(p, -10);
      return p;
    });
  };
  m["Fly Start"] = [](double len) {
    Pose air = Stand();
    for (int s : {-1, 1}) Arm(air, s, 20, -20, 10);
    for (int s : {-1, 1}) Leg(air, s, -10, 20, 30);
    Torso(air, 20);
    return Through(len, {{0, Stand()}, {0.35, Lerp(Stand(), air, 0.5)}, {1, air}});
  };
  m["Short Climb"] = [](double len) {
    Pose reach = Stand();
    for (int s : {-1, 1}) Arm(reach, s, -50, 60, 20);
    Leg(reach, -1, 70, 90, -10);
    Pose pull = Stand();
    for (int s : {-1, 1}) Arm(pull, s, 60, 50, 90);
    Torso(pull, 35);
    Leg(pull, 1, 50, 70, -10);
    return Through(len, {{0, Stand()}, {0.3, reach}, {0.7, pull}, {1, Stand()}});
  };
  auto swim = [](double headDown) {
    return [=](double len) {
      return Moves(len, Even(12), [=](double u, int) {
        Pose p = Stand();
        p.R("Hips", E(80 + headDown, 0, 0));  // face down along the way
        for (int s : {-1, 1}) {
          const double w = Wave(u, 1, s < 0 ? 0 : 0.5);
          // Over a stroke `down` goes between -40 and 40 and `forward` between 0 and 120. The
          // half-cycle offset above makes one arm reach while the other pulls.
          Arm(p, s, -40 + 80 * (0.5 + 0.5 * w), 60 + 60 * w, 20, 0, 0);  // crawl strokes
          Leg(p, s, 12 * Wave(u, 3, s < 0 ? 0 : 0.5), 15, 35, 3);
        }
        // Cutting off the negative half makes the head turn to one side only, once per stroke
        // cycle, as for a breath.
        Head(p, -30 + headDown, 25 * std::max(0.0, Wave(u)));
        return p;
      });
    };
  };
  m["Swim"] = swim(0);
  m["Dive"] = swim(25);

  // The rest of the town's jobs and games.
  m["TakoyakiMake"] = [](double len) {  // turns the balls on the griddle
    return Hold(len, Stand(), 0.8, 13, [](Pose& p, double u) {
      Arm(p, 1, 70, 40 + 5 * Wave(u, 3), 80 + 10 * Wave(u, 3, 0.25), 10 * Wave(u, 3), -20);
      Arm(p, -1, 72, 35, 85, 0, -10);
      Torso(p, 15);
      Head(p, 20);
    });
  };
  m["BaskeDribble1"] = [](double len) {
    return Moves(len, Even(4), [](double u, int) {
      Pose p = Stand();
      for (int s : {-1, 1}) Leg(p, s, 25, 45, -20, 8);
      p.H(0, -0.08, -0.02);
      Torso(p, 20);
      // Even(4) samples the wave at 0, 1, 0, -1 and 0, so the elbow reads 50, 80, 50, 20, 50. The
      // wrist moves in step with it.
      Arm(p, 1, 65, 30, 50 + 30 * Wave(u), 0, -30 * Wave(u));
      Arm(p, -1, 70, 10, 40);
      return p;
    });
  };
  return m;
}

// Prop rigs: bones by name, keys made by `at`.
struct PropClip {
  std::string rig;
  // Should return the same bones for each share, since a bone left out at one share simply gets no
  // key there.
  std::function<std::map<std::string, Quaternion>(double)> rot;
  // May be empty, and then no position track is written. MakeMotionData stores the track under
  // "Body", so a rig that uses this needs a bone of that name.
  std::function<Vector3(double)> bodyPos;  // offset of the first bone
  // The number of steps, not of keys: both ends are written, so 8 gives nine keys.
  int keys = 8;
};

std::map<std::string, PropClip> Props() {
  std::map<std::string, PropClip> m;
  auto door = [](double from, double to) {
    // A straight line between the two angles: opening from 0 to 90 gives 45 at half time. Equal
    // angles give a door that stands still, as the closed and opened clips need.
    return PropClip{"Door", [=](double u) { return std::map<std::string, Quaternion>{{"Hinge", E(0, from + (to - from) * u, 0)}}; },
                    {}, 4};
  };
  m["door_closed"] = door(0, 0);
  m["door_open"] = door(0, 90);
  m["door_opened"] = door(90, 90);
  m["door_close"] = door(90, 0);
  auto ankou = [](double jaw, double hop, double sway, double cycles) {
    return PropClip{"Ankou",
                    [=](double u) {
                      return std::map<std::string, Quaternion>{
                          {"Body", E(4 * Wave(u, cycles), sway * Wave(u, cycles, 0.25), 0)},
                          {"Jaw", E(-jaw * (0.5 + 0.5 * Wave(u, cycles)), 0, 0)},
                          {"Lure", E(15 * Wave(u, cycles, 0.3), 0, 10 * Wave(u, cycles))}};
                    },
                    [=](double u) { return Vector3{0, static_cast<float>(hop * std::abs(Wave(u, cycles * 0.5))), 0}; }, 9};
  };
  m["ankou_idle"] = ankou(8, 0.02, 3, 1);
  m["ankou_walk"] = ankou(5, 0.08, 12, 2);
  m["ankou_jumpready"] = ankou(20, -0.1, 0, 0.5);
  m["ankou_jump"] = ankou(30, 1.2, 0, 0.5);
  m["ankou_eathead"] = ankou(60, 0.05, 5, 2);
  m["ankou_eat"] = ankou(45, 0.02, 8, 3);
  return m;
}

// The lean of a full turn to the right (the controller's yaw of 1): the head
// leads, the chest follows; on the move the body also leans into the curve.
json TurnJson(bool moving) {
  Pose p;
  // The shares add up along the spine. Standing, hips, spine, chest, neck and head make 6 + 4 + 8
  // + 10 + 18 = 46 degrees of turn; moving, it is 22, with a 10 degree lean of hips and spine in
  // place of their turn.
  p.R("Head", 0, moving ? 12 : 18, 0).R("Neck", 0, moving ? 6 : 10, 0).R("Chest", 0, moving ? 4 : 8, 0);
  if (moving) {
    p.R("Spine", 0, 0, -6).R("Hips", 0, 0, -4);
  } else {
    p.R("Hips", 0, 6, 0).R("Spine", 0, 4, 0);
  }
  // A single key at time 0, a pose to be scaled by the parameter and not played over time. No hips
  // offset is set, so no position track comes out.
  return {{"parameter", "Yaw"}, {"bones", BonesJson({{0.0, p}})}};
}

}  // namespace

// Each name is tried as the gait blend, then as a humanoid clip, then as a prop, and the first
// match wins. A name found nowhere is left out without an error. If a name appears twice in the
// table, the later row replaces the earlier one.
std::string MakeMotionData(const std::string& clipTable) {
  auto table = engine::AnimationClip::ParseTable(clipTable, "animation/clips.tsv");
  const auto humans = Humanoids();
  const auto props = Props();
  // An ordered map, so the output is sorted by name and doesn't change when rows of the table are
  // moved around.
  std::map<std::string, json> clips;
  for (const auto& clip : table) {
    const std::string& name = clip->name;
    if (name == "Movement") {
      // Walks to runs; the controller's full input is 4 m/s.
      const Gait gaits[] = {
          {1.0, 1.15, 0.60, 0.08, 2, 16, 12, 0.86},
          {2.0, 1.60, 0.50, 0.12, 4, 28, 20, 0.82},
          {3.0, 2.10, 0.38, 0.18, 8, 40, 70, 0.80},
          {4.0, 2.50, 0.32, 0.24, 12, 50, 85, 0.79},
      };
      json motions = json::array();
      // Each gait is sampled in 32 steps, so all four have 33 keys at the same shares of the cycle
      // and can be blended key by key.
      for (const Gait& g : gaits)
        motions.push_back({{"speed", g.speed}, {"stride", g.stride}, {"bones", GaitJson(g, 32)}});
      clips[name] = {{"blend", {{"x", "HorizontalMovement"}, {"z", "ForwardMovement"}, {"unitSpeed", 4.0},
                                {"motions", motions}}},
                     {"turn", TurnJson(true)}};
      continue;
    }
    if (auto h = humans.find(name); h != humans.end()) {
      ClipDef d = h->second(clip->length);
      // Closes a loop whose last key comes before the end by repeating the first pose at full
      // length. Builders that end on share 1 already reach it and get nothing extra; the small
      // tolerance stops rounding from adding a second key at nearly the same time.
      if (clip->isLooping && !d.keys.empty() && d.keys.back().t < clip->length - 1e-6)
        d.keys.push_back({clip->length, d.keys.front().pose});
      clips[name] = {{"bones", BonesJson(d.keys)}};
      if (name == "Idle") clips[name]["turn"] = TurnJson(false);
      continue;
    }
    if (auto pr = props.find(name); pr != props.end()) {
      const PropClip& pc = pr->second;
      json bones = json::object();
      std::map<std::string, json> rot;
      json pos = json::array();
      for (int i = 0; i <= pc.keys; ++i) {
        const double u = static_cast<double>(i) / pc.keys;
        const double t = Round(u * clip->length, 0.0001);
        for (const auto& [bone, q] : pc.rot(u)) {
          json key = json::array({t});
          for (double a : EulerOf(q)) key.push_back(a);
          // The entry starts out as a JSON null, and push_back turns it into an array on the first
          // key.
          rot[bone].push_back(key);
        }
        if (pc.bodyPos) {
          json key = json::array({t});
          for (double a : Vec(pc.bodyPos(u), 0.0001)) key.push_back(a);
          pos.push_back(key);
        }
      }
      for (auto& [bone, keys] : rot) bones[bone]["rot"] = keys;
      if (pc.bodyPos) bones["Body"]["pos"] = pos;
      clips[name] = {{"rig", pc.rig}, {"bones", bones}};
    }
  }
  // Lists the bones of each prop rig. The names must agree with those used in Props, or the tracks
  // would refer to bones the rig doesn't have.
  json rigs = {{"Door", {"Hinge"}}, {"Ankou", {"Body", "Jaw", "Lure"}}};
  std::ostringstream out;
  out << "{\n \"rigs\": " << rigs.dump() << ",\n \"clips\": {\n";
  size_t i = 0;
  for (const auto& [name, value] : clips) {
    // Writes each clip on a line of its own, so a change to one clip shows up as one changed line.
    // Going through json(name) quotes and escapes the name. The counter goes up inside the test,
    // which leaves the comma off after the last clip, as JSON allows no trailing one.
    out << "  " << json(name).dump() << ": " << value.dump() << (++i < clips.size() ? ",\n" : "\n");
  }
  out << " }\n}\n";
  return out.str();
}

}  // namespace tools
