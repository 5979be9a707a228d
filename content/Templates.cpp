/*
 * Registers a factory under a resource path for each start-up manager. Each factory creates a
 * named object, adds the manager component and returns the object.
 */
#include "content/Templates.h"

#include "characters/CharaMakeTPCManager.h"
#include "core/LoadGameManager.h"
#include "core/Localize.h"
#include "core/RuntimeInitializer.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "interface/AdmobManager.h"
#include "interface/AdsManager.h"
#include "interface/RewardedVideoUtil.h"

namespace content {

using engine::GameObject;
using engine::Resources;

namespace {

// Covers managers that need nothing beyond their component. The name is copied into the factory,
// because the factory can run after this call's arguments are gone.
template <class T>
void Manager(const std::string& path, const std::string& name) {
  Resources::Register(path, [name] {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<T>();
    return go;
  });
}

}  // namespace

// Two templates are written out by hand: the video utility takes its path and name from
// RuntimeInitializer, so both sides agree on them, and Localize has to load its tables before it
// is returned.
void RegisterManagerTemplates() {
  // The rewarded-video network's utility; off the phone, the stand-in with no video prepared.
  Resources::Register(game::RuntimeInitializer::VideoUtilityPath, [] {
    GameObject* go = GameObject::Create(game::RuntimeInitializer::VideoUtilityName);
    go->AddComponent<game::RewardedVideoUtil>();
    return go;
  });
  Manager<game::AdsManager>("Ads/AdsManager", "AdsManager");
  Manager<game::AdmobManager>("Ads/AdmobManager", "AdmobManager");
  Manager<game::SoundManager>("SoundManager", "SoundManager");
  Manager<game::CharaMakeTPCManager>("CharaMakeTPCManager", "CharaMakeTPCManager");
  // The tables are read into the template once; every copy carries them.
  Resources::Register("Localize", [] {
    GameObject* go = GameObject::Create("Localize");
    go->AddComponent<game::Localize>()->LoadTables();
    return go;
  });
  Manager<game::LoadGameManager>("LoadGameManager", "LoadGameManager");
  Manager<game::SettingManager>("SettingManager", "SettingManager");
}

}  // namespace content
