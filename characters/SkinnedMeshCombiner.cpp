/*
 * Collects the skinned renderers of a character, appends their vertices, weights and expression
 * shapes in one fixed order, and puts the result on a single renderer. Combine does the work,
 * called from Awake or from Start depending on runAtCreationInstead. Bone indices are either
 * shifted by the bones already gathered or looked up by name under rootBoneCombine. The first kept
 * renderer decides the shapes, the shadow settings and the starting material, so the order of the
 * sources matters. Working data sits in static lists shared by all combiners, so two merges must
 * not overlap.
 */
#include "characters/SkinnedMeshCombiner.h"

#include <algorithm>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Geometry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

using engine::GameObject;
using engine::Matrix4x4;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;

std::vector<std::vector<SkinnedMeshCombiner::BlendShapeFrame>> SkinnedMeshCombiner::blendFrames;
std::vector<engine::BoneWeight> SkinnedMeshCombiner::boneWeights;
std::vector<engine::CombineInstance> SkinnedMeshCombiner::combineInstances;
// The position in this list is what counts: shape i of the first mesh is written out under name i,
// whatever its own name is. The list has BlendShapeCount entries, and Combine relies on that when
// it indexes it.
const std::vector<std::string> SkinnedMeshCombiner::blendshapeNames = {
    "Blink_Left", "Blink_Right", "BrowsDown_Left", "BrowsDown_Right", "BrowsIn_Left", "BrowsIn_Right",
    "BrowsOuterLower_Left", "BrowsOuterLower_Right", "BrowsUp_Left", "BrowsUp_Right", "CheekPuff_Left",
    "CheekPuff_Right", "EyesWide_Left", "EyesWide_Right", "Frown_Left", "Frown_Right", "JawBackward", "JawForward",
    "JawRotateY_Left", "JawRotateY_Right", "JawRotateZ_Left", "JawRotateZ_Right", "Jaw_Down", "Jaw_Left",
    "Jaw_Right", "Jaw_Up", "LowerLipDown_Left", "LowerLipDown_Right", "LowerLipIn", "LowerLipOut",
    "Midmouth_Left", "Midmouth_Right", "MouthDown", "MouthNarrow_Left", "MouthNarrow_Right", "MouthOpen",
    "MouthUp", "MouthWhistle_NarrowAdjust_Left", "MouthWhistle_NarrowAdjust_Right", "NoseScrunch_Left",
    "NoseScrunch_Right", "Smile_Left", "Smile_Right", "Squint_Left", "Squint_Right", "TongueUp", "UpperLipIn",
    "UpperLipOut", "UpperLipUp_Left", "UpperLipUp_Right"};

namespace {

// Walks depth first, parent before children. A transform's place in the list becomes its bone
// index in the merged mesh, so the root is bone 0.
void Number(Transform* t, std::vector<Transform*>& out) {
  out.push_back(t);
  for (int i = 0; i < t->childCount(); ++i) Number(t->GetChild(i), out);
}

// A delta array of n entries, from the frame when the mesh has it.
struct Deltas {
  std::vector<Vector3> v, n, t;
};

}  // namespace

void SkinnedMeshCombiner::Awake() {
  if (runAtCreationInstead && enabled()) Combine();
}

void SkinnedMeshCombiner::Start() {
  if (!runAtCreationInstead) Combine();
  // Combine leaves the object at the world origin; from here on it rests at its parent's origin
  // instead.
  transform()->SetLocalPosition({0, 0, 0});
  transform()->SetLocalRotation(engine::Quaternion::identity());
}

