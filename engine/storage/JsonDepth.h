#pragma once
// Reading outside JSON with a nesting limit: values nested deeper than the limit
// are dropped while parsing (walking them afterwards would recurse once per
// level) and the text is refused.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

enum class JsonParse { Ok, NotJson, TooDeep };

// On NotJson `error` holds the parser's message (also for a number too large
// for a double).
inline JsonParse ParseJsonLimited(const std::string& text, int maxDepth, nlohmann::json& out, std::string& error) {
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limit = [&tooDeep, maxDepth](int depth, nlohmann::json::parse_event_t,
                                                                       nlohmann::json&) {
    if (depth <= maxDepth) return true;
    tooDeep = true;
    return false;
  };
  try {
    out = nlohmann::json::parse(text, limit);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return JsonParse::NotJson;
  }
  return tooDeep ? JsonParse::TooDeep : JsonParse::Ok;
}

}  // namespace engine
