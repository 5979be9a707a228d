/*
 * Reads keyframe curves from JSON into ClipCurves, and samples, blends and leans poses made from
 * them. Load gathers the clip lengths, Parse checks each entry against its rig and length, and the
 * results are attached to the registered clips. SampleCurves fills a PoseSample, BlendPose mixes
 * one into another and AddTurn lays a lean on top. Bones are addressed by slot, their index in the
 * rig's name list, and the masks hold one bit per slot that has a value.
 */
#include "engine/animation/AnimationCurves.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A fault in an entry: the message says where.
struct CurveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Always throws, so callers carry on without a return after it. Who catches it sets the damage:
// inside readClip one clip is lost, around the rigs the whole file is.
void Fail(const std::string& where, const std::string& why) { throw CurveError(where + ": " + why); }

// Rejects unknown keys so that a misspelt field is reported instead of ignored. It does not ask
// for missing ones; callers test those themselves.
void CheckFields(const json& obj, std::initializer_list<const char*> known, const std::string& where) {
  if (!obj.is_object()) Fail(where, "not an object");
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok |= it.key() == k;
    if (!ok) Fail(where, "unknown field \"" + it.key() + "\"");
  }
}

float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "not a number");
  const double d = v.get<double>();
  const float f = static_cast<float>(d);
  // Both forms are tested because a number such as 1e300 is finite as a double but not as a float.
  if (!std::isfinite(d) || !std::isfinite(f)) Fail(where, "a number that is not finite");
  return f;
}

std::vector<std::string> HumanoidNames() {
  std::vector<std::string> names;
  for (HumanBodyBones b : HumanoidPoseBones()) names.emplace_back(HumanBodyBoneName(b));
  return names;
}

// [[t, x, y, z], ...] with t ascending inside [0, span].
template <class V, class Make>
void ParseKeys(const json& list, float span, const std::string& where, std::vector<float>& times,
               std::vector<V>& values, Make make) {
  if (!list.is_array() || list.empty()) Fail(where, "keys must be a non-empty list");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + " key " + std::to_string(i);
    const json& k = list[i];
    if (!k.is_array() || k.size() != 4) Fail(at, "a key is [time, x, y, z]");
    float t = Number(k[0], at);
    Vector3 v{Number(k[1], at), Number(k[2], at), Number(k[3], at)};
    // Allows 0.0001 of rounding at either end, and the clamp below pulls such a time back in: in a
    // 1 s clip a key at 1.00005 is stored as 1.
    if (t < -1e-4f || t > span + 1e-4f) Fail(at, "time " + std::to_string(t) + " lies outside the clip");
    if (!times.empty() && t <= times.back()) Fail(at, "times must rise");
    times.push_back(std::clamp(t, 0.0f, span));
    // Rotations are turned from Euler angles into quaternions once, here, so sampling mixes
    // quaternions only.
    values.push_back(make(v));
  }
}

CurveSet ParseBones(const json& bones, const std::vector<std::string>& names, float span, const std::string& where) {
  if (!bones.is_object()) Fail(where, "\"bones\" is not an object");
  CurveSet set;
  for (auto it = bones.begin(); it != bones.end(); ++it) {
    const std::string at = where + " bone \"" + it.key() + "\"";
    auto found = std::find(names.begin(), names.end(), it.key());
    if (found == names.end()) Fail(at, "unknown bone");
    CheckFields(it.value(), {"rot", "pos"}, at);
    BoneTrack track;
    // The position in the rig's name list becomes the slot, so the order of those names decides
    // where the bone's values land in a PoseSample.
    track.slot = static_cast<int>(found - names.begin());
    // Both lists are optional, and each has its own key times. A bone with neither leaves its slot
    // untouched when sampled.
    if (auto r = it.value().find("rot"); r != it.value().end())
      ParseKeys(*r, span, at + " rot", track.rotTimes, track.rot, [](const Vector3& e) { return Quaternion::Euler(e); });
    if (auto p = it.value().find("pos"); p != it.value().end())
      ParseKeys(*p, span, at + " pos", track.posTimes, track.pos, [](const Vector3& v) { return v; });
    set.tracks.push_back(std::move(track));
  }
  return set;
}