void SkinnedMeshCombiner::Combine() {
  engine::Animator* animator = GetComponentInParent<engine::Animator>();
  // The animator is off during the merge so that it can't pose the bones while their matrices are
  // read. Both exits turn it on again, but only if it was on before.
  const bool animatorWasOn = animator && animator->enabled();
  if (animator) animator->SetEnabled(false);

  // The object's own renderer receives the merge; it is never a source.
  auto* own = GetComponent<SkinnedMeshRenderer>();
  std::vector<SkinnedMeshRenderer*> listed;
  if (smRenderers.empty()) {
    for (SkinnedMeshRenderer* r : gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(false))
      if (r != own) listed.push_back(r);
  } else {
    for (const auto& h : smRenderers)
      if (h && h.get() != own) listed.push_back(h.get());
  }
  // Has to come before the sources are destroyed, since it reads their bind poses, and before the
  // new bind poses are computed from where the bones stand.
  if (doRestoreBindPose) RestoreBindPose();

  // Only the active renderers are merged; the others' objects go.
  std::vector<SkinnedMeshRenderer*> kept;
  // This also applies to renderers listed by hand: one that is inactive or has no mesh loses its
  // whole object, even when nothing is left to merge afterwards.
  for (SkinnedMeshRenderer* r : listed) {
    if (r->gameObject()->activeInHierarchy() && r->sharedMesh())
      kept.push_back(r);
    else
      engine::Destroy(r->gameObject());
  }
  if (kept.empty()) {
    engine::Debug::LogWarning("SkinnedMeshCombiner: nothing to merge on " + gameObject()->name);
    if (animator && animatorWasOn) animator->SetEnabled(true);
    return;
  }
  const engine::Mesh& first = *kept.front()->sharedMesh();
  const bool carry = !ignoreBlendshapes && first.blendShapeCount() > 0;
  // A first mesh with 60 shapes gives 50, one with 12 gives 12 and a warning. The cap keeps i
  // inside blendshapeNames.
  const int shapes = carry ? std::min(first.blendShapeCount(), BlendShapeCount) : 0;
  if (carry && first.blendShapeCount() < BlendShapeCount)
    engine::Debug::LogWarning("SkinnedMeshCombiner: the first mesh has " + std::to_string(first.blendShapeCount()) +
                              " expression shapes; only those are carried");
  // Read now, because the loop below destroys the renderers these come from.
  std::shared_ptr<engine::Material> material = kept.front()->sharedMaterial();
  const engine::ShadowCastingMode shadows = kept.front()->shadowCastingMode;
  const bool receive = kept.front()->receiveShadows;

  // With the object at the origin and unrotated, the sources' world matrices can serve to place
  // their vertices. It must happen before those matrices are taken, as sources below this object
  // move with it.
  transform()->SetPositionAndRotation({0, 0, 0}, engine::Quaternion::identity());
  blendFrames.clear();
  boneWeights.clear();
  combineInstances.clear();

  std::vector<Transform*> numbered;
  std::map<std::string, int> byName;
  if (Transform* root = rootBoneCombine.get()) {
    Number(root, numbered);
    for (size_t i = 0; i < numbered.size(); ++i)
      if (!byName.emplace(numbered[i]->gameObject()->name, static_cast<int>(i)).second)
        engine::Debug::LogWarning("SkinnedMeshCombiner: two bones named " + numbered[i]->gameObject()->name);
  }

  std::vector<engine::Handle<Transform>> bones;
  int boneOffset = 0;
  blendFrames.resize(static_cast<size_t>(shapes));
  for (size_t ri = 0; ri < kept.size(); ++ri) {
    SkinnedMeshRenderer* r = kept[ri];
    const engine::Mesh& m = *r->sharedMesh();
    const size_t n = static_cast<size_t>(m.vertexCount());
    for (int i = 0; i < shapes; ++i) {
      auto& combined = blendFrames[static_cast<size_t>(i)];
      // A later mesh feeds a combined shape from its shape of the same name.
      const int src = ri == 0 ? i : m.GetBlendShapeIndex(first.GetBlendShapeName(i));
      // The first mesh lays down the frames and their weights; later meshes just append deltas to
      // them.
      if (ri == 0)
        for (int f = 0; f < m.GetBlendShapeFrameCount(i); ++f)
          combined.push_back({"Facial_Blends." + blendshapeNames[static_cast<size_t>(i)], m.GetBlendShapeFrameWeight(i, f), {}, {}, {}});
      for (size_t f = 0; f < combined.size(); ++f) {
        // Each mesh adds exactly n deltas to a frame, zeros where it lacks the shape or the frame,
        // so that entry k still belongs to merged vertex k. A 1000-vertex body followed by 200
        // vertices of hair without the shape gives 1200 entries, the last 200 zero.
        Deltas d{std::vector<Vector3>(n, Vector3{0, 0, 0}), std::vector<Vector3>(n, Vector3{0, 0, 0}),
                 std::vector<Vector3>(n, Vector3{0, 0, 0})};
        if (src >= 0 && m.GetBlendShapeFrameCount(src) > static_cast<int>(f)) {
          Deltas got;
          if (m.GetBlendShapeFrameVertices(src, static_cast<int>(f), got.v, got.n, got.t)) {
            // An array of another length is dropped in favour of the zeros, since it would shift
            // the deltas of the meshes that follow.
            if (got.v.size() == n) d.v = std::move(got.v);
            if (got.n.size() == n) d.n = std::move(got.n);
            if (got.t.size() == n) d.t = std::move(got.t);
          }
        }
        auto& frame = combined[f];
        frame.deltaVertices.insert(frame.deltaVertices.end(), d.v.begin(), d.v.end());
        frame.deltaNormals.insert(frame.deltaNormals.end(), d.n.begin(), d.n.end());
        frame.deltaTangents.insert(frame.deltaTangents.end(), d.t.begin(), d.t.end());
      }
    }

    // Bone weights onto the merged bone list.
    auto remap = [&](int index) {
      // Without a root the bone lists are simply joined: after a first mesh with 60 bones, index 3
      // of the second becomes 63.
      if (numbered.empty()) return index + boneOffset;
      const size_t b = static_cast<size_t>(index);
      Transform* bone = b < r->bones.size() ? r->bones[b].get() : nullptr;
      auto it = bone ? byName.find(bone->gameObject()->name) : byName.end();
      if (it != byName.end()) return it->second;
      engine::Debug::LogWarning("SkinnedMeshCombiner: bone " + std::to_string(index) + " of " + r->gameObject()->name +
                                " has no namesake under " + rootBoneCombine->gameObject()->name);
      // A bone that can't be matched falls back to index 0, which is the root itself.
      return 0;
    };
    const std::vector<engine::BoneWeight>& weights = m.boneWeights();
    for (size_t v = 0; v < n; ++v) {
      // Vertices past the end of the weight list get a default entry, so the merged list has one
      // entry per vertex.
      engine::BoneWeight w = v < weights.size() ? weights[v] : engine::BoneWeight{0, 0, 0, 0, 1, 0, 0, 0};
      w.boneIndex0 = remap(w.boneIndex0);
      w.boneIndex1 = remap(w.boneIndex1);
      w.boneIndex2 = remap(w.boneIndex2);
      w.boneIndex3 = remap(w.boneIndex3);
      boneWeights.push_back(w);
    }
    if (numbered.empty()) bones.insert(bones.end(), r->bones.begin(), r->bones.end());
    // Raised after this mesh's weights are remapped, by the same number of bones that was just
    // joined to the list.
    boneOffset += static_cast<int>(r->bones.size());
    combineInstances.push_back({r->sharedMesh(), -1, r->localToWorldMatrix()});
    engine::Destroy(r->gameObject());
  }
  if (!numbered.empty()) {
    bones.clear();
    // Same order as the indices stored in byName, which is what makes the remapped weights point
    // at the right transforms.
    for (Transform* t : numbered) bones.emplace_back(t);
  }
  std::vector<Matrix4x4> bindposes;
  const Matrix4x4 self = transform()->worldToLocalMatrix();
  // The pose the bones have at this moment becomes the rest pose of the merged skin. A missing
  // bone gets an identity matrix to keep the two lists aligned.
  for (const auto& b : bones) bindposes.push_back(b ? b->worldToLocalMatrix() * self : Matrix4x4(1.0f));

  auto mesh = std::make_shared<engine::Mesh>(gameObject()->name + " (Combined)");
  mesh->CombineMeshes(combineInstances, true, true);
  mesh->SetBoneWeights(boneWeights);
  mesh->SetBindposes(bindposes);
  // Shapes go in after the vertices are merged, as their delta arrays are as long as the merged
  // vertex list.
  for (const auto& shape : blendFrames)
    for (const BlendShapeFrame& f : shape)
      mesh->AddBlendShapeFrame(f.name, f.weight, f.deltaVertices, f.deltaNormals, f.deltaTangents);
  mesh->RecalculateBounds();

  SkinnedMeshRenderer* merged = own ? own : gameObject()->AddComponent<SkinnedMeshRenderer>();
  merged->SetSharedMesh(mesh);
  merged->shadowCastingMode = shadows;
  merged->receiveShadows = receive;
  if (material) merged->SetSharedMaterial(material);
  merged->bones = bones;

  if (engine::LODGroup* group = lod.get()) {
    std::vector<engine::LOD> levels = group->GetLODs();
    if (bakeToLOD >= 0 && static_cast<size_t>(bakeToLOD) < levels.size()) {
      auto& rs = levels[static_cast<size_t>(bakeToLOD)].renderers;
      // The sources were marked for destruction above, so this clears them, and any dead handles,
      // out of the chosen level before the merged renderer takes their place. The other levels
      // keep their lists.
      std::erase_if(rs, [](const engine::Handle<engine::Renderer>& h) {
        return !h || h->gameObject()->isDestroying();
      });
      rs.emplace_back(merged);
      group->SetLODs(levels);
      group->RecalculateBounds();
    } else {
      engine::Debug::LogWarning("SkinnedMeshCombiner: no level " + std::to_string(bakeToLOD));
    }
  }
  // Replaces the material taken from the first source.
  if (!randomMaterials.empty())
    merged->SetSharedMaterial(
        randomMaterials[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomMaterials.size())))]);
  if (animator && animatorWasOn) animator->SetEnabled(true);
}

