#include "app/MapShareCommands.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "interface/MapCamera.h"
#include "interface/ScreenShotShare.h"

namespace app {

namespace {

nlohmann::json Pos(const engine::GameObject* go) {
  const engine::Vector3 p = go->transform()->position();
  return {p.x, p.y, p.z};
}

nlohmann::json Marks(const std::vector<engine::Handle<engine::GameObject>>& pool) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& m : pool)
    if (const engine::GameObject* go = m.get()) out.push_back(Pos(go));
  return out;
}

// {"open", "camera", "player", "body", "enemies", "lovers"}: the map's camera and
// marks where they were placed when it last opened, and the played body now.
void Map(Runner& r, const ScriptLine& l) {
  game::MapCamera* map = game::MapCamera::Instance.get();
  if (!map) return ScriptFail(l, "there is no map on this screen");
  const engine::GameObject* cam = map->CameraObj ? map->CameraObj.get() : map->gameObject();
  nlohmann::json j;
  j["open"] = cam->activeSelf();
  j["camera"] = Pos(cam);
  j["player"] = map->MarkGreen ? Pos(map->MarkGreen.get()) : nlohmann::json(nullptr);
  const game::SystemManager* sm = game::SystemManager::Instance.get();
  const engine::GameObject* body = sm ? sm->m_Character.get() : nullptr;
  j["body"] = body ? Pos(body) : nlohmann::json(nullptr);
  j["enemies"] = Marks(map->MarkEnemys);
  j["lovers"] = Marks(map->MarkLovers);
  r.Print(JsonLine(j));
}

// {"sharing", "shares", "image", "saved", "text", "url"}: the last screenshot
// for sharing and whether its file is in the data folder.
void Share(Runner& r, const ScriptLine& l) {
  const game::ScreenShotShare* share = game::ScreenShotShare::Instance.get();
  if (!share) return ScriptFail(l, "there is no screenshot sharing on this screen");
  std::error_code ec;
  nlohmann::json j;
  j["sharing"] = share->Sharing;
  j["shares"] = share->Shares;
  j["image"] = share->imgPath;
  j["saved"] = !share->imgPath.empty() && std::filesystem::exists(share->imgPath, ec);
  j["text"] = share->tweetText;
  j["url"] = share->tweetURL;
  r.Print(JsonLine(j));
}

}  // namespace

void RegisterMapShareCommands() {
  RegisterCommand("map", {0, 0, Map});
  RegisterCommand("share", {0, 0, Share});
}

}  // namespace app