std::string ResolveSource(const std::string& path) {
  return path + std::filesystem::path(Resources::ResolveDataFile(path)).extension().string();
}

// Index of the key at or before `t` (times ascending, at least one).
size_t KeyBefore(const std::vector<float>& times, float t) {
  // upper_bound gives the first key after t, and one step back is the key at or before it: with
  // times 0, 0.5, 1 and t = 0.5 it points at index 2, so the result is 1. A time before the first
  // key gives 0.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
  // q and -q are the same rotation. Flipping b when the dot product is negative makes the mix take
  // the shorter way round.
  const float s = Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
               a.w + (b.w * s - a.w) * t};
  // A straight mix of two unit quaternions comes out shorter than 1, so it has to be scaled back
  // to be a rotation.
  return q.normalized();
}

}  // namespace

const std::array<HumanBodyBones, kPoseSlots>& HumanoidPoseBones() {
  using B = HumanBodyBones;
  // This order fixes the humanoid slot numbers: Hips is 0, Head 5, RightToes 21. Anything that
  // reads a PoseSample by slot relies on it.
  static const std::array<HumanBodyBones, kPoseSlots> bones{
      B::Hips,          B::Spine,         B::Chest,         B::UpperChest,   B::Neck,          B::Head,
      B::LeftShoulder,  B::LeftUpperArm,  B::LeftLowerArm,  B::LeftHand,     B::RightShoulder, B::RightUpperArm,
      B::RightLowerArm, B::RightHand,     B::LeftUpperLeg,  B::LeftLowerLeg, B::LeftFoot,      B::LeftToes,
      B::RightUpperLeg, B::RightLowerLeg, B::RightFoot,     B::RightToes};
  return bones;
}

// Writes only the slots that have keys and leaves the other values and mask bits in out as they
// were, so the caller supplies a fresh sample or layers on purpose. The time is not wrapped: past
// the last key that key is held.
void SampleCurves(const CurveSet& set, float time, PoseSample& out) {
  for (const BoneTrack& tr : set.tracks) {
    const uint32_t bit = 1u << tr.slot;
    if (!tr.rot.empty()) {
      size_t i = KeyBefore(tr.rotTimes, time);
      if (i + 1 < tr.rot.size()) {
        float span = tr.rotTimes[i + 1] - tr.rotTimes[i];
        // With keys at 0, 0.5 and 1, time 0.6 lies between the last two and u is 0.1 / 0.5 = 0.2.
        // The clamp holds the first key for earlier times, and the span test avoids dividing by
        // zero when two stored times are equal.
        float u = span > 0 ? std::clamp((time - tr.rotTimes[i]) / span, 0.0f, 1.0f) : 0.0f;
        out.rot[static_cast<size_t>(tr.slot)] = Nlerp(tr.rot[i], tr.rot[i + 1], u);
      } else {
        out.rot[static_cast<size_t>(tr.slot)] = tr.rot[i];
      }
      out.rotMask |= bit;
    }
    if (!tr.pos.empty()) {
      size_t i = KeyBefore(tr.posTimes, time);
      if (i + 1 < tr.pos.size()) {
        float span = tr.posTimes[i + 1] - tr.posTimes[i];
        float u = span > 0 ? std::clamp((time - tr.posTimes[i]) / span, 0.0f, 1.0f) : 0.0f;
        out.pos[static_cast<size_t>(tr.slot)] = tr.pos[i] + (tr.pos[i + 1] - tr.pos[i]) * u;
      } else {
        out.pos[static_cast<size_t>(tr.slot)] = tr.pos[i];
      }
      out.posMask |= bit;
    }
  }
}

