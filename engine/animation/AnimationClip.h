#pragma once
// Clip lengths, animation events and the keyframe curves that pose the bones
// (AnimationCurves.h): a clip is its length, its loop flag, the named methods
// it calls at marked times and, when the curves file has it, its curves.
//
// Table data/animation/clips.tsv, one clip per row, tab separated:
//   clip  length  loop  events
// `length` in seconds (> 0), `loop` true/false, `events` a ';' separated list
// of "TIME METHOD [ARG]" where TIME is seconds into the clip or "end" (the
// clip's length) and ARG an int, a float, true/false or text ("quoted" keeps
// spaces). Blank lines, '#' lines and a header row starting "clip" are skipped;
// a bad row is logged with its line and skipped; a bad event (a time that is
// not a number, not finite or past the clip's end, or a method that is not a
// method name) is logged with its line and left out, the clip kept.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurves.h"
#include "engine/core/Methods.h"

namespace engine {

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  MessageArg parameter;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;
  bool isLooping = false;
  std::vector<AnimationEvent> events;  // sorted by time
  std::shared_ptr<const ClipCurves> curves;  // null: the clip holds the rest pose

  // Registers a clip under its name (replacing one of the same name).
  static std::shared_ptr<AnimationClip> Create(const std::string& name, float length, bool loop = false);
  // A registered clip, the shipped table read on first use; null with one log line per unknown name.
  static std::shared_ptr<const AnimationClip> Find(const std::string& name);
  // True when Find would succeed, without logging.
  static bool Exists(const std::string& name);

  // Keeps events sorted; a time outside the clip is clamped into it.
  void AddEvent(float time, const std::string& functionName, const MessageArg& parameter = {});

  // Parses a clip table; `source` names the file in log lines.
  static std::vector<std::shared_ptr<AnimationClip>> ParseTable(const std::string& text, const std::string& source);
  // Reads data/<path> and registers every clip whose name is not taken yet.
  static int LoadTable(const std::string& path = "animation/clips");
  // Every registered clip's name, sorted (the shipped table read on first use).
  static std::vector<std::string> Names();
  // Gives a registered clip its curves; false for an unknown name.
  static bool AttachCurves(const std::string& name, std::shared_ptr<const ClipCurves> curves);
};

}  // namespace engine
