#include "content/TownLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace content {

namespace {

using nlohmann::json;

// The line (from 1) where entry `index` of the top-level list `key` starts, or
// where the key itself is (index -1); 0 when not found.
int LineOf(const std::string& text, const std::string& key, int index) {
  int line = 1, depth = 0, entry = -1;
  bool inString = false, escaped = false, inList = false, expectEntry = false;
  std::string token;
  bool keyPending = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
        if (depth == 1 && !inList) keyPending = token == key;
      } else {
        token += c;
      }
      if (c == '\n') ++line;
      continue;
    }
    if (c == '\n') {
      ++line;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') continue;
    if (inList && depth == 2 && expectEntry && c != ']') {
      ++entry;
      expectEntry = false;
      if (entry == index) return line;
    }
    switch (c) {
      case '"':
        inString = true;
        token.clear();
        break;
      case ':':
        if (keyPending && index < 0) return line;
        break;
      case '{':
      case '[':
        ++depth;
        if (c == '[' && depth == 2 && keyPending) {
          inList = true;
          expectEntry = true;
        }
        keyPending = false;
        break;
      case '}':
      case ']':
        if (inList && depth == 2) return 0;  // the list ended before the entry
        --depth;
        break;
      case ',':
        if (inList && depth == 2) expectEntry = true;
        if (depth == 1) keyPending = false;
        break;
      default:
        break;
    }
  }
  return 0;
}

struct Reader {
  const std::string& file;
  const std::string& text;
  int bad = 0;

  // `where` is "key" or "key[i]".
  void Bad(const std::string& where, const std::string& why) {
    ++bad;
    std::string key = where.substr(0, where.find('['));
    int index = -1;
    if (auto open = where.find('['); open != std::string::npos) index = std::stoi(where.substr(open + 1));
    const int line = LineOf(text, key, index);
    engine::Debug::LogWarning(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + where + ": " +
                              why + "; entry skipped");
  }

  static bool Vec3(const json& j, engine::Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& v : j)
      if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
  }
  // 0-255 components.
  static bool Rgb(const json& j, engine::Color& out) {
    if (!j.is_array() || j.size() != 3) return false;
    int c[3];
    for (int i = 0; i < 3; ++i) {
      if (!j[i].is_number_integer()) return false;
      c[i] = j[i].get<int>();
      if (c[i] < 0 || c[i] > 255) return false;
    }
    out = engine::Color::FromRGB255(c[0], c[1], c[2]);
    return true;
  }

  bool Box(const json& j, const std::string& where, TownLayout::Box& out) {
    if (!j.is_object()) {
      Bad(where, "not an object");
      return false;
    }
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      Bad(where, "needs a name");
      return false;
    }
    out.name = j["name"].get<std::string>();
    if (j.contains("area")) {
      if (!j["area"].is_string()) {
        Bad(where, "area must be a place name");
        return false;
      }
      out.area = j["area"].get<std::string>();
    }
    if (!j.contains("center") || !Vec3(j["center"], out.center)) {
      Bad(where, "center must be three numbers");
      return false;
    }
    if (!j.contains("size") || !Vec3(j["size"], out.size) || out.size.x <= 0 || out.size.y <= 0 ||
        out.size.z <= 0) {
      Bad(where, "size must be three positive numbers");
      return false;
    }
    if (j.contains("color") && !Rgb(j["color"], out.color)) {
      Bad(where, "color must be three integers 0..255");
      return false;
    }
    return true;
  }

  bool Area(const json& j, const std::string& where, TownLayout::Area& out) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
      Bad(where, "needs a name");
      return false;
    }
    out.name = j["name"].get<std::string>();
    const char* keys[] = {"xMin", "xMax", "zMin", "zMax"};
    float* fields[] = {&out.xMin, &out.xMax, &out.zMin, &out.zMax};
    for (int i = 0; i < 4; ++i) {
      if (!j.contains(keys[i]) || !j[keys[i]].is_number()) {
        Bad(where, std::string(keys[i]) + " must be a number");
        return false;
      }
      *fields[i] = j[keys[i]].get<float>();
    }
    if (out.xMin >= out.xMax || out.zMin >= out.zMax) {
      Bad(where, "the box is empty (min not below max)");
      return false;
    }
    if (j.contains("color") && !Rgb(j["color"], out.color)) {
      Bad(where, "color must be three integers 0..255");
      return false;
    }
    return true;
  }

  bool Spawn(const json& j, const std::string& where, TownLayout::Spawn& out) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
      Bad(where, "needs a name");
      return false;
    }
    out.name = j["name"].get<std::string>();
    if (!j.contains("position") || !Vec3(j["position"], out.position)) {
      Bad(where, "position must be three numbers");
      return false;
    }
    if (j.contains("yaw")) {
      if (!j["yaw"].is_number()) {
        Bad(where, "yaw must be a number");
        return false;
      }
      out.yaw = j["yaw"].get<float>();
    }
    return true;
  }
};

template <class T, class F>
void ReadList(const json& root, const char* key, const std::string& file, Reader& r, std::vector<T>& out, F read) {
  if (!root.contains(key)) return;
  const json& list = root[key];
  if (!list.is_array()) {
    r.Bad(key, "must be a list");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    T item;
    if (read(list[i], std::string(key) + "[" + std::to_string(i) + "]", item)) out.push_back(std::move(item));
  }
}

}  // namespace

const TownLayout::Spawn* TownLayout::FindSpawn(const std::string& name) const {
  for (const Spawn& s : spawns)
    if (s.name == name) return &s;
  return nullptr;
}

const TownLayout::Area* TownLayout::FindArea(const std::string& name) const {
  for (const Area& a : areas)
    if (a.name == name) return &a;
  return nullptr;
}

bool TownLayout::Parse(const std::string& text, const std::string& file, TownLayout& out) {
  out = TownLayout{};
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    // Find where it breaks, for the log line.
    std::string where = "not a JSON object";
    try {
      (void)json::parse(text);
    } catch (const json::parse_error& e) {
      where = "unreadable at byte " + std::to_string(e.byte);
    }
    engine::Debug::LogError(file + ": " + where + "; the town has no layout");
    return false;
  }
  Reader r{file, text};
  if (root.contains("ground")) out.hasGround = r.Box(root["ground"], "ground", out.ground);
  ReadList(root, "areas", file, r, out.areas,
           [&](const json& j, const std::string& w, Area& a) { return r.Area(j, w, a); });
  ReadList(root, "buildings", file, r, out.buildings,
           [&](const json& j, const std::string& w, Box& b) { return r.Box(j, w, b); });
  ReadList(root, "spawns", file, r, out.spawns,
           [&](const json& j, const std::string& w, Spawn& s) { return r.Spawn(j, w, s); });
  return true;
}

bool TownLayout::Load(const std::string& resourcePath, TownLayout& out) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Debug::LogError("town layout " + resourcePath + " not found in the data folder");
    out = TownLayout{};
    return false;
  }
  std::string file = engine::Resources::ResolveDataFile(resourcePath);
  if (file.empty()) file = resourcePath;
  return Parse(*text, file, out);
}

}  // namespace content
