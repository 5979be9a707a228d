/*
 * Shows a long speech page by page. Show cuts the text with Paginate, rewinds to page 0 and
 * activates the panel; Next advances page_ until the last page and then calls Close. The object's
 * active flag doubles as the showing state, so Next ignores presses while the panel is hidden.
 */
#include "people/CanvasSerihuLongManager.h"

#include "engine/core/Instance.h"

#include <algorithm>

#include "core/Localize.h"
#include "core/SystemManager.h"

namespace game {

void CanvasSerihuLongManager::Awake() {
  engine::ClaimInstance(this, Instance);
  gameObject()->SetActive(false);
}

std::vector<std::string> CanvasSerihuLongManager::Paginate(const std::string& txt, size_t limit) {
  std::vector<std::string> pages;
  // With a limit of 0 a page would take no characters and the loop below would not advance.
  if (limit == 0) limit = 1;
  const std::vector<std::string> chars = engine::Utf8::Split(txt);
  size_t at = 0;
  auto join = [&](size_t from, size_t to) {
    std::string s;
    for (size_t k = from; k < to; ++k) s += chars[k];
    return s;
  };
  while (at < chars.size()) {
    // Breaks and spaces that start a page are dropped.
    while (at < chars.size() && (chars[at] == "\n" || chars[at] == " ")) ++at;
    if (at >= chars.size()) break;
    size_t end = std::min(chars.size(), at + limit);
    size_t cut = end, next = end;
    for (size_t k = at; k + 1 < end; ++k)
      if (chars[k] == "\n" && chars[k + 1] == "\n") {
        cut = k;
        next = k + 2;
        break;
      }
    if (cut == end && end < chars.size()) {
      // Looks back from the limit for a break inside the page. With limit 10, "Hello world again"
      // cuts at the space at index 5 and gives "Hello", "world" and "again".
      for (size_t k = end; k > at + 1; --k)
        if (chars[k - 1] == "\n" || chars[k - 1] == " ") {
          cut = k - 1;
          next = k;
          break;
        }
    }
    std::string page = join(at, cut);
    while (!page.empty() && (page.back() == '\n' || page.back() == ' ')) page.pop_back();
    if (!page.empty()) pages.push_back(page);
    at = next;
  }
  // An empty speech still gives one blank page, so Show has a page 0.
  if (pages.empty()) pages.emplace_back();
  return pages;
}

void CanvasSerihuLongManager::Show(const std::string& Name, const std::string& txt) {
  if (engine::Text* t = Sname.get()) t->text = Name;
  pages_ = Paginate(txt);
  page_ = 0;
  gameObject()->SetActive(true);
  ShowPage();
}

void CanvasSerihuLongManager::ShowPage() {
  if (engine::Text* t = Schat.get()) t->text = pages_.empty() ? std::string() : pages_[static_cast<size_t>(page_)];
  if (engine::Text* t = NextLabel.get()) t->text = Tr(page_ + 1 < pageCount() ? "Next" : "Close");
}

void CanvasSerihuLongManager::Next() {
  if (!isShowing()) return;
  if (page_ + 1 < pageCount()) {
    ++page_;
    ShowPage();
    return;
  }
  Close();
}

void CanvasSerihuLongManager::Close() {
  // Read before the panel is hidden, since isShowing would be false afterwards.
  const bool wasShowing = isShowing();
  gameObject()->SetActive(false);
  pages_.clear();
  page_ = 0;
  // Back to play only when the panel was what held the game.
  if (wasShowing)
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->SousaCanvasActive(true);
}

}  // namespace game
