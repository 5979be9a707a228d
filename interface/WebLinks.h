#pragma once
// The web pages the title opens, as shipped in data/interface/links.json: the
// game's store page, the bug-report form (its address ends in its own query,
// the game's identifier follows) and the game's identifier.
#include <stdexcept>
#include <string>

namespace game {

class WebLinksError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WebLinks {
  std::string appId;
  std::string storePage;
  std::string bugReportForm;

  // Throws WebLinksError naming the file and the field on an unknown field, a
  // missing or mistyped one, an address that is not http(s) or holds blanks,
  // or an identifier with characters other than letters, digits, '.' and '_'.
  static WebLinks Parse(const std::string& text, const std::string& file);
  // The shipped links, read once; on a missing or bad file the error is logged
  // and the addresses are empty (nothing opens).
  static const WebLinks& Shipped();
};

// `text` with every byte outside letters, digits and "-._~" written as %XX.
std::string UrlEncode(const std::string& text);

// The bug-report address: the form's base, then the identifier, the version,
// the free flag and, for an English player, the language.
std::string BugReportUrl(const std::string& base, const std::string& appId, const std::string& version,
                         const std::string& language);

}  // namespace game