// Mixes b into a, for the bones in slots only. A bone that just one side has is mixed with the
// rest value, identity or zero: if only b turns it, w = 0.25 gives about a quarter of that turn.
// Bones that neither side has stay unset.
void BlendPose(PoseSample& a, const PoseSample& b, float w, uint32_t slots) {
  if (w <= 0) return;
  for (int s = 0; s < kPoseSlots; ++s) {
    const uint32_t bit = 1u << s;
    if (!(slots & bit)) continue;
    const size_t i = static_cast<size_t>(s);
    if ((a.rotMask | b.rotMask) & bit) {
      Quaternion from = (a.rotMask & bit) ? a.rot[i] : Quaternion::identity();
      Quaternion to = (b.rotMask & bit) ? b.rot[i] : Quaternion::identity();
      // Full weight copies the target without any mixing. A bone that only a had goes back to
      // identity here.
      a.rot[i] = w >= 1 ? to : Nlerp(from, to, w);
      a.rotMask |= bit;
    }
    if ((a.posMask | b.posMask) & bit) {
      Vector3 from = (a.posMask & bit) ? a.pos[i] : Vector3{};
      Vector3 to = (b.posMask & bit) ? b.pos[i] : Vector3{};
      // Only the upper end needs a cap, since weights of zero or less returned at the top.
      a.pos[i] = from + (to - from) * std::min(w, 1.0f);
      a.posMask |= bit;
    }
  }
}

// Adds a lean to the pose, scaled by the size of amount and mirrored by its sign. Only rotations
// are added; bones the turn does not rotate keep their pose.
void AddTurn(PoseSample& pose, const CurveSet& turn, float amount) {
  if (turn.tracks.empty() || std::abs(amount) < 1e-4f) return;
  PoseSample lean;
  // Turn keys are parsed with a span of 0, so time 0 gives the complete lean.
  SampleCurves(turn, 0.0f, lean);
  const float k = std::clamp(std::abs(amount), 0.0f, 1.0f);
  for (int s = 0; s < kPoseSlots; ++s) {
    const uint32_t bit = 1u << s;
    if (!(lean.rotMask & bit)) continue;
    const size_t i = static_cast<size_t>(s);
    // Going from identity towards the lean scales its angle: amount -0.5 gives k = 0.5, half the
    // lean, which is then mirrored.
    Quaternion q = Quaternion::Slerp(Quaternion::identity(), lean.rot[i], k);
    if (amount < 0) {
      // The mirror turn: the rotation's angle about the vertical and the forward axis change side.
      q = Quaternion{q.x, -q.y, -q.z, q.w};
    }
    // The lean is the right-hand factor. Quaternion products depend on their order, so swapping
    // the two would give a different pose.
    pose.rot[i] = ((pose.rotMask & bit) ? pose.rot[i] : Quaternion::identity()) * q;
    pose.rotMask |= bit;
  }
}

