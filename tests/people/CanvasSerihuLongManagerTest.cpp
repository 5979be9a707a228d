// Splitting a long speech into the panel's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Utf8.h"
#include "people/CanvasSerihuLongManager.h"

using game::CanvasSerihuLongManager;

namespace {

// With a limit of 5, "abcdefghijkl mn" has no space to cut at in its first ten letters, so it
// gives abcde and fghij; the rest, "kl mn", is exactly five characters and stays whole.
TEST(CanvasSerihuLongManagerTest, ASpeechIsSplitIntoPagesThatFitAtWordsAndBlankLines) {
  const struct {
    const char* what;
    std::string text;
    size_t limit;
    std::vector<std::string> pages;
  } cases[] = {
      {"fits on one page", "You found me!", 20, {"You found me!"}},
      {"nothing to say", "", 20, {""}},
      {"cut after the last space that fits", "one two three four", 10, {"one two", "three four"}},
      {"a word longer than a page is cut at the limit", "abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
      {"a blank line ends a page", "Hello.\n\nBye.", 40, {"Hello.", "Bye."}},
      {"a single break stays inside the page", "Hello.\nBye.", 40, {"Hello.\nBye."}},
      {"spaces at a page's start are dropped", "  ab  cd", 4, {"ab", "cd"}},
      {"Japanese is cut by characters", "見つかっちゃった！わたし", 5, {"見つかっち", "ゃった！わ", "たし"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> pages = CanvasSerihuLongManager::Paginate(c.text, c.limit);
    EXPECT_EQ(pages, c.pages);
    // The limit counts characters, not bytes: a page of five Japanese characters takes 15 bytes in
    // UTF-8 and must still pass a limit of 5.
    for (const std::string& p : pages) EXPECT_LE(engine::Utf8::Length(p), c.limit);
  }
}

}  // namespace
