/*
 * Holds the fixed small-talk, monologue and love lines, and loads the town's speech table from
 * JSON. TownSpeech reads the file on its first call and passes the text to ParseSpeech, which
 * checks it entry by entry through ReadSpeech and ReadKey and collects the problems in a Checker.
 * A table is handed over only when no problem was found, so callers see the whole file or an empty
 * table. SpeechFor then lays one person's own fields over the defaults.
 */
#include "people/ChatTables.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/Localize.h"
#include "engine/Engine.h"
#include "engine/core/Statics.h"
#include "engine/storage/JsonDepth.h"
#include "engine/core/Hook.h"

namespace game {

using json = nlohmann::json;

// Each row is an opener and its reply, and the row's position is the topic number. Inserting a row
// shifts every later topic, including the girl's topics listed below. The row count must match
// ZatudanMax: extra rows do not compile, and missing ones would leave null pointers.
const std::array<std::array<const char*, 2>, ChatTables::ZatudanMax>& ChatTables::Zatudan() {
  // Repeated openers carry different replies. Topics 4, 29, 30, 33 and 46 are a
  // girl's lines: a boy takes the topic before (28 for 30).
  static const std::array<std::array<const char*, 2>, ZatudanMax> table{{
      {"昨日のあのドラマ見た？", "見たけど、話がつまらなかったね。"},
      {"宿題忘れた。", "また？先生に怒られるよ。"},
      {"昨日の帰り道に変な人がいた。", "こわっ！気をつけてね。"},
      {"あいつホント嫌い。", "わかる。ちょっと偉そうだよね。"},
      {"彼、マジでムカつく！", "何かされたの？"},
      {"昨日財布落とした。", "交番に届いてるかもよ。"},
      {"電車でまた痴漢された。", "最低！警察に言いなよ。"},
      {"あの寿司屋美味しいと思う？", "高いけど美味しいよ。"},
      {"あのカフェ行った？", "まだ。"},
      {"あのカフェ行った？", "行ったよ。マカロンがおすすめ。"},
      {"ゴホゴホ", "風邪？"},
      {"あいつまた人のネタをパクッてたよ。", "ほんと懲りないよね。"},
      {"無知は罪だと思う。", "急にどうしたの？"},
      {"空を飛びたい！", "頭大丈夫？"},
      {"すぐ人のせいにするよね。", "誰のこと？"},
      {"元気ないね。", "ちょっと寝不足なんだ。"},
      {"首にあるのってキスマーク？", "ち、違うよ！虫に刺されたの！"},
      {"はぁ…。", "ため息つくと幸せが逃げるよ。"},
      {"ウヒウヒウヒ…。", "何笑ってるの？キモい。"},
      {"昨日お金拾った。", "ちゃんと交番に届けた？"},
      {"幸せになりたい！", "私も！"},
      {"何かいいことないかな。", "宝くじでも買えば？"},
      {"告られた。", "マジで！？誰に？"},
      {"ゲホッ！ゴホッ！ギョエエエ！", "大丈夫！？保健室行く？"},
      {"腰が痛い。", "おじいちゃんみたい。"},
      {"肩凝ってる。", "揉んであげようか？"},
      {"昨日お小遣いもらった。", "いいなぁ。何買うの？"},
      {"食欲が凄くて…。", "育ち盛りだね。"},
      {"こっち見ないで。", "見てないよ。"},
      {"彼ってイケメン！", "そう？普通じゃない？"},
      {"彼のことどう思った？", "優しそうな人だったね。"},
      {"イケてるよね。そうなりたいな。", "なれるよ、きっと。"},
      {"学校がつまらない。", "部活に入ってみたら？"},
      {"私って頭いい！", "はいはい、すごいすごい。"},
      {"昨日何食べた？", "忘れた。"},
      {"昨日何食べた？", "食べてない。"},
      {"昨日何食べた？", "カレーライス。"},
      {"ビーフ・ウェリントン食べたい。", "何それ？おいしいの？"},
      {"ミレリーゲ・アラ・パンナ・コン・イ・ブロッコリ食べたい。", "呪文？"},
      {"恋人がクチャラーなんだ…。", "それは嫌だね。言ったほうがいいよ。"},
      {"恋人がクチャラーなんだ…。", "恋人いたの！？"},
      {"昨日2時間しか寝てない。", "授業中に寝ないようにね。"},
      {"私天才かも。", "気のせいだよ。"},
      {"学校終わったらケーキ食べたくない？", "行く行く！"},
      {"愛されたい。", "うぬぼれんな。"},
      {"愛されたい。", "愛される人になることが先だよね。"},
      {"彼氏に浮気された･･･。", "ひどい！別れちゃいなよ。"},
  }};
  return table;
}

const std::array<const char*, ChatTables::HitorigotoMax>& ChatTables::Hitorigoto() {
  static const std::array<const char*, HitorigotoMax> table{
      "早く帰りたい。",
      "授業だるい。",
      "勉強楽しい！",
      "おなかすいた。",
      "眠いけどがんばろ。",
      "ビーフ・ウェリントン食べたい。",
      "ミレリーゲ・アラ・パンナ・コン・イ・ブロッコリ食べたい。",
      "お昼に何食べようかな。",
      "夕飯に何食べようかな。",
  };
  return table;
}

const std::vector<std::string>& ChatTables::LoveLines() {
  static const std::vector<std::string> lines{"あなたが好きでたまらない", "お前のすべてが欲しい", "私は あなたのものです",
                                              "好きすぎて狂いそう", "大好き♪", "好き。"};
  return lines;
}

namespace {

// Gathers problems instead of stopping at the first, so one load reports as many faults in the
// file as it can reach. It keeps a reference to the file name, which must outlive it.
struct Checker {
  const std::string& file;
  std::vector<std::string> errors;
  void Fail(const std::string& entry, const std::string& problem) { errors.push_back(file + ": " + entry + ": " + problem); }
};

// Stores the key in `out` only if it passes; on a problem `out` stays unset. `table` serves both
// the lookup and the error message.
void ReadKey(Checker& ck, const json& v, const std::string& entry, const char* field, const char* table,
             ChatTables::KeyCheck known, std::optional<std::string>& out) {
  if (!v.is_string()) return ck.Fail(entry, std::string("\"") + field + "\" is not a text");
  const std::string key = v.get<std::string>();
  // An empty key needs no row and is still stored, which lets a person blank out a default. A null
  // `known` turns the lookup off.
  if (!key.empty() && known && !known(table, key))
    return ck.Fail(entry, std::string("\"") + field + "\" names \"" + key + "\", which has no row in localization/" + table);
  out = key;
}

void ReadSpeech(Checker& ck, const json& j, const std::string& entry, ChatTables::KeyCheck known, ChatTables::Speech& s,
                bool numbered) {
  if (!j.is_object()) return ck.Fail(entry, "is not an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& f = it.key();
    const json& v = it.value();
    // The caller has already read the number of a person. In "default" the same field falls
    // through to the unknown-field error.
    if (f == "num" && numbered) continue;
    if (f == "greeting") {
      ReadKey(ck, v, entry, "greeting", "chat", known, s.greeting);
    } else if (f == "hate") {
      ReadKey(ck, v, entry, "hate", "chat", known, s.hate);
    } else if (f == "talkOther") {
      ReadKey(ck, v, entry, "talkOther", "word", known, s.talkOther);
    } else if (f == "info") {
      if (!v.is_array() || v.empty()) {
        ck.Fail(entry, "\"info\" is not a list of texts");
        continue;
      }
      std::vector<std::string> keys;
      for (const json& k : v) {
        std::optional<std::string> one;
        ReadKey(ck, k, entry, "info", "chat", known, one);
        if (one) keys.push_back(*one);
      }
      // The list is taken whole or not at all: with three keys and one bad, two are gathered and
      // info stays unset.
      if (keys.size() == v.size()) s.info = keys;
    } else if (f == "comeNearTalk" || f == "like1Over") {
      if (!v.is_boolean()) {
        ck.Fail(entry, "\"" + f + "\" is not true or false");
        continue;
      }
      (f == "comeNearTalk" ? s.comeNearTalk : s.like1Over) = v.get<bool>();
    } else {
      // A misspelt field name is an error and so rejects the file, rather than being silently
      // ignored.
      ck.Fail(entry, "unknown field \"" + f + "\"");
    }
  }
}

}  // namespace

// All or nothing: any error leaves `out` untouched and returns false. `errors`, when given, is
// overwritten with the full list, which is empty on success; the same messages go to the log.
bool ChatTables::ParseSpeech(const std::string& text, const std::string& file, SpeechTable& out,
                             std::vector<std::string>* errors, KeyCheck known) {
  Checker ck{file, {}};
  SpeechTable table;
  // The deepest valid path uses four levels: the root object, the people list, one person and the
  // info list.
  constexpr int kMaxDepth = 8;
  json root;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, kMaxDepth, root, why);
  if (parsed == engine::JsonParse::NotJson) ck.Fail("file", "not JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) ck.Fail("file", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  // The later stages run only while no error is recorded, so a text that failed to parse is not
  // reported again as a wrong root.
  if (ck.errors.empty() && !root.is_object()) ck.Fail("file", "is not an object");
  if (ck.errors.empty()) {
    for (auto it = root.begin(); it != root.end(); ++it) {
      if (it.key() == "default") {
        ReadSpeech(ck, it.value(), "default", known, table.defaults, false);
      } else if (it.key() == "people") {
        if (!it.value().is_array()) {
          ck.Fail("people", "is not a list");
          continue;
        }
        for (size_t i = 0; i < it.value().size(); ++i) {
          const json& p = it.value()[i];
          const std::string entry = "people[" + std::to_string(i) + "]";
          if (!p.is_object() || !p.contains("num") || !p["num"].is_number_integer()) {
            ck.Fail(entry, "needs a whole \"num\"");
            continue;
          }
          const long long num = p["num"].get<long long>();
          // The range is tested on the wide value, before the cast to int: 4294967297 is refused
          // here, where a 32-bit int could turn it into 1.
          if (num < 1 || num > 9999) {
            ck.Fail(entry, "number " + std::to_string(num) + " is out of range");
            continue;
          }
          if (table.people.count(static_cast<int>(num))) {
            ck.Fail(entry, "number " + std::to_string(num) + " is given twice");
            continue;
          }
          // Indexing creates the person's entry before its fields are read, so a repeated number
          // is noticed even when the first entry had errors.
          ReadSpeech(ck, p, entry, known, table.people[static_cast<int>(num)], true);
        }
      } else {
        ck.Fail("file", "unknown field \"" + it.key() + "\"");
      }
    }
  }
  if (errors) *errors = ck.errors;
  for (const std::string& e : ck.errors) engine::Debug::LogError(e);
  if (!ck.errors.empty()) return false;
  out = std::move(table);
  return true;
}

namespace {
ChatTables::SpeechTable townSpeech;
bool townSpeechRead = false;
// Ties the flag to the engine's reset, after which the next TownSpeech call reads the file anew.
const bool kReset = engine::ResetWithEngine(townSpeechRead);
}  // namespace

// Scans the rows one by one, which is acceptable for a check made while loading. Any table name
// other than "word" means the chat rows. Without Localize every key counts as missing.
bool ChatTables::LocalizeHasRow(const char* table, const std::string& key) {
  const Localize* loc = engine::Required(Localize::Instance, "Localize");
  if (!loc) return false;
  const std::vector<Localize::Word>& rows = std::string(table) == "word" ? loc->word : loc->chat;
  for (const Localize::Word& w : rows)
    if (w.Key == key) return true;
  return false;
}

const ChatTables::SpeechTable& ChatTables::TownSpeech() {
  if (townSpeechRead) return townSpeech;
  // Set before the read, so a missing or faulty file is tried and logged once and the table then
  // stays empty, instead of being read again on each call.
  townSpeechRead = true;
  townSpeech = SpeechTable{};
  auto text = engine::Resources::LoadText("people/speech");
  if (!text) {
    engine::Debug::LogError("people/speech.json cannot be read; characters keep their own speech");
    return townSpeech;
  }
  SpeechTable parsed;
  // With no Localize instance the key check is left out, because LocalizeHasRow would refuse every
  // key that is not empty.
  if (ParseSpeech(*text, "people/speech.json", parsed, nullptr, Localize::Instance ? &LocalizeHasRow : nullptr))
    townSpeech = std::move(parsed);
  return townSpeech;
}

// Works on a copy, so the shared table is not changed. A number without an entry gets the plain
// defaults, and an empty table gives a Speech with no text set.
ChatTables::Speech ChatTables::SpeechFor(const SpeechTable& table, int num) {
  Speech s = table.defaults;
  auto it = table.people.find(num);
  if (it == table.people.end()) return s;
  const Speech& own = it->second;
  // The test asks whether the field was given, not whether it has text: with defaults greeting "A"
  // and hate "B", a person giving only hate "" ends with "A" and "".
  if (own.greeting) s.greeting = own.greeting;
  if (own.hate) s.hate = own.hate;
  if (own.talkOther) s.talkOther = own.talkOther;
  // Replaces the default list as a whole; the two are not joined.
  if (own.info) s.info = own.info;
  if (own.comeNearTalk) s.comeNearTalk = own.comeNearTalk;
  if (own.like1Over) s.like1Over = own.like1Over;
  return s;
}

}  // namespace game
