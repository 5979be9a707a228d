#pragma once
// The small-talk and monologue tables NPCs use among themselves, the lines of
// affection, and the per-character speech keys read from data/people/speech.json.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ChatTables {
  static constexpr int ZatudanMax = 47;
  static constexpr int HitorigotoMax = 9;

  // [topic][0] is the opener, [topic][1] the reply.
  static const std::array<std::array<const char*, 2>, ZatudanMax>& Zatudan();
  static const std::array<const char*, HitorigotoMax>& Hitorigoto();
  // The lines a character says when its liking first passes 70.
  static const std::vector<std::string>& LoveLines();
  // The greeting of a character with no greeting of its own that likes the player.
  static constexpr const char* DefaultGreeting = "おはよう。";

  // One character's speech settings; an unset field keeps the body's own value.
  struct Speech {
    std::optional<std::string> greeting;
    std::optional<std::string> hate;
    std::optional<std::string> talkOther;
    std::optional<std::vector<std::string>> info;
    std::optional<bool> comeNearTalk;
    std::optional<bool> like1Over;
  };
  struct SpeechTable {
    Speech defaults;                // every character
    std::map<int, Speech> people;  // by character number, over the defaults
  };

  // Whether localisation table `table` ("chat" or "word") has a row for `key`.
  using KeyCheck = bool (*)(const char* table, const std::string& key);
  static bool LocalizeHasRow(const char* table, const std::string& key);

  // Reads a speech table. Unknown fields, wrong types, numbers given twice and
  // keys `known` does not find are errors naming the file and the entry; the
  // table is only filled when there is none.
  static bool ParseSpeech(const std::string& text, const std::string& file, SpeechTable& out,
                          std::vector<std::string>* errors,
                          KeyCheck known = nullptr);
  // The town's table ("people/speech"), read once; empty when it cannot be read.
  static const SpeechTable& TownSpeech();
  // The settings of character `num`: the defaults with its own entry over them.
  static Speech SpeechFor(const SpeechTable& table, int num);
};

}  // namespace game
