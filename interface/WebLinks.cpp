/*
 * Reads the shipped link file into a checked structure and builds the bug-report address from it.
 * Parse does the strict work and throws on the first bad field, while Shipped turns that exception
 * into a log line and an empty result. The result is cached, so a failed load is not tried again
 * until the static reset clears it.
 */
#include "interface/WebLinks.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "engine/storage/JsonDepth.h"
#include "engine/storage/StrictJson.h"

namespace game {
namespace {

using json = nlohmann::json;
using Strict = engine::StrictJson<WebLinksError>;

std::string Text(const json& root, const char* key, const std::string& file) {
  const json& v = Strict::Field(root, key, file);
  if (!v.is_string() || v.get<std::string>().empty()) Strict::Fail(file + " \"" + key + "\"", "not a text");
  return v.get<std::string>();
}

std::string Address(const json& root, const char* key, const std::string& file) {
  std::string url = Text(root, key, file);
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web) Strict::Fail(file + " \"" + key + "\"", "not an http or https address");
  // Read as unsigned so that UTF-8 bytes above 0x7f do not turn negative and fail the blank test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) Strict::Fail(file + " \"" + key + "\"", "holds a blank or a control character");
  return url;
}

std::unique_ptr<WebLinks> shipped;
// The reset frees the cached object, so a reference obtained from Shipped must not be held across
// it.
[[maybe_unused]] const bool kShippedReset = engine::RegisterStaticReset([] { shipped.reset(); });

}  // namespace

WebLinks WebLinks::Parse(const std::string& text, const std::string& file) {
  json root;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, 2, root, why);
  if (parsed == engine::JsonParse::NotJson) Strict::Fail(file, "not valid JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) Strict::Fail(file, "nested deeper than an object of texts");
  Strict::CheckFields(root, {"app_id", "store_page", "bug_report_form"}, file);
  WebLinks out;
  out.appId = Text(root, "app_id", file);
  for (char c : out.appId) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok) Strict::Fail(file + " \"app_id\"", "only letters, digits, '.' and '_'");
  }
  out.storePage = Address(root, "store_page", file);
  out.bugReportForm = Address(root, "bug_report_form", file);
  return out;
}

const WebLinks& WebLinks::Shipped() {
  if (shipped) return *shipped;
  // Stored before loading, so every later call returns at the first check and an error is logged
  // once.
  shipped = std::make_unique<WebLinks>();
  const std::string file = "interface/links.json";
  auto text = engine::Resources::LoadText("interface/links");
  if (!text) {
    engine::Debug::LogError(file + ": missing; the store page and the bug-report form do not open");
    return *shipped;
  }
  // Parse fills its own object and throws before the assignment, so a bad file leaves all three
  // fields empty rather than some of them set.
  try {
    *shipped = Parse(*text, file);
  } catch (const WebLinksError& e) {
    engine::Debug::LogError(std::string(e.what()) + "; the store page and the bug-report form do not open");
  }
  return *shipped;
}

std::string UrlEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 letter C3 A9 becomes
  // %C3%A9. The unsigned type keeps the shift below within the 16 digits.
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string BugReportUrl(const std::string& base, const std::string& appId, const std::string& version,
                         const std::string& language) {
  // The base goes in unencoded because it already carries its own query; only the values added
  // here are escaped.
  std::string url = base + UrlEncode(appId) + "&ver=" + UrlEncode(version) + "&free=free";
  if (language.find("English") != std::string::npos) url += "&lang=eng";
  return url;
}

}  // namespace game
