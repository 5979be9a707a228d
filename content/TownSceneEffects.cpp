/*
 * Turns a table of looks into effect templates and gives the town a manager that holds them.
 * Registration stores a builder under each path, and loading a path is what fetches its template.
 * The manager's builder therefore registers first and loads second, and both sides must spell the
 * paths alike.
 */
#include "content/TownSceneEffects.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "visibility/ParticleEffects.h"
#include "visibility/ParticleManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

struct EffectLook {
  const char* path;
  PrimitiveType shape;
  Vector3 size;
  Color color;
  bool pooled;    // returns itself to the scene root before its holder goes
  bool once;      // plays once (else loops while shown)
};

// A row here is enough to register a template, but the manager sees it only if
// BuildParticleManager also loads that path into a field.
const EffectLook kLooks[] = {
    {"Effects/Fun", PrimitiveType::Sphere, {0.25f, 0.25f, 0.25f}, Color::FromRGB255(255, 220, 60), true, false},
    {"Effects/ZZZ", PrimitiveType::Quad, {0.3f, 0.3f, 0.3f}, Color::FromRGB255(150, 200, 255), true, false},
    {"Effects/Blush", PrimitiveType::Sphere, {0.06f, 0.02f, 0.02f}, Color::FromRGB255(255, 120, 150), true, false},
    {"Effects/Yuge", PrimitiveType::Sphere, {0.35f, 0.5f, 0.35f}, Color{1, 1, 1, 0.5f}, true, false},
    {"Effects/SparkSmoke1", PrimitiveType::Sphere, {0.3f, 0.3f, 0.3f}, Color::FromRGB255(170, 170, 170), false, true},
    {"Effects/EffectCharm", PrimitiveType::Sphere, {0.8f, 0.1f, 0.8f}, Color::FromRGB255(255, 230, 120), false, false},
    {"Effects/SphereEffect", PrimitiveType::Sphere, {1.2f, 1.2f, 1.2f}, Color{0.6f, 0.9f, 1, 0.6f}, false, true},
};

GameObject* BuildEffect(const EffectLook& look) {
  // The object is named after what follows the slash, so "Effects/Fun" becomes "Fun". A path
  // without a slash would keep its whole text, since npos + 1 wraps to 0.
  const std::string path = look.path;
  GameObject* go = GameObject::Create(path.substr(path.find('/') + 1));
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(look.shape, look.size);
  r->material()->SetColor(look.color);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.loop = !look.once;
  ps->main.duration = look.once ? 0.6f : 2.0f;
  ps->main.startLifetime = look.once ? 0.4f : 1.0f;
  go->AddComponent<game::EffectSprite>();
  if (look.pooled) go->AddComponent<game::ParticleRemoverOnActiveFalse>();
  if (path == "Effects/EffectCharm") go->AddComponent<game::EffectAnime>();
  return go;
}

}  // namespace

void RegisterEffectTemplates() {
  // The builder keeps a reference to its row, which holds because kLooks lives as long as the
  // program. Paths already registered are left alone, so a second call changes nothing.
  for (const EffectLook& look : kLooks)
    if (!engine::Resources::IsRegistered(look.path))
      engine::Resources::Register(look.path, [&look] { return BuildEffect(look); });
}

void BuildParticleManager() {
  RegisterEffectTemplates();
  auto* pm = GameObject::Create("ParticleManager")->AddComponent<game::ParticleManager>();
  auto load = [](const char* path) { return engine::Handle<GameObject>(engine::Resources::Load(path)); };
  pm->Fun = load("Effects/Fun");
  pm->ZZZ = load("Effects/ZZZ");
  pm->Blush = load("Effects/Blush");
  pm->Yuge = load("Effects/Yuge");
  pm->SparkSmoke1 = load("Effects/SparkSmoke1");
  pm->EffectCharm = load("Effects/EffectCharm");
  pm->SphereEffect = load("Effects/SphereEffect");
}

}  // namespace content
