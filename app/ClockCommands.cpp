/*
 * Sets the game clock, pays money and answers choice lists from script lines, and reports the same
 * values for the dump. All of it works directly on the fields of SystemManager. choose and
 * ClockDump both use OpenList to tell a list canvas with option objects from the talk canvas, and
 * they share one numbering, so a number printed by the dump can be given to choose. A choice is
 * accepted only while isWaitingSentaku is set.
 */
#include "app/ClockCommands.h"

#include <string>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "people/CharacterAI_Time.h"
#include "people/SentakusiCommandManager.h"

namespace app {

namespace {

using game::SystemManager;

// The list widget while the choice list canvas is up; null for the talk canvas.
game::SentakusiCommandManager* OpenList(const SystemManager& sm) {
  // Also null when the canvas is up but carries no list widget, so callers treat that case like
  // the talk canvas.
  engine::GameObject* canvas = sm.m_CanvasCommand.get();
  if (!canvas || !canvas->activeInHierarchy()) return nullptr;
  return canvas->GetComponent<game::SentakusiCommandManager>();
}

// "HH:MM" with HH 0..23 and MM 0..59.
bool ClockTime(const std::string& s, int& seconds) {
  // "07:30" splits at index 2 into 7 and 30 and gives 7 * 3600 + 30 * 60 = 27000. The length test
  // demands two minute digits, so "7:30" passes and "7:5" does not. seconds is written only on
  // success.
  const size_t colon = s.find(':');
  if (colon == std::string::npos) return false;
  long long h = 0, m = 0;
  if (!ParseInt(s.substr(0, colon), h) || !ParseInt(s.substr(colon + 1), m)) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s.size() - colon - 1 != 2) return false;
  seconds = static_cast<int>(h * 3600 + m * 60);
  return true;
}

// GameTime counts seconds since midnight. Nothing here writes day or week, so an earlier hour is
// set within the same day.
void Time(Runner&, const ScriptLine& l) {
  int seconds = 0;
  if (!ClockTime(l.args[0], seconds)) return ScriptFail(l, "needs a time HH:MM (00:00 to 23:59)");
  SystemManager* sm = SystemManager::Instance.get();
  if (!sm) return ScriptFail(l, "there is no town");
  sm->GameTime = static_cast<float>(seconds);
  // As a clock jump does: the line is rebuilt next frame and the timetables
  // catch up, here at once for every character in town rather than at each
  // one's own slot, so the town is as its timetables say at the new hour.
  SystemManager::FrameCnt = 0;
  sm->AItime_UpdateFlagON();
  game::CharacterAI_Time::CatchUpAll();
}

// Negative amounts pass the check and reach MoneyAddPay as they are. The value is parsed as long
// long so that the int range can be tested before the cast.
void GiveMoney(Runner&, const ScriptLine& l) {
  long long amount = 0;
  if (!ParseInt(l.args[0], amount) || amount < INT32_MIN || amount > INT32_MAX)
    return ScriptFail(l, "needs a whole number of yen");
  SystemManager* sm = SystemManager::Instance.get();
  engine::GameObject* body = sm ? sm->m_Character.get() : nullptr;
  if (!body) return ScriptFail(l, "there is no player body");
  sm->MoneyAddPay(static_cast<int>(amount), true, body);
}

void Choose(Runner&, const ScriptLine& l) {
  long long n = 0;
  if (!ParseInt(l.args[0], n) || n < 1 || n > 100) return ScriptFail(l, "needs an option number from 1");
  SystemManager* sm = SystemManager::Instance.get();
  if (!sm || !sm->isWaitingSentaku) return ScriptFail(l, "no choice list is open");
  if (game::SentakusiCommandManager* list = OpenList(*sm)) {
    // Script numbers start at 1 and list indexes at 0: option 3 is Sentakusi[2]. A number past the
    // end gives a null option and fails below.
    const size_t i = static_cast<size_t>(n - 1);
    engine::GameObject* option = i < list->Sentakusi.size() ? list->Sentakusi[i].get() : nullptr;
    if (!option || !option->activeInHierarchy()) return ScriptFail(l, "option " + l.args[0] + " is not shown");
    // Returns whether or not the click worked, so a button that refuses the press is not bypassed
    // by storing the number below.
    if (auto* button = option->GetComponent<engine::Button>()) {
      if (!button->Click()) ScriptFail(l, "option " + l.args[0] + " cannot be pressed");
      return;
    }
  }
  // The talk canvas, or a list without buttons: a press stores the number.
  sm->ChoiceSentakusi = static_cast<int>(n);
}

// Week day 0 is Sunday; a value outside 0 to 6 gives "?" instead of reading past the table.
const char* WeekdayName(int week) {
  static const char* kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return week >= 0 && week < 7 ? kNames[week] : "?";
}

}  // namespace

// Without a town the result is an empty object, not null, since DumpLine merges it key by key.
// money is null while there is no status to read.
nlohmann::json ClockDump() {
  nlohmann::json j = nlohmann::json::object();
  SystemManager* sm = SystemManager::Instance.get();
  if (!sm) return j;
  const game::CharacterStatus* status = sm->m_CharacterStatus.get();
  j["money"] = status ? nlohmann::json(status->Money) : nlohmann::json();
  j["day"] = sm->day;
  j["week"] = sm->week;
  j["weekday"] = WeekdayName(sm->week);
  j["gameTime"] = sm->GameTime;
  if (!sm->isWaitingSentaku) {
    j["choice"] = nullptr;
    return j;
  }
  nlohmann::json choice;
  choice["answer"] = sm->ChoiceSentakusi;
  if (game::SentakusiCommandManager* list = OpenList(*sm)) {
    choice["kind"] = "list";
    const engine::Text* title = list->Title.get();
    choice["title"] = title ? title->text : std::string();
    nlohmann::json options = nlohmann::json::array();
    for (size_t i = 0; i < list->Sentakusi.size(); ++i) {
      engine::GameObject* option = list->Sentakusi[i].get();
      // Hidden options are left out but n stays the place in the list: with the second of three
      // hidden, the numbers are 1 and 3, as choose expects them.
      if (!option || !option->activeSelf()) continue;
      const auto* text = option->GetComponentInChildren<engine::Text>(true);
      options.push_back({{"n", i + 1}, {"text", text ? text->text : std::string()}});
    }
    choice["options"] = options;
  } else {
    // Without a list widget there is nothing to enumerate, so options is empty; kind is "talk"
    // only if the talk canvas is switched on.
    choice["kind"] = sm->m_CanvasTalk && sm->m_CanvasTalk->activeSelf() ? "talk" : "list";
    choice["options"] = nlohmann::json::array();
  }
  j["choice"] = choice;
  return j;
}

void RegisterClockCommands() {
  RegisterCommand("time", {1, 1, Time});
  RegisterCommand("give_money", {1, 1, GiveMoney});
  RegisterCommand("choose", {1, 1, Choose});
}

}  // namespace app
