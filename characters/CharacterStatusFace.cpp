// The face: finding each model's blend shapes, timed expressions and their
// reset, and the look-at solver's chain and weights.
#include "characters/CharacterStatus.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/EventHandler.h"
#include "packages/ik/LookAtIK.h"

namespace game {

using engine::Transform;

namespace {

// Takes null, so the result of a failed Find can be passed straight in and simply gives no
// renderer.
engine::SkinnedMeshRenderer* SkinOf(Transform* t) {
  return t ? t->gameObject()->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

// The gate for every weight read or written here. An index of -1 stands for a shape the model
// lacks, and the upper bound is that of the mesh now on the renderer: with 10 shapes, 0 to 9 pass
// and 10 is refused.
bool HasShape(const engine::SkinnedMeshRenderer* r, int index) {
  if (!r || index < 0) return false;
  const std::shared_ptr<engine::Mesh>& mesh = r->sharedMesh();
  return mesh && index < mesh->blendShapeCount();
}

}  // namespace

// Fills the renderers and shape indexes that the SetShape methods and ShapeBackup work from, so it
// has to run before them. Without an animator it returns at once, and then neither the look-at
// chain nor the death handler is set up.
void CharacterStatus::GetShape() {
  engine::Animator* anim = m_Animator.get();
  if (!anim) return;
  Transform* body = transform();

  // 1. The model root and, on a girl, the skirt's lift shapes.
  Transform* mesh = body->Find("Mesh");
  if (mesh && Sex == 1) {
    if (engine::SkinnedMeshRenderer* skirt = SkinOf(mesh->Find("Skirt"))) {
      m_SkinnedMeshRendererSkirt = skirt;
      if (const auto& m = skirt->sharedMesh()) {
        for (int i = 0; i < m->blendShapeCount(); ++i) {
          const std::string name = m->GetBlendShapeName(i);
          if (name == "SkirtLup") ShapeKey_SkirtL = i;
          if (name == "SkirtRup") ShapeKey_SkirtR = i;
        }
      }
    }
  }

  // 2.-3. The head and the face object, by the naming of each kind of model.
  if (!Headtrm) Headtrm = anim->GetBoneTransform(HeadBone);
  // Headtrm may still be empty here, when the rig has no such bone. That is why each later search
  // below the head tests it first.
  Transform* head = Headtrm.get();
  // The searches run in a fixed order and the first hit ends them: the two names under the mesh
  // root come before the three paths under the head bone.
  Transform* face = mesh ? mesh->Find("face") : nullptr;
  if (!face && mesh) face = mesh->Find("kao");
  if (!face && head) face = head->Find("face");
  if (!face && head) face = head->Find("MobManFace/face");
  if (!face && head) face = head->Find("MobGirlFace/face");

  // 4. The face shapes; a later shape of a matching name wins.
  if (face) {
    // The position is taken from the face object, relative to its parent, and also when the object
    // has no renderer.
    HeadPos = face->localPosition();
    if (engine::SkinnedMeshRenderer* r = SkinOf(face)) {
      m_SkinnedMeshRendererFace = r;
      m_MeshFace = r->sharedMesh();
    }
    if (m_MeshFace) {
      int* faceKeys[] = {&ShapeKey_EyeSmile,     &ShapeKey_EyeClose,    &ShapeKey_EyeBigOpen,   &ShapeKey_Eyeanger,
                         &ShapeKey_MouthSmile,   &ShapeKey_MouthOpen,   &ShapeKey_MouthClose,   &ShapeKey_MouthAfraid,
                         &ShapeKey_MouthGrin,    &ShapeKey_EyeBrowAnger, &ShapeKey_EyeBrowDown, &ShapeKey_EyeBrowAfraid,
                         &ShapeKey_EyeBrowAnger2};
      // The indexes are cleared before the scan, so a second call on another face does not keep a
      // number that belonged to the earlier mesh. A shape not found stays -1, and HasShape turns
      // it away.
      for (int* k : faceKeys) *k = -1;
      for (int i = 0; i < m_MeshFace->blendShapeCount(); ++i) {
        const std::string n = m_MeshFace->GetBlendShapeName(i);
        // Three spellings lead to one index. If a mesh had "EyeSmile" at 3 and "smileeyes" at 8,
        // the loop would end with 8.
        if (n == "EyeSmile" || n == "smile eyes" || n == "smileeyes") ShapeKey_EyeSmile = i;
        if (n == "EyeClose") ShapeKey_EyeClose = i;
        if (n == "EyeBigOpen" || n == "EyeOpen") ShapeKey_EyeBigOpen = i;
        if (n == "Eyeanger") ShapeKey_Eyeanger = i;
        if (n == "MouthSmile") ShapeKey_MouthSmile = i;
        if (n == "MouthOpen") ShapeKey_MouthOpen = i;
        if (n == "MouthClose") ShapeKey_MouthClose = i;
        if (n == "MouthAfraid") ShapeKey_MouthAfraid = i;
        if (n == "MouthGrin") ShapeKey_MouthGrin = i;
        if (n == "EyeBrowAnger") ShapeKey_EyeBrowAnger = i;
        if (n == "EyeBrowDown") ShapeKey_EyeBrowDown = i;
        if (n == "EyeBrowAfraid") ShapeKey_EyeBrowAfraid = i;
        if (n == "EyeBrowAnger2") ShapeKey_EyeBrowAnger2 = i;
      }
    }
  }

  // 5. The pupils and their shapes.
  Transform* pupil = mesh ? mesh->Find("pupil") : nullptr;
  // The pupils may hang under the mesh root, the face or the head. When none of the three has
  // them, SkinOf gets null and the eye fields keep their values.
  if (!pupil && face) pupil = face->Find("pupil");
  if (!pupil && head) pupil = head->Find("eyes/pupil");
  if (engine::SkinnedMeshRenderer* r = SkinOf(pupil)) {
    m_SkinnedMeshRendererEyes = r;
    m_MeshEyes = r->sharedMesh();
    if (m_MeshEyes) {
      for (int i = 0; i < m_MeshEyes->blendShapeCount(); ++i) {
        const std::string n = m_MeshEyes->GetBlendShapeName(i);
        if (n == "EyeSmall") ShapeKey_EyeSmall = i;
        if (n == "EyeBig") ShapeKey_EyeBig = i;
        if (n == "EyeSlim") ShapeKey_EyeSlim = i;
        if (n == "EyeFat") ShapeKey_EyeFat = i;
      }
    }
  }

  // 6. The melee weapon among the children comes with the weapons.

  // 7. The look-at chain: the eye bones of a rigged model, else the humanoid's.
  if (!lookatIK) lookatIK = GetComponent<packages::ik::LookAtIK>();
  if (packages::ik::LookAtIK* ik = lookatIK.get()) {
    // The long bone path is tried only on a model that has both "Mesh" and "root" under the body.
    // Otherwise chainHead is null and both eyes come from the humanoid bones.
    Transform* chainHead =
        mesh && body->Find("root") ? body->Find("root/center/groove/upper body/upper body2/neck/head") : nullptr;
    Transform* left = chainHead ? chainHead->Find("eyes") : nullptr;
    // Each eye falls back by itself, so one may come from the named bones and the other from the
    // humanoid.
    if (!left) left = anim->GetBoneTransform(engine::HumanBodyBones::LeftEye);
    Transform* right = chainHead ? chainHead->Find("eye_R_") : nullptr;
    if (!right) right = anim->GetBoneTransform(engine::HumanBodyBones::RightEye);
    eyes = left;
    eyeR = right;
    // The left eye decides whether the chain is rebuilt; a right eye is added if there is one.
    // Without a left eye the solver keeps the chain it has, but the weights below are still set.
    if (left) {
      // The solver's own spine is copied out before SetChain, which takes the whole chain at once.
      // So head and eyes are replaced while the spine bones stay the same, less the entries
      // without a transform.
      std::vector<Transform*> spine;
      for (auto& b : ik->solver.spine)
        if (b.transform) spine.push_back(b.transform.get());
      std::vector<Transform*> eyeBones{left};
      if (right) eyeBones.push_back(right);
      ik->solver.SetChain(spine, head, eyeBones, body);
    }
    // The solver starts with half weight on the head and none on the eyes; the two flags raise
    // these to 0.7 and 0.05 independently. A later call of GetShape writes these values over the
    // ones given through SetLookAtHeadWeight and SetLookAtEyesWeight.
    ik->solver.headWeight = 0.5f;
    ik->solver.eyesWeight = 0.0f;
    if (LookAt_HeadRotate) ik->solver.headWeight = 0.7f;
    if (LookAt_EyeRotate) ik->solver.eyesWeight = 0.05f;
  }

  // 8. Death of a body with health.
  if (HPMax > 0 && !deathToken_.value) {
    // The token also marks that the handler is registered, so calling GetShape again does not add
    // a second one. The handler captures this, so the registration must not outlive the component.
    deathToken_.value = packages::controller::EventHandler::RegisterEvent<engine::Vector3, engine::Vector3,
                                                                           engine::GameObject*>(
        gameObject(), "OnDeathDetails",
        [this](const engine::Vector3&, const engine::Vector3&, engine::GameObject* attacker) {
          OnDeathDetails(attacker);
        });
  }
}

// Records the rest weights that SetShapeReset goes back to. Call it after GetShape and before any
// expression is set: a smile showing at this moment would be recorded as the resting face.
void CharacterStatus::ShapeBackup() {
  const engine::SkinnedMeshRenderer* face = m_SkinnedMeshRendererFace.get();
  // A missing shape gives -1 rather than 0, because 0 is a valid rest weight. SetShapeReset tells
  // the two apart by testing for 0 or more.
  auto weight = [face](int index) { return HasShape(face, index) ? face->GetBlendShapeWeight(index) : -1.0f; };
  // The smiling eyes rest at the weight the closed eyes had at start.
  ShapeWeight_EyeSmileBU = HasShape(face, ShapeKey_EyeSmile) ? weight(ShapeKey_EyeClose) : -1.0f;
  ShapeWeight_EyeCloseBU = weight(ShapeKey_EyeClose);
  ShapeWeight_EyeBigOpenBU = weight(ShapeKey_EyeBigOpen);
  ShapeWeight_EyeangerBU = weight(ShapeKey_Eyeanger);
  ShapeWeight_MouthSmileBU = weight(ShapeKey_MouthSmile);
  ShapeWeight_MouthOpenBU = weight(ShapeKey_MouthOpen);
  ShapeWeight_MouthCloseBU = weight(ShapeKey_MouthClose);
  ShapeWeight_MouthAfraidBU = weight(ShapeKey_MouthAfraid);
  ShapeWeight_MouthGrinBU = weight(ShapeKey_MouthGrin);
  ShapeWeight_EyeBrowAngerBU = weight(ShapeKey_EyeBrowAnger);
  ShapeWeight_EyeBrowDownBU = weight(ShapeKey_EyeBrowDown);
  ShapeWeight_EyeBrowAfraidBU = weight(ShapeKey_EyeBrowAfraid);
  ShapeWeight_EyeBrowAnger2BU = weight(ShapeKey_EyeBrowAnger2);
  ShapeWeight_EyeBrowFatBU = weight(ShapeKey_EyeBrowFat);
  const engine::SkinnedMeshRenderer* pupils = m_SkinnedMeshRendererEyes.get();
  // The pupils have a renderer and mesh of their own, so their indexes must be tested against that
  // mesh and not against the face's.
  auto eyeWeight = [pupils](int index) {
    return HasShape(pupils, index) ? pupils->GetBlendShapeWeight(index) : -1.0f;
  };
  ShapeWeight_EyeSmallBU = eyeWeight(ShapeKey_EyeSmall);
  ShapeWeight_EyeBigBU = eyeWeight(ShapeKey_EyeBig);
  ShapeWeight_EyeSlimBU = eyeWeight(ShapeKey_EyeSlim);
  ShapeWeight_EyeFatBU = eyeWeight(ShapeKey_EyeFat);
}

// A shape the model lacks is skipped silently, which lets the expression methods set weights
// without testing each index.
void CharacterStatus::SetFaceWeight(int index, float weight) {
  engine::SkinnedMeshRenderer* face = m_SkinnedMeshRendererFace.get();
  if (HasShape(face, index)) face->SetBlendShapeWeight(index, weight);
}

// The same for the pupils' renderer. An index found on the face must not be passed here, since
// both meshes count from 0.
void CharacterStatus::SetEyesWeight(int index, float weight) {
  engine::SkinnedMeshRenderer* pupils = m_SkinnedMeshRendererEyes.get();
  if (HasShape(pupils, index)) pupils->SetBlendShapeWeight(index, weight);
}

// A missing shape reads as 0, so SetShapeSmile on a face without closed eyes works out 100 - 0 and
// smiles fully.
float CharacterStatus::FaceWeight(int index) const {
  const engine::SkinnedMeshRenderer* face = m_SkinnedMeshRendererFace.get();
  return HasShape(face, index) ? face->GetBlendShapeWeight(index) : 0.0f;
}

// With EyeClose at 30 the smiling eyes go to 70, so the two shapes together make 100 and the lids
// are not pushed past shut. A ResetTime of 0 or less leaves the smile on until something else
// calls SetShapeReset.
void CharacterStatus::SetShapeSmile(float ResetTime) {
  if (!m_SkinnedMeshRendererFace) return;
  // Eyes already half shut only close the rest of the way.
  SetFaceWeight(ShapeKey_EyeSmile, 100 - FaceWeight(ShapeKey_EyeClose));
  SetFaceWeight(ShapeKey_MouthSmile, 100);
  engine::Debug::Log("SetShapeSmile()  ShapeKey_EyeSmile=" + std::to_string(ShapeKey_EyeSmile) +
                     " ShapeKey_MouthSmile= " + std::to_string(ShapeKey_MouthSmile) + " name=" + gameObject()->name);
  // The timer runs the common reset, not an undo of this smile alone. Another expression set in
  // the meantime is taken down with it.
  if (ResetTime > 0) Invoke("SetShapeReset", ResetTime);
}

void CharacterStatus::SetShapeMouthSmile(float ResetTime) {
  if (!m_SkinnedMeshRendererFace) return;
  SetFaceWeight(ShapeKey_MouthSmile, 100);
  engine::Debug::Log("SetShapeMouthSmile()   ShapeKey_MouthSmile= " + std::to_string(ShapeKey_MouthSmile) +
                     " name=" + gameObject()->name);
  if (ResetTime > 0) Invoke("SetShapeReset", ResetTime);
}

// AddMood calls this with 0, so the angry brows have no timer of their own there and stay until a
// reset.
void CharacterStatus::SetShapeAnger(float ResetTime) {
  if (!m_SkinnedMeshRendererFace) return;
  SetFaceWeight(ShapeKey_EyeBrowAnger, 100);
  engine::Debug::Log("SetShapeAnger()  ShapeKey_EyeBrowAnger=" + std::to_string(ShapeKey_EyeBrowAnger) +
                     " name=" + gameObject()->name);
  if (ResetTime > 0) Invoke("SetShapeReset", ResetTime);
}

void CharacterStatus::SetShapeEyeSmall(float ResetTime) {
  // This one works on the pupils, so it depends on their renderer and not on the face's.
  if (!m_SkinnedMeshRendererEyes) return;
  SetEyesWeight(ShapeKey_EyeSmall, 100);
  engine::Debug::Log("SetShapeEyeSmall()  ShapeKey_EyeSmall=" + std::to_string(ShapeKey_EyeSmall) +
                     " name=" + gameObject()->name);
  if (ResetTime > 0) Invoke("SetShapeReset", ResetTime);
}

void CharacterStatus::SetShapeMouthOpen(float ResetTime) {
  if (!m_SkinnedMeshRendererFace) return;
  // The closed shape is taken off first, as blend shapes add up and both at 100 would distort the
  // mouth. SetShapeReset puts MouthClose back to 100.
  SetFaceWeight(ShapeKey_MouthClose, 0);
  SetFaceWeight(ShapeKey_MouthOpen, 100);
  if (ResetTime > 0) Invoke("SetShapeReset", ResetTime);
}

// Sets no timer; the eyes stay shut until SetShapeReset restores the weight recorded at start.
void CharacterStatus::SetShapeEyeClose() { SetFaceWeight(ShapeKey_EyeClose, 100); }

// Switches the pupils' whole renderer: false hides them, true shows them. SetShapeReset also turns
// it back on.
void CharacterStatus::SetShapeEyeWhite(bool bl) {
  if (engine::SkinnedMeshRenderer* pupils = m_SkinnedMeshRendererEyes.get()) pupils->SetEnabled(bl);
}

// Both lift shapes go to 0 rather than to a recorded weight, since ShapeBackup records none for
// the skirt.
void CharacterStatus::SetShapeSkirtReset() {
  engine::SkinnedMeshRenderer* skirt = m_SkinnedMeshRendererSkirt.get();
  if (!HasShape(skirt, ShapeKey_SkirtL)) return;
  skirt->SetBlendShapeWeight(ShapeKey_SkirtL, 0);
  if (HasShape(skirt, ShapeKey_SkirtR)) skirt->SetBlendShapeWeight(ShapeKey_SkirtR, 0);
}

// Works in two passes: expression shapes go to fixed values first, then recorded weights are laid
// over them. With a backup of 20 the mouth's smile goes to 0 and then 20; with -1 it stays at 0.
// The order must be kept, or the zeros would wipe out the restored weights.
void CharacterStatus::SetShapeReset() {
  // Everything below hangs on the face mesh, the pupils and the two mouth fields at the end
  // included.
  if (!m_MeshFace || m_MeshFace->blendShapeCount() == 0) return;
  SetFaceWeight(ShapeKey_MouthClose, 100);
  if (engine::SkinnedMeshRenderer* pupils = m_SkinnedMeshRendererEyes.get()) {
    pupils->SetEnabled(true);
    // Shape 0 of the pupils is cleared whatever its name. EyeSmall is restored further down, so if
    // it is shape 0 its recorded weight still wins.
    if (HasShape(pupils, 0)) pupils->SetBlendShapeWeight(0, 0);
  }
  SetFaceWeight(ShapeKey_EyeSmile, 0);
  SetFaceWeight(ShapeKey_MouthSmile, 0);
  SetFaceWeight(ShapeKey_EyeBrowAnger, 0);
  // Back to the weights of start; a weight never taken leaves the shape at 0.
  auto restore = [this](int index, float backup) {
    if (backup >= 0) SetFaceWeight(index, backup);
  };
  restore(ShapeKey_EyeClose, ShapeWeight_EyeCloseBU);
  // The smile's eyes come back only on a face that also has the angry brows.
  if (HasShape(m_SkinnedMeshRendererFace.get(), ShapeKey_EyeBrowAnger)) {
    restore(ShapeKey_EyeBrowAnger, ShapeWeight_EyeBrowAngerBU);
    if (HasShape(m_SkinnedMeshRendererFace.get(), ShapeKey_EyeSmile)) restore(ShapeKey_EyeSmile, ShapeWeight_EyeSmileBU);
  }
  restore(ShapeKey_MouthSmile, ShapeWeight_MouthSmileBU);
  if (ShapeWeight_EyeSmallBU >= 0) SetEyesWeight(ShapeKey_EyeSmall, ShapeWeight_EyeSmallBU);
  KutiOpenFlag = false;
  Kutipaku = 0;
}

// GetShape looks up lookatIK; while that is empty, this and the two setters below do nothing and
// the value is not kept for later.
void CharacterStatus::SetLookAtHeadWeight(float w) {
  if (packages::ik::LookAtIK* ik = lookatIK.get()) ik->solver.headWeight = w;
}

void CharacterStatus::SetLookAtEyesWeight(float w) {
  if (packages::ik::LookAtIK* ik = lookatIK.get()) ik->solver.eyesWeight = w;
}

void CharacterStatus::SetLookAtTarget(Transform* target) {
  if (packages::ik::LookAtIK* ik = lookatIK.get()) ik->solver.target = target;
}

}  // namespace game
