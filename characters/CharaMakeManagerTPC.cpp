// The maker's looks reach the town: leaving the maker detaches the two made
// faces and keeps them, the maker and the clothing materials alive; in the
// town each placeholder has its playable body built from them.
#include "characters/CharaMakeManager.h"
#include "characters/CharaMakeTPCManager.h"
#include "characters/CharacterStatus.h"
#include "characters/MaterialChangeColorInfo.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "interface/AdmobManager.h"

namespace game {

using engine::GameObject;

namespace {

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Materials 0 and 1 of a clothing body, as the repaint in the town uses them.
void CollectClothMaterials(GameObject* body, std::vector<std::shared_ptr<engine::Material>>& into) {
  into.clear();
  auto* info = body ? body->GetComponent<MaterialChangeColorInfo>() : nullptr;
  if (!info || info->m_mate.empty()) return;
  into.push_back(info->m_mate[0]);
  if (info->m_mate.size() >= 2) into.push_back(info->m_mate[1]);
}

}  // namespace

void CharaMakeManager::MakeTPC_Ready() {
  if (auto* admobManager = engine::Required(AdmobManager::Instance, "AdmobManager")) admobManager->AdmobBannerHide();
  StartCharaNum = CharaNum;
  // The boy is built when the player never switched to him: the town needs his face.
  if (!Cell(FaceI, 0, FaceNum[0])) {
    CharaNum = 0;
    MakeBaseChara();
    if (GameObject* body = CurrentBody(0)) body->SetActive(false);
  }
  if (FaceTPC.size() < static_cast<size_t>(FaceTPCSlots)) FaceTPC.resize(FaceTPCSlots);

  // Each face leaves its preview's head, remembering how it sat there, and
  // survives the loads on the way to the town.
  auto handOver = [this](int c, bool hide) {
    GameObject* face = Cell(FaceI, c, FaceNum[static_cast<size_t>(c)]);
    if (!face) {
      DebugLogError("MakeTPC_Ready: character " + std::to_string(c) + " has no face built");
      return;
    }
    const size_t i = static_cast<size_t>(c);
    FaceTPC[i] = face;
    engine::Transform* t = face->transform();
    FaceTPCPos[i] = t->localPosition();
    FaceTPCQ[i] = t->localRotation();
    FaceTPCScale[i] = t->localScale();
    t->SetParent(nullptr);
    if (hide) face->SetActive(false);
    engine::DontDestroyOnLoad(face);
  };
  handOver(0, StartCharaNum != 0);
  CollectClothMaterials(Cell(ClothingI, 0, ClothNum[0]), ClothMateBoy);
  CollectClothMaterials(Cell(ClothingI, 1, ClothNum[1]), ClothMateGirl);
  handOver(1, false);
  engine::DontDestroyOnLoad(gameObject());
}

void CharaMakeManager::MakeTPC(int cnum) {
  ++MakeTPCDestroyCnt;
  if (!ValidChara(cnum)) {
    DebugLogError("MakeTPC: no character " + std::to_string(cnum));
  } else {
    const size_t c = static_cast<size_t>(cnum);
    const int clothNum = ClothNum[c];
    std::string makePath;
    if (c < ClothStrs.size() && clothNum >= 0 && static_cast<size_t>(clothNum) < ClothStrs[c].size())
      makePath = ClothStrs[c][static_cast<size_t>(clothNum)];
    const std::string path = ReplaceAll(makePath, "Make", "Player");
    CharaMakeTPCManager* keeper = CharaMakeTPCManager::Instance.get();
    GameObject* model = path.empty() || !keeper ? nullptr : engine::Resources::Load(path);
    GameObject* body = model ? engine::Instantiate(model) : nullptr;
    if (!keeper) {
      // Nobody would hold a kept-alive body: the placeholder plays on.
      DebugLogError("MakeTPC: no CharaMakeTPCManager to hold the body of character " + std::to_string(cnum));
    } else if (!body) {
      // The placeholder plays on with its own body.
      DebugLogError("MakeTPC: no playable model \"" + path + "\" for character " + std::to_string(cnum));
    } else {
      // The placeholder's status: money, liking, items, charms.
      SystemManager* sm = SystemManager::Instance.get();
      GameObject* placeholder = sm && c < sm->ChangeCharacter.size() ? sm->ChangeCharacter[c].get() : nullptr;
      auto* from = placeholder ? placeholder->GetComponent<CharacterStatus>() : nullptr;
      auto* to = body->GetComponent<CharacterStatus>();
      if (from && to)
        to->DeepCopy(from, false, false);
      else
        DebugLogError("MakeTPC: no status to copy for character " + std::to_string(cnum));
      engine::DontDestroyOnLoad(body);
      body->SetActive(true);

      // The made face on the new head, as it sat on the preview.
      GameObject* face = c < FaceTPC.size() ? FaceTPC[c].get() : nullptr;
      auto* anim = body->GetComponent<engine::Animator>();
      engine::Transform* head = anim ? anim->GetBoneTransform(HeadBone) : nullptr;
      if (face && head) {
        face->SetActive(true);
        face->transform()->SetParent(head, false);
        face->transform()->SetLocalPosition(FaceTPCPos[c]);
        face->transform()->SetLocalRotation(FaceTPCQ[c]);
        face->transform()->SetLocalScale(FaceTPCScale[c]);
      } else {
        DebugLogError("MakeTPC: " + std::string(face ? "no head bone on " + body->name : "no made face") +
                      " for character " + std::to_string(cnum));
      }

      // The made colours: the recorded materials, and the body's own where it
      // does not share them.
      const auto& mates = cnum == 1 ? ClothMateGirl : ClothMateBoy;
      const engine::Grid<int>& grid = ClothMateColor(cnum);
      auto* own = body->GetComponent<MaterialChangeColorInfo>();
      if (clothNum >= 0 && static_cast<size_t>(clothNum) < grid.size()) {
        const std::vector<int>& row = grid[static_cast<size_t>(clothNum)];
        for (size_t i = 0; i < mates.size() && i < row.size(); ++i) {
          if (row[i] == -1) continue;
          const engine::Color color = GetChangeColor(row[i]);
          if (mates[i]) mates[i]->SetColor("_Color", color);
          if (own && i < own->m_mate.size() && own->m_mate[i] && own->m_mate[i] != mates[i])
            own->m_mate[i]->SetColor("_Color", color);
        }
      }
      ClothUVOffsetApply(cnum, body);

      if (keeper->Characters.size() <= c) keeper->Characters.resize(c + 1);
      keeper->Characters[c] = body;
    }
  }
  // Both bodies built: the looks have all been handed over.
  if (MakeTPCDestroyCnt == MakeTPCDestroyMax) engine::Destroy(gameObject());
}

}  // namespace game