void SkinnedMeshCombiner::RestoreBindPose() {
  // Starting at the parent takes in renderers that sit beside this object as well as those below
  // it.
  Transform* top = transform()->parent() ? transform()->parent() : transform();
  std::vector<SkinnedMeshRenderer*> renderers = top->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true);
  // The first bind pose found for a bone wins, so for a shared bone the renderer with the fewest
  // bones decides. The stable sort keeps ties in the order they were found.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const SkinnedMeshRenderer* a, const SkinnedMeshRenderer* b) { return a->bones.size() < b->bones.size(); });
  std::map<Transform*, Matrix4x4> bind;
  std::vector<Transform*> order;
  for (SkinnedMeshRenderer* r : renderers) {
    const auto& poses = r->sharedMesh() ? r->sharedMesh()->bindposes() : std::vector<Matrix4x4>{};
    for (size_t i = 0; i < r->bones.size() && i < poses.size(); ++i) {
      Transform* b = r->bones[i].get();
      if (b && bind.emplace(b, poses[i]).second) order.push_back(b);
    }
  }
  for (Transform* b : order) {
    const Matrix4x4& B = bind[b];
    auto parent = b->parent() ? bind.find(b->parent()) : bind.end();
    // The inverse of a bind pose is the bone's place in mesh space, so this is the parent's bind
    // pose times the inverse of the bone's own. With a parent resting at height 1 and a child at
    // height 3, the child's local height becomes 2. If the parent has no bind pose, the mesh-space
    // place is used as the local one.
    const Matrix4x4 local = parent != bind.end() ? glm::inverse(B * glm::inverse(parent->second)) : glm::inverse(B);
    const glm::vec3 c0(local[0]), c1(local[1]), c2(local[2]), c3(local[3]);
    b->SetLocalPosition({c3.x, c3.y, c3.z});
    // glm matrices are stored by column: the third is the forward axis, the second the up axis,
    // the fourth the position. The lengths of the first three give the scale.
    b->SetLocalRotation(engine::Quaternion::LookRotation({c2.x, c2.y, c2.z}, {c1.x, c1.y, c1.z}));
    b->SetLocalScale({glm::length(c0), glm::length(c1), glm::length(c2)});
  }
  engine::Debug::Log("Reset " + std::to_string(order.size()) + " bones to bind pose");
}

}  // namespace game
