#pragma once
// The large speech panel: a speaker's name and a long speech shown a page at a
// time. Its Next button turns the pages; on the last page it closes the panel
// and gives the controls and the clock back (the Talk press took them).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"

namespace game {

class CanvasSerihuLongManager : public engine::Behaviour {
 public:
  // A page holds at most this many characters (a Japanese character counts one).
  static constexpr size_t PageChars = 90;

  static inline engine::Handle<CanvasSerihuLongManager> Instance;

  engine::Handle<engine::Text> Sname;  // the speaker's name
  engine::Handle<engine::Text> Schat;  // the speech, one page of it
  engine::Handle<engine::Text> NextLabel;  // the Next button's caption ("Close" on the last page)

  void Awake() override;

  void Show(const std::string& Name, const std::string& txt);
  // The Next button: the next page, or closing after the last one.
  void Next();
  void Close();

  bool isShowing() const { return gameObject()->activeSelf(); }
  int page() const { return page_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

  // Splits a speech into pages of at most `limit` characters: a page ends at a
  // blank line, else after the last line break or space that fits, else at the limit.
  static std::vector<std::string> Paginate(const std::string& txt, size_t limit = PageChars);

 private:
  std::vector<std::string> pages_;
  int page_ = 0;
  void ShowPage();
};

}  // namespace game