// Goes through the text twice: first for the rigs and the outline, then for the clips, so a clip
// may name a rig that stands later in the file. A fault in the rigs or in the JSON itself returns
// nothing, while a fault in one clip costs only that clip.
std::vector<std::pair<std::string, std::shared_ptr<const ClipCurves>>> AnimationCurves::Parse(
    const std::string& text, const std::string& source, const std::vector<std::pair<std::string, float>>& lengths) {
  std::vector<std::pair<std::string, std::shared_ptr<const ClipCurves>>> out;
  // First everything but the clips; the clips are then read one at a time,
  // so the file never sits in memory as one tree.
  json doc;
  std::string top;
  // Depth 1 keys are the top-level fields, depth 2 keys under "clips" are clip names. Returning
  // false for such a name drops its value too, so doc keeps "clips" as an empty object that can
  // still be checked for.
  auto skipClips = [&](int depth, json::parse_event_t ev, json& parsed) {
    if (depth == 1 && ev == json::parse_event_t::key) top = parsed.get<std::string>();
    return !(depth == 2 && ev == json::parse_event_t::key && top == "clips");
  };
  try {
    doc = json::parse(text, skipClips);
  } catch (const std::exception& e) {
    Debug::LogError(source + ": not readable as JSON (" + e.what() + "); no curves loaded");
    return out;
  }
  std::map<std::string, std::vector<std::string>> rigs;
  rigs["Humanoid"] = HumanoidNames();
  try {
    CheckFields(doc, {"rigs", "clips"}, source);
    if (auto r = doc.find("rigs"); r != doc.end()) {
      if (!r->is_object()) Fail(source, "\"rigs\" is not an object");
      for (auto it = r->begin(); it != r->end(); ++it) {
        const std::string at = source + " rig \"" + it.key() + "\"";
        // The name is already taken by the built-in list above, which the file must not replace.
        if (it.key() == "Humanoid") Fail(at, "the humanoid rig is built in");
        // A slot indexes the fixed arrays of a PoseSample and a bit of a 32-bit mask, so a rig
        // cannot have more bones than there are slots.
        if (!it->is_array() || it->empty() || it->size() > kPoseSlots) Fail(at, "needs 1 to 22 bone names");
        std::vector<std::string> names;
        for (const json& n : *it) {
          if (!n.is_string() || n.get<std::string>().empty()) Fail(at, "bone names are text");
          names.push_back(n.get<std::string>());
        }
        rigs[it.key()] = std::move(names);
      }
    }
  } catch (const CurveError& e) {
    Debug::LogError(std::string(e.what()) + "; no curves loaded");
    return out;
  }
  auto clips = doc.find("clips");
  if (clips == doc.end() || !clips->is_object()) {
    Debug::LogError(source + ": no \"clips\" object; no curves loaded");
    return out;
  }
  // Catches its own CurveError, so the parse that calls it goes on with the next clip.
  auto readClip = [&](const std::string& name, const json& c) {
    const std::string at = source + " clip \"" + name + "\"";
    try {
      // The length from the clip table bounds the key times, so a clip missing there cannot be
      // checked and is refused.
      auto len = std::find_if(lengths.begin(), lengths.end(), [&](const auto& p) { return p.first == name; });
      if (len == lengths.end()) Fail(at, "no such clip in the clip table");
      CheckFields(c, {"rig", "bones", "blend", "turn"}, at);
      auto curves = std::make_shared<ClipCurves>();
      if (auto r = c.find("rig"); r != c.end()) {
        if (!r->is_string()) Fail(at, "\"rig\" is not text");
        curves->rig = r->get<std::string>();
      }
      // Without a "rig" field the default value of ClipCurves::rig is looked up.
      auto rig = rigs.find(curves->rig);
      if (rig == rigs.end()) Fail(at, "unknown rig \"" + curves->rig + "\"");
      curves->boneNames = rig->second;
      const bool hasBones = c.contains("bones"), hasBlend = c.contains("blend");
      // The two flags are equal when both fields are there and when neither is, so this one test
      // demands exactly one.
      if (hasBones == hasBlend) Fail(at, "needs either \"bones\" or \"blend\"");
      if (hasBones) curves->curves = ParseBones(c["bones"], curves->boneNames, len->second, at);
      if (hasBlend) {
        const json& b = c["blend"];
        const std::string bat = at + " blend";
        CheckFields(b, {"x", "z", "unitSpeed", "motions"}, bat);
        if (!b.contains("z") || !b["z"].is_string()) Fail(bat, "\"z\" names the forward parameter");
        curves->zParameter = b["z"].get<std::string>();
        if (b.contains("x")) {
          if (!b["x"].is_string()) Fail(bat, "\"x\" is not text");
          curves->xParameter = b["x"].get<std::string>();
        }
        curves->unitSpeed = b.contains("unitSpeed") ? Number(b["unitSpeed"], bat + " unitSpeed") : 1.0f;
        if (curves->unitSpeed <= 0) Fail(bat, "\"unitSpeed\" must be above 0");
        if (!b.contains("motions") || !b["motions"].is_array() || b["motions"].empty())
          Fail(bat, "\"motions\" must be a non-empty list");
        for (size_t m = 0; m < b["motions"].size(); ++m) {
          const json& mj = b["motions"][m];
          const std::string mat = bat + " motion " + std::to_string(m);
          CheckFields(mj, {"speed", "stride", "bones"}, mat);
          GaitMotion g;
          if (!mj.contains("speed") || !mj.contains("stride") || !mj.contains("bones"))
            Fail(mat, "needs \"speed\", \"stride\" and \"bones\"");
          g.speed = Number(mj["speed"], mat + " speed");
          g.stride = Number(mj["stride"], mat + " stride");
          if (g.speed <= 0 || g.stride <= 0) Fail(mat, "speed and stride must be above 0");
          // Speeds must rise strictly: 1, 2, 4 passes, while 1, 2, 2 fails.
          if (!curves->motions.empty() && g.speed <= curves->motions.back().speed)
            Fail(mat, "motions must be listed by rising speed");
          // Motion keys run from 0 to 1, whatever the clip's length; plain "bones" above use
          // seconds up to that length.
          g.curves = ParseBones(mj["bones"], curves->boneNames, 1.0f, mat);
          curves->motions.push_back(std::move(g));
        }
      }
      if (auto t = c.find("turn"); t != c.end()) {
        const std::string tat = at + " turn";
        CheckFields(*t, {"parameter", "bones"}, tat);
        if (!t->contains("parameter") || !(*t)["parameter"].is_string() || !t->contains("bones"))
          Fail(tat, "needs a \"parameter\" name and \"bones\"");
        curves->turnParameter = (*t)["parameter"].get<std::string>();
        // A span of 0 leaves room only for keys at time 0, the one moment AddTurn samples.
        curves->turn = ParseBones((*t)["bones"], curves->boneNames, 0.0f, tat);
      }
      // Reached only when no check failed, so a half-read clip never gets into the result.
      out.emplace_back(name, std::move(curves));
    } catch (const CurveError& e) {
      Debug::LogError(std::string(e.what()) + "; the clip plays without curves");
    }
  };
  std::string clipName;
  top.clear();
  // The key event comes before its value, so clipName is set by the time the value is complete.
  // Deeper events return true, which lets the clip's own tree build up until its end event
  // arrives.
  auto eachClip = [&](int depth, json::parse_event_t ev, json& parsed) {
    if (depth == 1 && ev == json::parse_event_t::key) top = parsed.get<std::string>();
    if (depth != 2 || top != "clips") return true;
    if (ev == json::parse_event_t::key) {
      clipName = parsed.get<std::string>();
      return true;
    }
    // Arrays and plain values are passed on as well, so that readClip reports an entry of the
    // wrong type under its clip name.
    if (ev == json::parse_event_t::object_end || ev == json::parse_event_t::array_end ||
        ev == json::parse_event_t::value) {
      readClip(clipName, parsed);
      return false;  // read: not kept
    }
    return true;
  };
  try {
    (void)json::parse(text, eachClip);
  } catch (const std::exception& e) {
    Debug::LogError(source + ": not readable as JSON (" + e.what() + "); no curves loaded");
    // Clips read before the fault are dropped too, so a broken file gives no partial result.
    out.clear();
  }
  return out;
}

// Returns how many clips received curves. A missing file is only a warning, since clips can do
// without them.
int AnimationCurves::Load(const std::string& path) {
  auto text = Resources::LoadText(path);
  if (!text) {
    Debug::LogWarning("AnimationCurves: no " + path + " file; every clip holds the rest pose");
    return 0;
  }
  std::vector<std::pair<std::string, float>> lengths;
  // When EnsureTable is what called Load, its flag is already set and Names returns the clips read
  // so far. Find logs nothing here, as each name comes from the registry.
  for (const std::string& name : AnimationClip::Names())
    if (auto c = AnimationClip::Find(name)) lengths.emplace_back(name, c->length);
  int attached = 0;
  for (auto& [name, curves] : Parse(*text, ResolveSource(path), lengths)) {
    if (AnimationClip::AttachCurves(name, curves)) ++attached;
  }
  return attached;
}

}  // namespace engine
