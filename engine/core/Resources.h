#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Templates by resource path ("Ads/AdsManager", "Enemy/Skeleton") and text
// assets read from the data folder ("Text/CharacterNameList").
struct Resources {
  // The builder creates the template's root (and children) and returns it; it
  // runs once, on the first Load, with new objects made as templates.
  using Builder = std::function<GameObject*()>;
  static void Register(const std::string& path, Builder builder);
  static bool IsRegistered(const std::string& path);

  // The template, or null with a log line when nothing is registered there.
  static GameObject* Load(const std::string& path);
  template <class T>
  static T* Load(const std::string& path) {
    GameObject* go = Load(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Every template registered under "folder/".
  static std::vector<GameObject*> LoadAll(const std::string& folder);
  static std::vector<std::string> PathsUnder(const std::string& folder);

  // Text of data/<path>.<ext> for ext in txt, tsv, json, csv, or the exact file.
  static std::optional<std::string> LoadText(const std::string& path);
  // The file a text asset path resolves to, or empty.
  static std::string ResolveDataFile(const std::string& path);
  static void SetDataRoot(const std::string& root);
  static const std::string& DataRoot();

  // Hook for freeing assets no longer referenced; nothing to free here.
  static void UnloadUnusedAssets();
  static int unloadUnusedCalls();
};

}  // namespace engine
