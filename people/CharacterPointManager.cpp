/*
 * Start fills two parallel lists with hidden copies of the template, and gid indexes both. Add
 * ties a copy to a member and shows it, while Update refreshes one shown copy per frame. DummyCnt
 * holds the gid of the latest placement and bounds Update's round, which relies on members being
 * placed in rising gid order.
 */
#include "people/CharacterPointManager.h"

#include "engine/core/Instance.h"

#include "people/IsRenderedDummy.h"
#include "engine/core/Debug.h"

namespace game {

void CharacterPointManager::Awake() { engine::ClaimInstance(this, Instance); }

void CharacterPointManager::Start() {
  engine::GameObject* tmpl = Dummy.get();
  // With the lists left empty, Add returns null for every gid and Update returns at once.
  if (!tmpl) {
    engine::Debug::LogWarning("CharacterPointManager: no placeholder template; the pool stays empty");
    return;
  }
  DummyObj.clear();
  m_IsRenderedDummy.clear();
  for (int k = 0; k < PoolSize; ++k) {
    engine::GameObject* copy = engine::Instantiate(tmpl);
    copy->transform()->SetPositionAndRotation({0, -1, 0}, engine::Quaternion::identity());
    DummyObj.emplace_back(copy);
    m_IsRenderedDummy.emplace_back(copy->GetComponent<IsRenderedDummy>());
    copy->SetActive(false);
  }
  tmpl->SetActive(false);
}

engine::GameObject* CharacterPointManager::Add(engine::GameObject* mobObj, int gid) {
  if (gid < 0 || gid >= static_cast<int>(DummyObj.size())) return nullptr;
  engine::GameObject* d = DummyObj[static_cast<size_t>(gid)].get();
  IsRenderedDummy* ird = m_IsRenderedDummy[static_cast<size_t>(gid)].get();
  if (!d) return nullptr;
  // Removal leaves DummyCnt alone, so the freed gid keeps its turn in the round and Update passes
  // over it as inactive.
  if (!mobObj) {
    d->SetActive(false);
    if (ird) ird->MobObj = nullptr;
    return d;
  }
  DummyCnt = gid;
  std::string line = "Dummy" + std::to_string(gid) + " Add mobObj name" + mobObj->name;
  if (mobObj->name == "MobManIsya") {
    const engine::Vector3 p = mobObj->transform()->position();
    line += " " + mobObj->name + " transform.pos=(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
            std::to_string(p.z) + ")";
  }
  engine::Debug::Log(line);
  if (ird) ird->MobObj = mobObj;
  d->transform()->SetPosition(mobObj->transform()->position());
  d->SetActive(true);
  return d;
}

void CharacterPointManager::Update() {
  if (DummyCnt == -1 || DummyObj.empty()) return;
  if (UpdateCnt >= static_cast<int>(DummyObj.size())) UpdateCnt = 0;
  engine::GameObject* d = DummyObj[static_cast<size_t>(UpdateCnt)].get();
  if (d && d->activeSelf())
    if (IsRenderedDummy* ird = m_IsRenderedDummy[static_cast<size_t>(UpdateCnt)].get()) ird->PositionUpdate();
  ++UpdateCnt;
  // With DummyCnt at 2 the round goes 0, 1, 2, 0, so a placeholder is refreshed every third frame.
  if (UpdateCnt > DummyCnt) UpdateCnt = 0;
}

}  // namespace game
