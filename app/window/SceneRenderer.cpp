/*
 * Draws the main camera's view of the scene with OpenGL 3.3 shaders, at a size that may differ
 * from the window's. A frame picks its lights, sorts the visible renderers into lists (instanced
 * batches, bodies posed by bones in the vertex shader, and triangles built in world space on the
 * CPU), then draws the opaque lists before the blended ones. GPU copies of meshes sit in caches
 * keyed by the mesh's address, checked by its version, stamped with the frame counter and freed
 * after a spell without use. Init must succeed before more than a clear is drawn, and the GL
 * context must be current throughout. The number of lamps chosen picks the shader program for the
 * whole frame, so it has to be settled before uniforms are set or anything is drawn.
 */
#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/GlApi.h"
#include "engine/Engine.h"
#include "engine/render/Render.h"

namespace app {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// The sun and the ambient light are summed per vertex (exact on the flat
// faces most of the town is made of); lamps are per pixel, so a lamp lights a
// pool on a large floor. Fog goes by view depth, which interpolates exactly
// across a face (as the phone's fog does).
// SKINNED: the vertex follows up to four bones whose matrices (bone x bind
// pose, three rows each) sit in a texture buffer from the instance's first
// bone on; the pose costs the CPU nothing per vertex.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 aColor;
#if SKINNED
layout(location = 10) in uvec4 aBones;
layout(location = 11) in vec4 aWeights;
layout(location = 12) in float aBoneBase;  // first matrix of this body; its bone count + 1 is the no-bone fallback
layout(location = 13) in float aBoneCount;
uniform samplerBuffer uBoneRows;
#else
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;  // the model matrix's inverse transpose
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
#endif
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec3 vWorld;
out vec3 vNormal;
out float vDepth;
out vec3 vLight;
out vec4 vColor;
void main() {
#if SKINNED
  int base = int(aBoneBase + 0.5);
  int count = int(aBoneCount + 0.5);
  // Most vertices follow one bone: its three rows, then the others only where
  // a vertex has them (the software renderer skips a branch no vertex takes).
  int b0 = int(aBones.x);
  bool first = aWeights.x > 0.0 && b0 < count;
  float rest = aWeights.y + aWeights.z + aWeights.w;
  int at = (base + (first ? b0 : count)) * 3;
  float k0 = first ? aWeights.x : (rest > 0.0 ? 0.0 : 1.0);
  vec4 r0 = k0 * texelFetch(uBoneRows, at);
  vec4 r1 = k0 * texelFetch(uBoneRows, at + 1);
  vec4 r2 = k0 * texelFetch(uBoneRows, at + 2);
  if (rest > 0.0) {
    for (int k = 1; k < 4; ++k) {
      float w = aWeights[k];
      int b = int(aBones[k]);
      if (w > 0.0 && b < count) {
        int bt = (base + b) * 3;
        r0 += w * texelFetch(uBoneRows, bt);
        r1 += w * texelFetch(uBoneRows, bt + 1);
        r2 += w * texelFetch(uBoneRows, bt + 2);
      }
    }
  }
  vec4 p = vec4(aPos, 1.0);
  vec4 world = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
  vec3 n = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
#else
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
#endif
  vWorld = world.xyz;
  float len = length(n);
  if (len > 1e-5) {
    n /= len;
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vLight = ambient + uSunColor * max(dot(n, -uSunDirection), 0.0);
  } else {
    vLight = vec3(1.0);  // unlit (lines)
  }
  vNormal = n;
  vColor = aColor;
  vDepth = -(uView * world).z;
  gl_Position = uViewProj * world;
}
)";

// Compiled once per lamp count (LAMPS is defined in front): the software
// renderer runs every branch, so lamps that are not there must cost nothing.
const char* kFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vDepth;
in vec3 vLight;
in vec4 vColor;
#if LAMPS > 0
uniform vec4 uPointPosition[LAMPS];  // xyz, range
uniform vec4 uPointDirection[LAMPS]; // xyz, cosine of the half cone (below -1: all round)
uniform vec3 uPointColor[LAMPS];
#endif
uniform int uFogMode;            // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;         // start, end, density
out vec4 fragColor;
void main() {
  vec3 light = vLight;
#if LAMPS > 0
  float nn = dot(vNormal, vNormal);
  vec3 n = vNormal * inversesqrt(max(nn, 1e-12));
  float lit = nn > 1e-6 ? 1.0 : 0.0;
  for (int i = 0; i < LAMPS; ++i) {
    vec3 d = uPointPosition[i].xyz - vWorld;
    float range = uPointPosition[i].w;
    float d2 = dot(d, d);
    if (d2 < range * range && d2 > 1e-8) {
      float inv = inversesqrt(d2);
      vec3 l = d * inv;
      float att = 1.0 - d2 * inv / range;
      att *= att;
      float cosCone = uPointDirection[i].w;
      if (cosCone >= -1.0) att *= smoothstep(cosCone, mix(cosCone, 1.0, 0.2), dot(-l, uPointDirection[i].xyz));
      light += uPointColor[i] * (att * lit * max(dot(n, l), 0.0));
    }
  }
#endif
  vec3 c = vColor.rgb * light;
  if (uFogMode != 0) {
    float dist = max(vDepth, 0.0);
    float f = 1.0;
    if (uFogMode == 1) {
      float span = uFogParams.y - uFogParams.x;
      f = span > 0.0 ? clamp((uFogParams.y - dist) / span, 0.0, 1.0) : (dist < uFogParams.y ? 1.0 : 0.0);
    } else if (uFogMode == 2) {
      f = clamp(exp(-uFogParams.z * dist), 0.0, 1.0);
    } else {
      float k = uFogParams.z * dist;
      f = clamp(exp(-k * k), 0.0, 1.0);
    }
    c = mix(uFogColor, c, f);
  }
  fragColor = vec4(c, vColor.a);
}
)";

// Locations 2 to 9 of the unskinned vertex shader, which advance once per instance. Upload enables
// them in the mesh's vertex array and DrawBatches points them at the data, so a new per-instance
// input means changing the shader, Instance, this count and DrawBatches together.
constexpr int kInstanceAttributes = 8;  // four matrix columns, colour, three normal columns
// Prune runs on every 60th frame and wants strictly more than this many frames without use, so an
// unused mesh goes 121 to 180 frames after it was last drawn.
constexpr uint64_t kPruneAfterFrames = 120;
// Round shapes smaller than this share of their distance (about 25 pixels tall
// at 720 lines) are drawn with the coarse mesh.
constexpr float kCoarseBelow = 0.06f;
// A light created between two searches can stay dark for up to this many frames; one already in
// the list reacts at once.
constexpr uint64_t kLightRefreshFrames = 15;
// Meshes smaller than this share of their distance are drawn with their far
// version: a body under about 35 pixels across at 720 lines, a face or hair
// (whose features show sooner) under about 25.
constexpr float kFarBodyBelow = 0.06f;
// Compared with the diagonal of the mesh's bounds: a face with a diagonal of 0.4 switches to its
// far version beyond 10 units (10 * 0.04 = 0.4).
constexpr float kFarMeshBelow = 0.04f;
// Triangles queued before the driver is told to start on them.
constexpr size_t kFlushTriangles = 40000;

// Decides which pass a colour belongs to, and is part of the batch key. The margin below 1 absorbs
// rounding: an alpha of 254/255 (0.996) still counts as opaque, 253/255 (0.992) is blended.
bool Transparent(const Color& c) { return c.a < 0.995f; }

// Writes four floats, so dst must have room for all of them; used for the colour fields of the
// instance and vertex structs.
void Put(float* dst, const Color& c) {
  dst[0] = c.r;
  dst[1] = c.g;
  dst[2] = c.b;
  dst[3] = c.a;
}

// Scales colour by a light's strength and leaves alpha at 1. Nothing is clamped, so an intensity
// of 2 gives channels above 1, as light sums need.
Color Rgb(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// Wraps into 0 to 1 for negative input too, because floor rounds down: -0.25 gives -0.25 + 1 =
// 0.75. Hue shifts rely on that.
float Fract(float x) { return x - std::floor(x); }

// A rotation taking +Y onto `dir` (unit).
Matrix4x4 AlignY(const Vector3& dir) {
  // The general case turns about the cross product of +Y and dir by the angle between them. That
  // product shrinks to nothing when the two are parallel or opposite and could not be normalised,
  // so both cases, within about 0.8 degrees, are answered first: no turn, or a half turn about X.
  glm::vec3 y(0, 1, 0), d(dir);
  float c = glm::dot(y, d);
  if (c > 0.9999f) return Matrix4x4(1.0f);
  if (c < -0.9999f) return glm::rotate(Matrix4x4(1.0f), 3.14159265f, glm::vec3(1, 0, 0));
  glm::vec3 axis = glm::normalize(glm::cross(y, d));
  return glm::rotate(Matrix4x4(1.0f), std::acos(c), axis);
}

// A unit sphere (1 across) or capsule (2 high, 1 across), wound as the
// engine's shapes are (clockwise seen from outside).
std::shared_ptr<engine::Mesh> RoundMesh(bool capsule, int kSegments, int kRings) {
  // kRings: rings of a whole sphere; a capsule splits them at its middle.
  std::vector<Vector3> v, n;
  // For a capsule kRings must be even, so that ring kRings / 2 falls exactly on the equator; the
  // callers pass 10 and 6.
  std::vector<int> tris;
  const float pi = 3.14159265f;
  // Adds one ring of kSegments + 1 vertices at a latitude. The last vertex repeats the place of
  // the first, which closes the ring without wrapping indices. The normal is the unit direction
  // itself, and the position is that direction at radius 0.5, moved up or down by yShift.
  auto ring = [&](float lat, float yShift) {
    for (int s = 0; s <= kSegments; ++s) {
      float lon = 2.0f * pi * static_cast<float>(s) / kSegments;
      Vector3 dir{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      n.push_back(dir);
      v.push_back(dir * 0.5f + Vector3{0, yShift, 0});
    }
  };
  // Counts the rings really added, which for a capsule is one more than for a sphere: with kRings
  // 10 a sphere has 11 and a capsule 5 + 2 + 5 = 12. The triangle loop below must use this count,
  // not kRings.
  int rings = 0;
  for (int r = 0; r <= kRings; ++r) {
    float lat = -pi * 0.5f + pi * static_cast<float>(r) / kRings;
    if (!capsule) {
      ring(lat, 0);
      ++rings;
    } else if (r < kRings / 2) {
      ring(lat, -0.5f);
      ++rings;
    } else if (r == kRings / 2) {
      ring(lat, -0.5f);  // the straight middle: the equator twice
      ring(lat, 0.5f);
      rings += 2;
    } else {
      ring(lat, 0.5f);
      ++rings;
    }
  }
  // Joins neighbouring rings with two triangles per segment. a and b lie on the lower ring, c and
  // d right above them; the order {a, c, b} and {b, c, d} gives the clockwise winding that
  // DrawScene's culling expects, so reordering it would turn the shape inside out.
  const int stride = kSegments + 1;
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      int a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>(capsule ? "Capsule" : "Sphere");
  mesh->SetVertices(v);
  mesh->SetNormals(n);
  mesh->SetTriangles(tris);
  return mesh;
}

// A far version of a mesh: each sub-mesh's vertices merged on a grid of two
// cells along each of its sides, so a part keeps its place and rough extent
// in about a dozen triangles.
constexpr int kFarCells = 2;
// Gives back a mesh with as many sub-meshes as the source, in the same order, so callers can swap
// the two and keep their sub-mesh indices and colours. With two cells a side, a sub-mesh ends up
// with at most eight vertices, since cells are not shared between sub-meshes.
std::shared_ptr<engine::Mesh> Simplified(const engine::Mesh& m) {
  const auto& v = m.vertices();
  const auto& nrm = m.normals();
  const auto& weights = m.boneWeights();
  const int n = static_cast<int>(v.size());
  std::vector<Vector3> outV, outN;
  std::vector<engine::BoneWeight> outW;
  std::vector<int> counts;
  auto out = std::make_shared<engine::Mesh>(m.name + "_far");
  std::vector<std::vector<int>> subTris(static_cast<size_t>(m.subMeshCount()));
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& tris = m.GetTriangles(s);
    // The grid is fitted to the vertices this sub-mesh uses, not to the whole mesh; otherwise a
    // small part such as a hand would fall into a single cell and lose its triangles.
    engine::Bounds b;
    bool first = true;
    for (int t : tris) {
      if (t < 0 || t >= n) continue;
      if (first) {
        b = engine::Bounds(v[static_cast<size_t>(t)], {0, 0, 0});
        first = false;
      }
      b.Encapsulate(v[static_cast<size_t>(t)]);
    }
    const Vector3 lo = b.min(), size = b.size();
    // Maps a point to one of eight cells. Along a side from 0 to 2, a point at 1.5 gives 1.5 / 2 *
    // 2 = 1.5, cell 1; the far edge at 2 gives 2 and is clamped back to cell 1. The 1e-4 floor
    // avoids dividing by zero on a flat sub-mesh, whose points then share cell 0 on that axis.
    auto cellOf = [&](const Vector3& p) {
      int c[3];
      for (int a = 0; a < 3; ++a) {
        float len = std::max(size[a], 1e-4f);
        c[a] = std::clamp(static_cast<int>((p[a] - lo[a]) / len * kFarCells), 0, kFarCells - 1);
      }
      return (c[0] * kFarCells + c[1]) * kFarCells + c[2];
    };
    int cells[kFarCells * kFarCells * kFarCells];
    std::fill(std::begin(cells), std::end(cells), -1);
    std::vector<int>& outTris = subTris[static_cast<size_t>(s)];
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      int idx[3];
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        int vi = tris[t + static_cast<size_t>(k)];
        if (vi < 0 || vi >= n) {
          ok = false;
          break;
        }
        int& slot = cells[cellOf(v[static_cast<size_t>(vi)])];
        // The first vertex to reach a cell opens an output vertex for it, with zeros that are
        // summed into later. The bone weight is taken whole from that first vertex, because bone
        // indices cannot be averaged as positions can.
        if (slot < 0) {
          slot = static_cast<int>(outV.size());
          outV.push_back({0, 0, 0});
          outN.push_back({0, 0, 0});
          counts.push_back(0);
          outW.push_back(static_cast<size_t>(vi) < weights.size() ? weights[static_cast<size_t>(vi)] : engine::BoneWeight{});
        }
        idx[k] = slot;
      }
      // A triangle with two corners in the same cell has collapsed to a line or a point and is
      // left out; this is where the triangle count drops.
      if (!ok || idx[0] == idx[1] || idx[1] == idx[2] || idx[0] == idx[2]) continue;
      outTris.insert(outTris.end(), {idx[0], idx[1], idx[2]});
    }
    // Cell positions and normals: the mean of the vertices that fell in them.
    for (int t : tris) {
      if (t < 0 || t >= n) continue;
      int slot = cells[cellOf(v[static_cast<size_t>(t)])];
      outV[static_cast<size_t>(slot)] += v[static_cast<size_t>(t)];
      if (static_cast<size_t>(t) < nrm.size()) outN[static_cast<size_t>(slot)] += nrm[static_cast<size_t>(t)];
      ++counts[static_cast<size_t>(slot)];
    }
  }
  for (size_t i = 0; i < outV.size(); ++i) {
    // Up to here outV and outN hold sums. Dividing gives the mean position; the normal only needs
    // its length restored, so it is normalised instead of divided.
    if (counts[i] > 0) outV[i] /= static_cast<float>(counts[i]);
    outN[i] = outN[i].normalized();
  }
  out->SetVertices(outV);
  out->SetNormals(outN);
  out->SetSubMeshCount(m.subMeshCount());
  for (int s = 0; s < m.subMeshCount(); ++s) out->SetTriangles(subTris[static_cast<size_t>(s)], s, false);
  // Weights are set only when the source had one per vertex, since otherwise outW holds default
  // entries that say nothing about bones.
  if (weights.size() == v.size()) out->SetBoneWeights(outW);
  return out;
}

}  // namespace

// The sky's colour before a material tints it; also the background when a skybox camera has no sky
// material.
Color SceneRenderer::SkyBase() { return {0.53f, 0.71f, 0.92f, 1.0f}; }

// Colour for the clear, and the source of ambient light in skybox mode, so a change here alters
// the lighting as well. No camera gives black.
Color SceneRenderer::Background(const engine::Camera* cam) {
  if (!cam) return Color::black();
  switch (cam->clearFlags) {
    case engine::CameraClearFlags::Skybox: {
      const engine::Material* sky = engine::RenderSettings::skybox.get();
      if (!sky) return SkyBase();
      Color tint = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : Color::gray();
      float exposure = sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
      Color base = SkyBase();
      // A tint of 0.5 with exposure 1 leaves the base as it is (0.53 * 0.5 * 2 * 1 = 0.53), so 0.5
      // is the neutral tint. Brighter settings are cut off at 1: blue at 0.92 with exposure 1.3
      // would be 1.196.
      auto ch = [&](float b, float t) { return std::clamp(b * t * 2.0f * exposure, 0.0f, 1.0f); };
      return {ch(base.r, tint.r), ch(base.g, tint.g), ch(base.b, tint.b), 1.0f};
    }
    case engine::CameraClearFlags::SolidColor: {
      Color c = cam->backgroundColor;
      c.a = 1.0f;
      return c;
    }
    default:
      return Color::black();
  }
}

// Reduces a material to the one flat colour it is drawn with: its colour property, then the
// optional hue, saturation and value changes, then a tint from its texture offset. Textures are
// not sampled. A null material is white.
Color SceneRenderer::SurfaceColor(const engine::Material* m) {
  if (!m) return Color::white();
  Color c = m->HasProperty("_Color") ? m->GetColor("_Color") : Color::white();
  const auto& floats = m->floatValues();
  auto hue = floats.find("_Hue");
  auto sat = floats.find("_Sat");
  auto val = floats.find("_Val");
  // The trip through HSV is made only if the material stores one of the three values, so other
  // colours come through without rounding.
  if (hue != floats.end() || sat != floats.end() || val != floats.end()) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    // The hue runs from 0 to 1 and the property is in degrees: hue 0.9 moved by 90 becomes 0.9 +
    // 0.25 = 1.15, wrapped to 0.15. Saturation and value are factors, cut off at 1.
    if (hue != floats.end()) h = Fract(h + hue->second / 360.0f);
    if (sat != floats.end()) s = std::clamp(s * sat->second, 0.0f, 1.0f);
    if (val != floats.end()) v = std::clamp(v * val->second, 0.0f, 1.0f);
    // HSV carries no alpha, so it is kept aside and put back; losing it could move the material
    // from the blended to the opaque pass.
    float a = c.a;
    c = Color::HSVToRGB(h, s, v);
    c.a = a;
  }
  engine::Vector2 off = m->mainTextureOffset();
  // An offset of (0.5, 0) gives hue 0.13 + 0.309 = 0.439. The same offset yields the same tint in
  // every run, so an object keeps its colour. Saturation 0.35 keeps the tint pale, and a zero
  // offset leaves the colour untouched.
  if (off.x != 0.0f || off.y != 0.0f) {
    // Each atlas offset picks a variant; give each its own gentle colour.
    Color t = Color::HSVToRGB(Fract(0.13f + off.x * 0.618f + off.y * 0.377f), 0.35f, 1.0f);
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a};
  }
  return c;
}

SceneRenderer::SceneRenderer() = default;

// Deletes GL objects, so the context has to be current when the renderer is destroyed.
SceneRenderer::~SceneRenderer() { Shutdown(); }

// Starts with Shutdown, so it can be called again, for instance after a new context. On a shader
// failure it returns false with the reason in error and initialised_ still false; DrawScene then
// only clears.
bool SceneRenderer::Init(std::string& error) {
  Shutdown();
  // One pair of programs for each lamp count from 0 to kMaxPointLights, both included, so
  // points_.size() serves directly as the index. The version line has to come first in the source,
  // which is why the defines are put in front here and not in the shader text.
  for (int n = 0; n <= kMaxPointLights; ++n) {
    std::string fs = "#version 330 core\n#define LAMPS " + std::to_string(n) + "\n" + kFragmentShader;
    std::string vs = std::string("#version 330 core\n#define SKINNED 0\n") + kVertexShader;
    std::string skinVs = std::string("#version 330 core\n#define SKINNED 1\n") + kVertexShader;
    if (!programs_[n].Build(vs.c_str(), fs.c_str(), error)) return false;
    if (!skinPrograms_[n].Build(skinVs.c_str(), fs.c_str(), error)) return false;
  }
  // These buffers must exist before the first Upload, which binds instanceBuffer_; the unit shapes
  // further down are uploaded in this same call.
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &skinInstanceBuffer_);
  glGenBuffers(1, &boneBuffer_);
  glGenTextures(1, &boneTexture_);
  glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer_);
  // A small first store of four RGBA texels, so that the texture has something to attach to. The
  // texture stays tied to the buffer object, and UploadBones later only refills the buffer.
  glBufferData(GL_TEXTURE_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_BUFFER, boneTexture_);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, boneBuffer_);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
  glGenVertexArrays(1, &worldVao_);
  glGenBuffers(1, &worldVbo_);
  glGenBuffers(1, &worldIbo_);
  // The vertex array for geometry already in world space: position, normal and colour come per
  // vertex. Locations 2 to 5 and 7 to 9 stay disabled on purpose, so the shader reads the constant
  // values DrawWorld sets for them.
  glBindVertexArray(worldVao_);
  glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                        reinterpret_cast<void*>(offsetof(WorldVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                        reinterpret_cast<void*>(offsetof(WorldVertex, normal)));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                        reinterpret_cast<void*>(offsetof(WorldVertex, color)));
  glBindVertexArray(0);
  // Our own unit shapes: the engine's shared ones go away on a reset. Round
  // ones with fewer facets: 150 bodies are a lot of vertices for a software renderer.
  for (int i = 0; i < 6; ++i) {
    auto type = static_cast<engine::PrimitiveType>(i);
    const bool round = type == engine::PrimitiveType::Sphere || type == engine::PrimitiveType::Capsule;
    auto mesh = round ? RoundMesh(type == engine::PrimitiveType::Capsule, 16, 10) : engine::Mesh::CreatePrimitiveMesh(type);
    // Upload files the result in meshes_ under the local mesh's address. The entry is moved out
    // and its key erased at once, because the mesh may be freed after this pass of the loop and a
    // later mesh could get the same address and be mistaken for it.
    GpuMesh* g = Upload(mesh.get());
    if (!g) continue;
    primitives_[i] = std::move(meshes_[mesh.get()]);
    meshes_.erase(mesh.get());
    if (round) {
      // Far away a few facets do: bodies across the town are a few pixels tall.
      auto coarse = RoundMesh(type == engine::PrimitiveType::Capsule, 8, 6);
      if (Upload(coarse.get())) {
        coarse_[i] = std::move(meshes_[coarse.get()]);
        meshes_.erase(coarse.get());
      }
    }
  }
  // Set last, after everything the drawing code relies on has been made.
  initialised_ = true;
  return true;
}

// May be called at any time and more than once: handles are tested before they are deleted and set
// to zero afterwards. It frees the caches, the unit shapes, the shared buffers, the offscreen
// target and the programs, and forgets the refused target size so that a new context is asked
// again.
void SceneRenderer::Shutdown() {
  auto drop = [](GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    g = GpuMesh{};
  };
  for (auto& [mesh, g] : meshes_) drop(*g);
  meshes_.clear();
  for (auto& [mesh, g] : skinMeshes_) drop(*g);
  skinMeshes_.clear();
  for (auto& [mesh, rm] : rigidMeshes_) {
    if (rm.gpu) drop(*rm.gpu);
    if (rm.coarse) drop(*rm.coarse);
  }
  rigidMeshes_.clear();
  for (auto& [mesh, f] : farMeshes_)
    if (f.gpu) drop(*f.gpu);
  farMeshes_.clear();
  skinBatches_.clear();
  skinBatchIndex_.clear();
  if (skinInstanceBuffer_) glDeleteBuffers(1, &skinInstanceBuffer_);
  if (boneBuffer_) glDeleteBuffers(1, &boneBuffer_);
  if (boneTexture_) glDeleteTextures(1, &boneTexture_);
  skinInstanceBuffer_ = boneBuffer_ = boneTexture_ = 0;
  for (auto& p : primitives_) {
    if (p) drop(*p);
    p.reset();
  }
  for (auto& p : coarse_) {
    if (p) drop(*p);
    p.reset();
  }
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (worldVao_) glDeleteVertexArrays(1, &worldVao_);
  if (worldVbo_) glDeleteBuffers(1, &worldVbo_);
  if (worldIbo_) glDeleteBuffers(1, &worldIbo_);
  instanceBuffer_ = worldVao_ = worldVbo_ = worldIbo_ = 0;
  DropTarget();
  refusedWidth_ = refusedHeight_ = 0;
  shapes_.clear();
  if (initialised_) {
    for (auto& p : programs_) p.Destroy();
    for (auto& p : skinPrograms_) p.Destroy();
  }
  initialised_ = false;
}

void SceneRenderer::CompactSubMeshes(const engine::Mesh& mesh, GpuMesh& g, std::vector<uint32_t>& indices,
                                     std::vector<uint32_t>& order) {
  // Each sub-mesh gets its own run of the vertices it uses: a draw then
  // shades only its own vertices, not every vertex between its lowest and
  // highest index.
  const int n = mesh.vertexCount();
  // Maps a mesh vertex to its place in the new vertex list, or -1 while it has none. It is cleared
  // for each sub-mesh, so a vertex used by two of them is stored twice. Sub-meshes {0,1,2} and
  // {2,3,0} give order 0,1,2,2,3,0 and indices 0 to 5, with the ranges (0, 3) and (3, 3).
  std::vector<int> remap(static_cast<size_t>(n), -1);
  g.subMeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    std::fill(remap.begin(), remap.end(), -1);
    const auto& tris = mesh.GetTriangles(s);
    int first = static_cast<int>(indices.size());
    for (int t : tris) {
      if (t < 0 || t >= n) continue;
      int& slot = remap[static_cast<size_t>(t)];
      if (slot < 0) {
        slot = static_cast<int>(order.size());
        order.push_back(static_cast<uint32_t>(t));
      }
      indices.push_back(static_cast<uint32_t>(slot));
    }
    // First index and index count, one pair per sub-mesh even when it is empty, so positions in
    // g.subMeshes match the mesh's sub-mesh numbers.
    g.subMeshes.emplace_back(first, static_cast<int>(indices.size()) - first);
  }
}

// True means the slot already holds this version and nothing is to be done. False means the GL
// names exist but their contents are missing or old; the version is already stamped as current, so
// the caller must go on to fill the buffers in the same call.
bool SceneRenderer::FreshSlot(std::unique_ptr<GpuMesh>& slot, const engine::Mesh& mesh) {
  if (slot && slot->version == mesh.version()) {
    slot->lastUsed = frame_;
    return true;
  }
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
  }
  slot->version = mesh.version();
  slot->lastUsed = frame_;
  return false;
}

// Returns one normal per vertex in either case. When the mesh has none or too few, they are worked
// out on a copy, which leaves the caller's mesh and its version unchanged.
std::vector<Vector3> SceneRenderer::NormalsOf(const engine::Mesh& mesh) {
  if (mesh.normals().size() == mesh.vertices().size()) return mesh.normals();
  engine::Mesh copy(mesh);
  copy.RecalculateNormals();
  return copy.normals();
}

// Returns the GPU copy of a mesh for instanced drawing, uploading it if new or changed, and null
// for a null or empty mesh. The pointer belongs to meshes_. Callers that pass a temporary mesh
// must move the entry out and erase its key before that mesh dies.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const engine::Mesh* mesh) {
  if (!mesh || mesh->vertexCount() == 0) return nullptr;
  auto& slot = meshes_[mesh];
  if (FreshSlot(slot, *mesh)) return slot.get();
  GpuMesh& g = *slot;
  const auto& v = mesh->vertices();
  const std::vector<Vector3> normals = NormalsOf(*mesh);
  std::vector<uint32_t> indices;
  std::vector<uint32_t> order;
  CompactSubMeshes(*mesh, g, indices, order);
  std::vector<float> data;
  // Six floats per vertex, position then normal, in the order CompactSubMeshes chose; the stride
  // and the offset of 3 floats below must agree with this.
  data.reserve(order.size() * 6);
  for (uint32_t i : order) {
    data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normals[i].x, normals[i].y, normals[i].z});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  // The element buffer binding is stored in the vertex array, so it is bound while g.vao is
  // current, and the array is unbound afterwards to keep later bindings from changing it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // The per-instance attributes point into the instance buffer at draw time.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (int i = 0; i < kInstanceAttributes; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribDivisor(2 + i, 1);
  }
  glBindVertexArray(0);
  return &g;
}

// Picks the fine or the coarse unit shape for a model matrix. Types without a coarse version
// always get the normal one. It indexes by type, so PrimitiveType::None must be filtered out
// first, as AddRenderer does, and eye_ must be set for this frame.
SceneRenderer::GpuMesh* SceneRenderer::Shape(engine::PrimitiveType type, const Matrix4x4& model) const {
  const int i = static_cast<int>(type);
  if (coarse_[i]) {
    // The lengths of the matrix's first three columns are its scales, and the largest is taken as
    // the size. At 40 units the limit is 40 * 0.06 = 2.4, so a scale of 2 is drawn coarse; at 30
    // the limit is 1.8 and it stays fine.
    float size = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                           glm::length(glm::vec3(model[2]))});
    float dist = glm::length(glm::vec3(model[3]) - glm::vec3(eye_));
    if (size < dist * kCoarseBelow) return coarse_[i].get();
  }
  return primitives_[i].get();
}

// Queues one copy of a sub-mesh. Copies with the same mesh, sub-mesh and kind of pass share a
// batch and so a single draw call. A null mesh or a sub-mesh out of range is ignored.
void SceneRenderer::AddInstance(GpuMesh* mesh, int subMesh, const Matrix4x4& model, const Color& color) {
  if (!mesh || subMesh < 0 || subMesh >= static_cast<int>(mesh->subMeshes.size())) return;
  bool transparent = Transparent(color);
  auto key = std::make_tuple(mesh, subMesh, transparent);
  auto it = batchIndex_.find(key);
  size_t index;
  // Batches outlive the frame: Collect empties their instance lists but keeps the entries, so the
  // same scene finds its batch again without new allocations. batches_, batchTransparent_ and
  // batchIndex_ must grow together, as the index is a position in the first two.
  if (it == batchIndex_.end()) {
    index = batches_.size();
    batches_.push_back({mesh, subMesh, {}, {}});
    batchTransparent_.push_back(transparent);
    batchIndex_.emplace(key, index);
  } else {
    index = it->second;
  }
  Instance inst;
  std::copy_n(glm::value_ptr(model), 16, inst.model);
  // The inverse transpose keeps normals upright under uneven scale: with a scale of (2, 1, 1) the
  // normal's x is halved where the position's x is doubled. The shader normalises the result.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) inst.normal[c * 3 + r] = nm[c][r];
  Put(inst.color, color);
  batches_[index].instances.push_back(inst);
  // The squared distance is enough for sorting and saves a root. It is pushed in step with the
  // instance, so entry k of both lists is the same object.
  glm::vec3 d = glm::vec3(model[3]) - glm::vec3(eye_);
  batches_[index].distances.push_back(glm::dot(d, d));
  ++stats_.instances;
}

// Returns a reference to colorScratch_, which the next call overwrites, so use it before asking
// for another renderer. Results are cached per material for the frame; Collect clears the cache,
// and a changed material therefore shows up in the next frame.
const std::vector<Color>& SceneRenderer::ColorsOf(const engine::Renderer* r) {
  colorScratch_.clear();
  for (const auto& m : r->sharedMaterials()) {
    const engine::Material* mat = m.get();
    auto it = colorCache_.find(mat);
    if (it == colorCache_.end()) it = colorCache_.emplace(mat, SurfaceColor(mat)).first;
    colorScratch_.push_back(it->second);
  }
  // Keeps the list from ever being empty, because callers clamp their index to colors.size() - 1,
  // which would wrap round at size zero.
  if (colorScratch_.empty()) colorScratch_.push_back(Color::white());
  return colorScratch_;
}

// Sends a renderer down one path, in this order: unit shape, line, skinned body, plain mesh. A
// skinned body goes to AddRigid or, failing that, AddGpuSkinned; to AddSkinned while a blend shape
// is active; to a plain draw if its skin data is incomplete; and to AddBoneFigure without a usable
// mesh.
void SceneRenderer::AddRenderer(engine::Renderer* r, const Vector3& cameraPos) {
  const std::vector<Color>& colors = ColorsOf(r);
  // Sub-meshes beyond the last material reuse it: with two materials, sub-mesh 2 takes min(2, 1) =
  // 1.
  auto colorFor = [&](int sub) { return colors[std::min<size_t>(static_cast<size_t>(sub), colors.size() - 1)]; };
  auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(r);
  engine::PrimitiveType prim = r->primitive();
  if (prim != engine::PrimitiveType::None) {
    const engine::Transform* space = r->transform();
    // A skinned renderer given as a unit shape follows its root bone when it has one, so the shape
    // moves with the animation and not just with the renderer's own transform.
    if (skinned && skinned->rootBone) space = skinned->rootBone.get();
    Matrix4x4 model = glm::scale(space->localToWorldMatrix(), glm::vec3(r->primitiveSize()));
    AddInstance(Shape(prim, model), 0, model, colorFor(0));
    return;
  }
  if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) {
    AddLine(line, colorFor(0), cameraPos);
    return;
  }
  if (skinned) {
    const engine::Mesh* m = skinned->sharedMesh().get();
    // The later skinning code reads a weight for each vertex without checking, so the weights must
    // match the vertex count here. Bind poses and bones must be present as well.
    bool skin = m && m->vertexCount() > 0 && m->boneWeights().size() == static_cast<size_t>(m->vertexCount()) &&
                !m->bindposes().empty() && !skinned->bones.empty();
    if (skin && !ShapesActive(skinned)) {
      // AddRigid returns false without queueing anything when the mesh is not rigid, so the second
      // path can take the whole body.
      if (!AddRigid(skinned, colors)) AddGpuSkinned(skinned, colors);
    } else if (skin) {
      AddSkinned(skinned, colors);
    } else if (m && m->vertexCount() > 0) {
      GpuMesh* g = Upload(m);
      if (g && Far(m, skinned->transform()->position(), kFarMeshBelow))
        if (GpuMesh* c = CoarseOf(m)) g = c;
      for (int s = 0; g && s < static_cast<int>(g->subMeshes.size()); ++s)
        AddInstance(g, s, skinned->transform()->localToWorldMatrix(), colorFor(s));
    } else {
      AddBoneFigure(skinned, colorFor(0));
    }
    return;
  }
  if (auto* mr = dynamic_cast<engine::MeshRenderer*>(r)) {
    GpuMesh* g = Upload(mr->drawnMesh());
    // Also covers a null mesh, for which Upload returns null; the lines below use drawnMesh()
    // without a test.
    if (!g) return;
    // Small meshes far away (faces, hair) with their far version.
    if (mr->drawnMesh()->vertexCount() > 64 && Far(mr->drawnMesh(), mr->transform()->position(), kFarMeshBelow))
      if (GpuMesh* c = CoarseOf(mr->drawnMesh())) g = c;
    const Matrix4x4& model = mr->transform()->localToWorldMatrix();
    for (int s = 0; s < static_cast<int>(g->subMeshes.size()); ++s) AddInstance(g, s, model, colorFor(s));
  }
}

// A single non-zero weight sends the body down the CPU path, as the vertex shader has no blend
// shapes.
bool SceneRenderer::ShapesActive(const engine::SkinnedMeshRenderer* r) {
  const engine::Mesh* m = r->sharedMesh().get();
  for (int s = 0; m && s < m->blendShapeCount(); ++s)
    if (r->GetBlendShapeWeight(s) != 0.0f) return true;
  return false;
}

// The GPU copy for bodies posed in the vertex shader. It needs one bone weight per vertex, which
// AddRenderer has checked. It has its own cache because the vertex layout differs from Upload's;
// the same mesh may be held in both.
SceneRenderer::GpuMesh* SceneRenderer::UploadSkinned(const engine::Mesh* mesh) {
  auto& slot = skinMeshes_[mesh];
  if (FreshSlot(slot, *mesh)) return slot.get();
  GpuMesh& g = *slot;
  const auto& v = mesh->vertices();
  const std::vector<Vector3> normals = NormalsOf(*mesh);
  const auto& weights = mesh->boneWeights();
  struct SkinVertex {
    float pos[3];
    float normal[3];
    uint8_t bones[4];
    float weights[4];
  };
  std::vector<SkinVertex> all(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    SkinVertex& sv = all[i];
    sv = SkinVertex{{v[i].x, v[i].y, v[i].z}, {normals[i].x, normals[i].y, normals[i].z}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const engine::BoneWeight& bw = weights[i];
    const int idx[4] = {bw.boneIndex0, bw.boneIndex1, bw.boneIndex2, bw.boneIndex3};
    const float w[4] = {bw.weight0, bw.weight1, bw.weight2, bw.weight3};
    for (int k = 0; k < 4; ++k) {
      // Bones past what a byte holds count as missing (the fallback takes the vertex).
      bool ok = idx[k] >= 0 && idx[k] < 255 && w[k] > 0.0f;
      sv.bones[k] = static_cast<uint8_t>(ok ? idx[k] : 255);
      sv.weights[k] = ok ? w[k] : 0.0f;
    }
  }
  std::vector<uint32_t> indices;
  std::vector<uint32_t> order;
  CompactSubMeshes(*mesh, g, indices, order);
  std::vector<SkinVertex> data;
  data.reserve(order.size());
  for (uint32_t i : order) data.push_back(all[i]);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(SkinVertex)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), reinterpret_cast<void*>(offsetof(SkinVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                        reinterpret_cast<void*>(offsetof(SkinVertex, normal)));
  glEnableVertexAttribArray(10);
  glVertexAttribIPointer(10, 4, GL_UNSIGNED_BYTE, sizeof(SkinVertex),
                         reinterpret_cast<void*>(offsetof(SkinVertex, bones)));
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                        reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // Colour, first bone matrix and bone count advance once per body. Their pointers are set in
  // DrawSkinned, when the instance buffer is filled.
  for (int a : {6, 12, 13}) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return &g;
}

// Splits a mesh whose parts each follow one bone into one sub-mesh per pair of original sub-mesh
// and bone, so that it can be drawn as plain instances. Returns null if the mesh is not of that
// kind.
SceneRenderer::GpuMesh* SceneRenderer::UploadRigid(const engine::Mesh* mesh) {
  auto found = rigidMeshes_.find(mesh);
  // A null gpu with a matching version is an answer too: the mesh was tested and is not rigid, so
  // the test below is not repeated each frame.
  if (found != rigidMeshes_.end() && found->second.version == mesh->version()) {
    if (found->second.gpu) found->second.gpu->lastUsed = frame_;
    return found->second.gpu.get();
  }
  RigidMesh& rm = rigidMeshes_[mesh];
  rm.version = mesh->version();
  rm.groupBone.clear();
  rm.groupSub.clear();
  if (rm.gpu) {
    glDeleteVertexArrays(1, &rm.gpu->vao);
    glDeleteBuffers(1, &rm.gpu->vbo);
    glDeleteBuffers(1, &rm.gpu->ibo);
    rm.gpu.reset();
  }
  // Rigid when every vertex follows one bone wholly and no triangle spans two.
  const auto& weights = mesh->boneWeights();
  const int n = mesh->vertexCount();
  auto boneOf = [&](int i) {
    const engine::BoneWeight& w = weights[static_cast<size_t>(i)];
    const bool one = w.weight0 >= 0.999f && w.weight1 <= 0.0f && w.weight2 <= 0.0f && w.weight3 <= 0.0f &&
                     w.boneIndex0 >= 0;
    // Returns the bone, or -1 when the vertex is blended or has no bone. The 0.999 leaves room for
    // rounding in the first weight.
    return one ? w.boneIndex0 : -1;
  };
  std::map<std::pair<int, int>, std::vector<int>> groups;  // (sub-mesh, bone) -> triangles
  for (int sm = 0; sm < mesh->subMeshCount(); ++sm) {
    const auto& tris = mesh->GetTriangles(sm);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      int a = tris[t], b = tris[t + 1], c = tris[t + 2];
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      int bone = boneOf(a);
      // A single blended triangle, or one that spans two bones, rejects the whole mesh; a body is
      // never split between the two paths.
      if (bone < 0 || boneOf(b) != bone || boneOf(c) != bone) return nullptr;
      auto& g = groups[{sm, bone}];
      g.insert(g.end(), {a, b, c});
    }
  }
  engine::Mesh split(*mesh);
  split.SetSubMeshCount(static_cast<int>(groups.size()));
  int gi = 0;
  // The map is sorted by its key, and sub-mesh i of split belongs to entry i of groupSub and
  // groupBone. With keys (0, 1), (0, 3) and (1, 3), groupSub is 0, 0, 1 and groupBone is 1, 3, 3.
  // AddRigid depends on this matching.
  for (auto& [key, tris] : groups) {
    split.SetTriangles(tris, gi++, false);
    rm.groupSub.push_back(key.first);
    rm.groupBone.push_back(key.second);
  }
  // Uploaded like any mesh, then kept apart from the cache of drawn meshes.
  GpuMesh* g = Upload(&split);
  if (!g) return nullptr;
  // split is a local object, so its address must not stay behind as a key in meshes_.
  rm.gpu = std::move(meshes_[&split]);
  meshes_.erase(&split);
  rm.gpu->lastUsed = frame_;
  // Made from split and not from the original, so the far version has the same parts in the same
  // order and can take the same bone matrices. Each part also gets a grid of its own.
  auto far = Simplified(split);
  if (Upload(far.get())) {
    rm.coarse = std::move(meshes_[far.get()]);
    meshes_.erase(far.get());
  }
  return rm.gpu.get();
}

// Returns the far version of a mesh, rebuilding it when the mesh's version has changed. Null means
// that nothing could be uploaded, and the callers then stay with the full mesh.
SceneRenderer::GpuMesh* SceneRenderer::CoarseOf(const engine::Mesh* mesh) {
  auto& slot = farMeshes_[mesh];
  if (slot.gpu && slot.version == mesh->version()) {
    slot.gpu->lastUsed = frame_;
    return slot.gpu.get();
  }
  if (slot.gpu) {
    glDeleteVertexArrays(1, &slot.gpu->vao);
    glDeleteBuffers(1, &slot.gpu->vbo);
    glDeleteBuffers(1, &slot.gpu->ibo);
    slot.gpu.reset();
  }
  slot.version = mesh->version();
  auto far = Simplified(*mesh);
  if (!Upload(far.get())) return nullptr;
  slot.gpu = std::move(meshes_[far.get()]);
  meshes_.erase(far.get());
  slot.gpu->lastUsed = frame_;
  return slot.gpu.get();
}

bool SceneRenderer::Far(const engine::Mesh* mesh, const Vector3& at, float below) const {
  const float size = mesh->bounds().size().magnitude();
  return size < Vector3::Distance(at, eye_) * below;
}

void SceneRenderer::SkinMatrices(const engine::SkinnedMeshRenderer* r, const engine::Mesh& mesh) {
  // Each bone's world matrix times its bind pose; a missing bone stands at the renderer.
  const auto& bind = mesh.bindposes();
  // The result is left in boneScratch_, one matrix per bone of the renderer, and lasts until the
  // next call. Bones without a bind pose use the identity in its place.
  const Matrix4x4& fallback = r->transform()->localToWorldMatrix();
  boneScratch_.resize(r->bones.size());
  for (size_t b = 0; b < r->bones.size(); ++b) {
    const engine::Transform* bone = r->bones[b].get();
    const Matrix4x4 bp = b < bind.size() ? bind[b] : Matrix4x4(1.0f);
    boneScratch_[b] = (bone ? bone->localToWorldMatrix() : fallback) * bp;
  }
}

// Queues a rigid body as one instance per part. Returns false, with nothing queued or counted,
// when the mesh has to be skinned instead.
bool SceneRenderer::AddRigid(engine::SkinnedMeshRenderer* r, const std::vector<Color>& colors) {
  const engine::Mesh& mesh = *r->sharedMesh();
  GpuMesh* g = UploadRigid(&mesh);
  if (!g) return false;
  RigidMesh& rm = rigidMeshes_[&mesh];
  ++stats_.skinned;
  if (rm.coarse && Far(&mesh, r->transform()->position(), kFarBodyBelow)) {
    // Stamped here because UploadRigid refreshes only the full version, which it has already done
    // for this frame.
    rm.coarse->lastUsed = frame_;
    g = rm.coarse.get();
  }
  // Each part drawn with its bone's matrix as the instance's model matrix.
  const Matrix4x4& fallback = r->transform()->localToWorldMatrix();
  SkinMatrices(r, mesh);
  for (size_t i = 0; i < rm.groupBone.size(); ++i) {
    const size_t bone = static_cast<size_t>(rm.groupBone[i]);
    // A part may name a bone that this renderer does not have, as bones belong to the renderer and
    // indices to the mesh; it then stands at the renderer.
    const Matrix4x4& m = bone < boneScratch_.size() ? boneScratch_[bone] : fallback;
    // The colour goes by the original sub-mesh, since one material may be spread over several bone
    // parts.
    AddInstance(g, static_cast<int>(i), m,
                colors[std::min<size_t>(static_cast<size_t>(rm.groupSub[i]), colors.size() - 1)]);
  }
  // AddInstance has counted each part: three parts added 3, and taking off 3 - 1 leaves 1.
  stats_.instances -= static_cast<int>(rm.groupBone.size()) - 1;  // a body counts once however many parts it has
  return true;
}

void SceneRenderer::AddGpuSkinned(engine::SkinnedMeshRenderer* r, const std::vector<Color>& colors) {
  const engine::Mesh& mesh = *r->sharedMesh();
  GpuMesh* g = UploadSkinned(&mesh);
  if (!g) return;
  ++stats_.skinned;
  // The body's bone matrices (bone x bind pose), then its own transform for
  // vertices no bone takes.
  const Matrix4x4& fallback = r->transform()->localToWorldMatrix();
  const size_t count = r->bones.size();
  // Twelve floats make one matrix, so this is the number of matrices already queued. After a first
  // body with 20 bones there are 21 matrices (252 floats), and the next body starts at 21; its
  // bone 2 begins at texel (21 + 2) * 3 = 69.
  const float base = static_cast<float>(boneRows_.size() / 12);
  auto put = [&](const Matrix4x4& m) {
    // Written row by row, though glm stores columns, so the shader gets each world coordinate with
    // one dot product. The fourth row of these matrices is 0 0 0 1 and is not sent.
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) boneRows_.push_back(m[c][row]);
  };
  SkinMatrices(r, mesh);
  for (const Matrix4x4& m : boneScratch_) put(m);
  // Must come right after the bones: the shader looks for the fallback at base + count. For that
  // reason boneCount below leaves this matrix out.
  put(fallback);
  glm::vec3 d = glm::vec3(r->transform()->position()) - glm::vec3(eye_);
  const float dist = glm::dot(d, d);
  for (int s = 0; s < static_cast<int>(g->subMeshes.size()); ++s) {
    // An empty sub-mesh would only cost a draw call.
    if (g->subMeshes[static_cast<size_t>(s)].second == 0) continue;
    // The body's sub-meshes go into separate batches but share one set of matrices, so the
    // matrices are queued once, before this loop.
    const Color& c = colors[std::min<size_t>(static_cast<size_t>(s), colors.size() - 1)];
    const bool transparent = Transparent(c);
    auto key = std::make_tuple(g, s, transparent);
    auto it = skinBatchIndex_.find(key);
    size_t index;
    if (it == skinBatchIndex_.end()) {
      index = skinBatches_.size();
      skinBatches_.push_back({g, s, transparent, {}, {}});
      skinBatchIndex_.emplace(key, index);
    } else {
      index = it->second;
    }
    SkinInstance inst;
    Put(inst.color, c);
    inst.boneBase = base;
    inst.boneCount = static_cast<float>(count);
    skinBatches_[index].instances.push_back(inst);
    skinBatches_[index].distances.push_back(dist);
  }
}

// Draws the GPU-skinned batches of one pass. UploadBones and SetFrameUniforms must have run for
// this frame. It switches to the skinned program and, if it drew anything, back to the plain one
// that DrawWorld and DrawBatches expect.
void SceneRenderer::DrawSkinned(bool transparent) {
  bool any = false;
  for (const SkinBatch& b : skinBatches_) any |= b.transparent == transparent && !b.instances.empty();
  if (!any) return;
  GlProgram& program = skinPrograms_[points_.size()];
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_BUFFER, boneTexture_);
  glUniform1i(program.Uniform("uBoneRows"), 0);
  for (SkinBatch& b : skinBatches_) {
    if (b.transparent != transparent || b.instances.empty()) continue;
    // Sorts positions instead of the instances themselves, then copies the instances over in that
    // order: near first for opaque bodies, far first for blended ones. The sorting is within one
    // batch; batches follow each other in the order they were created.
    orderScratch_.resize(b.instances.size());
    for (uint32_t k = 0; k < orderScratch_.size(); ++k) orderScratch_[k] = k;
    std::sort(orderScratch_.begin(), orderScratch_.end(), [&](uint32_t x, uint32_t y) {
      return transparent ? b.distances[x] > b.distances[y] : b.distances[x] < b.distances[y];
    });
    skinSortScratch_.resize(b.instances.size());
    for (size_t k = 0; k < orderScratch_.size(); ++k) skinSortScratch_[k] = b.instances[orderScratch_[k]];
    glBindBuffer(GL_ARRAY_BUFFER, skinInstanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skinSortScratch_.size() * sizeof(SkinInstance)),
                 skinSortScratch_.data(), GL_STREAM_DRAW);
    glBindVertexArray(b.mesh->vao);
    // An attribute pointer remembers the buffer bound at the time of the call, so
    // skinInstanceBuffer_ must be bound before these three lines, and they are set again for each
    // batch.
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(SkinInstance),
                          reinterpret_cast<void*>(offsetof(SkinInstance, color)));
    glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, sizeof(SkinInstance),
                          reinterpret_cast<void*>(offsetof(SkinInstance, boneBase)));
    glVertexAttribPointer(13, 1, GL_FLOAT, GL_FALSE, sizeof(SkinInstance),
                          reinterpret_cast<void*>(offsetof(SkinInstance, boneCount)));
    const auto& sub = b.mesh->subMeshes[static_cast<size_t>(b.subMesh)];
    // The last argument but one is a byte offset into the mesh's index buffer, hence the first
    // index times four bytes.
    glDrawElementsInstanced(GL_TRIANGLES, sub.second, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(sub.first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instances.size()));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  programs_[points_.size()].Use();
}

// Sends the matrices of all bodies queued by Collect in one go. With no such bodies the old
// contents stay, and DrawSkinned then has nothing to draw from them.
void SceneRenderer::UploadBones() {
  if (boneRows_.empty()) return;
  glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer_);
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(boneRows_.size() * sizeof(float)), boneRows_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

// Poses a body on the CPU and appends its triangles, in world space, to one of the world batches.
// Blend shapes move positions only; the normals are the mesh's own, turned by the bones.
void SceneRenderer::AddSkinned(engine::SkinnedMeshRenderer* r, const std::vector<Color>& colors) {
  const engine::Mesh& mesh = *r->sharedMesh();
  const auto& verts = mesh.vertices();
  const size_t n = verts.size();
  ++stats_.skinned;

  // Blend shapes first, in the mesh's own space.
  skinScratch_.assign(verts.begin(), verts.end());
  if (mesh.blendShapeCount() > 0) {
    ShapeCache& sc = shapes_[&mesh];
    sc.lastUsed = frame_;
    // The deltas are copied out of the mesh once per version and kept, because fetching them for
    // each body in each frame would copy whole vertex arrays.
    if (sc.version != mesh.version() || sc.frameDeltas.size() != static_cast<size_t>(mesh.blendShapeCount())) {
      sc.version = mesh.version();
      sc.frameWeights.assign(static_cast<size_t>(mesh.blendShapeCount()), {});
      sc.frameDeltas.assign(static_cast<size_t>(mesh.blendShapeCount()), {});
      for (int s = 0; s < mesh.blendShapeCount(); ++s) {
        for (int f = 0; f < mesh.GetBlendShapeFrameCount(s); ++f) {
          std::vector<Vector3> dv, dn, dt;
          if (!mesh.GetBlendShapeFrameVertices(s, f, dv, dn, dt)) continue;
          // Weight and deltas are pushed together, after the frame has been read, so a skipped
          // frame leaves the two lists still matching.
          sc.frameWeights[static_cast<size_t>(s)].push_back(mesh.GetBlendShapeFrameWeight(s, f));
          sc.frameDeltas[static_cast<size_t>(s)].push_back(std::move(dv));
        }
      }
    }
    for (size_t s = 0; s < sc.frameDeltas.size(); ++s) {
      float w = r->GetBlendShapeWeight(static_cast<int>(s));
      const auto& weights = sc.frameWeights[s];
      const auto& deltas = sc.frameDeltas[s];
      if (w == 0.0f || deltas.empty()) continue;
      // Between the two frames around the weight (from nothing below the first).
      size_t hi = 0;
      while (hi + 1 < weights.size() && weights[hi] < w) ++hi;
      float wHi = weights[hi];
      float wLo = hi == 0 ? 0.0f : weights[hi - 1];
      float t = wHi > wLo ? (w - wLo) / (wHi - wLo) : 1.0f;
      for (size_t i = 0; i < n && i < deltas[hi].size(); ++i) {
        Vector3 lo = hi == 0 ? Vector3{} : deltas[hi - 1][i];
        skinScratch_[i] += Vector3::LerpUnclamped(lo, deltas[hi][i], t);
      }
    }
  }

  const auto& weights = mesh.boneWeights();
  const Matrix4x4& fallback = r->transform()->localToWorldMatrix();
  SkinMatrices(r, mesh);
  const auto& normals = mesh.normals();
  const int boneCount = static_cast<int>(boneScratch_.size());
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tris = mesh.GetTriangles(s);
    if (tris.empty()) continue;
    const Color& c = colors[std::min<size_t>(static_cast<size_t>(s), colors.size() - 1)];
    WorldBatch& out = Transparent(c) ? worldTransparent_ : worldOpaque_;
    // Where the mesh's vertex 0 lands in the batch. The loop below appends all n vertices, used or
    // not, so a triangle index needs only this offset: index 5 with a base of 1000 becomes 1005.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // Each sub-mesh gets its own copy of the vertices it uses; bodies rarely share vertices between materials.
    for (size_t i = 0; i < n; ++i) {
      const engine::BoneWeight& bw = weights[i];
      const int idx[4] = {bw.boneIndex0, bw.boneIndex1, bw.boneIndex2, bw.boneIndex3};
      const float w[4] = {bw.weight0, bw.weight1, bw.weight2, bw.weight3};
      glm::mat4 m(0.0f);
      float total = 0;
      for (int k = 0; k < 4; ++k) {
        if (w[k] <= 0.0f || idx[k] < 0 || idx[k] >= boneCount) continue;
        m += boneScratch_[static_cast<size_t>(idx[k])] * w[k];
        total += w[k];
      }
      // No usable bone at all: the vertex follows the renderer, as the shader's fallback does. The
      // total is used for this test alone; weights are not rescaled to add up to one.
      if (total <= 0.0f) m = fallback;
      glm::vec4 p = m * glm::vec4(glm::vec3(skinScratch_[i]), 1.0f);
      glm::vec3 nn = i < normals.size() ? glm::mat3(m) * glm::vec3(normals[i]) : glm::vec3(0, 1, 0);
      float len = glm::length(nn);
      // A normal of no length is left as it is to avoid dividing by zero; the vertex shader treats
      // such a vertex as unlit.
      if (len > 1e-6f) nn /= len;
      WorldVertex wv;
      wv.pos[0] = p.x;
      wv.pos[1] = p.y;
      wv.pos[2] = p.z;
      wv.normal[0] = nn.x;
      wv.normal[1] = nn.y;
      wv.normal[2] = nn.z;
      Put(wv.color, c);
      out.vertices.push_back(wv);
    }
    for (int t : tris)
      if (t >= 0 && static_cast<size_t>(t) < n) out.indices.push_back(base + static_cast<uint32_t>(t));
  }
}

// Queues a capsule between two joints. Segments shorter than 1e-4 are skipped, as they have no
// direction and d / len would divide by almost nothing.
void SceneRenderer::AddLimb(const Vector3& a, const Vector3& b, float radius, const Color& color) {
  Vector3 d = b - a;
  float len = d.magnitude();
  if (len < 1e-4f) return;
  // The unit capsule is 2 high and 1 across.
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), glm::vec3((a + b) * 0.5f)) * AlignY(d / len) *
                glm::scale(Matrix4x4(1.0f), glm::vec3(radius * 2.0f, (len + radius * 2.0f) * 0.5f, radius * 2.0f));
  // With a length of 0.4 and a radius of 0.05 the scale is 0.1 across and (0.4 + 0.1) * 0.5 = 0.25
  // along, giving a capsule 0.5 high that reaches 0.05 past both joints. The matrix scales first,
  // then turns, then moves.
  AddInstance(Shape(engine::PrimitiveType::Capsule, m), 0, m, color);
}

void SceneRenderer::AddBoneFigure(engine::SkinnedMeshRenderer* r, const Color& color) {
  // No mesh to pose: a figure of limbs from each bone to its parent bone.
  std::unordered_set<const engine::Transform*> set;
  // The set drops missing and repeated bones and lets the loops below ask whether a parent or
  // child belongs to this body.
  for (auto& h : r->bones)
    if (h) set.insert(h.get());
  if (set.empty()) {
    // Nothing but bounds: a box where the body is.
    const engine::Bounds& b = r->bounds();
    Matrix4x4 m = glm::scale(glm::translate(Matrix4x4(1.0f), glm::vec3(b.center)), glm::vec3(b.size()));
    // The bounds are taken as world coordinates, with no transform of the renderer on top.
    AddInstance(primitives_[static_cast<int>(engine::PrimitiveType::Box)].get(), 0, m, color);
    return;
  }
  for (const engine::Transform* bone : set) {
    const engine::Transform* parent = bone->parent();
    bool hasChild = false;
    for (const engine::Transform* c : bone->children())
      if (set.count(c)) hasChild = true;
    // A bone whose parent lies outside the set has no limb, so the figure is not tied to objects
    // above its skeleton.
    if (parent && set.count(parent)) {
      float len = Vector3::Distance(parent->position(), bone->position());
      // Thickness is 16% of the length within limits: 0.4 gives 0.064, 0.1 is raised to 0.025 and
      // 1.0 is cut to 0.09.
      AddLimb(parent->position(), bone->position(), std::clamp(len * 0.16f, 0.025f, 0.09f), color);
    }
    if (!hasChild) {
      // A head is the leaf above everything else; hands and feet stay small.
      bool head = bone->gameObject()->name.find("Head") != std::string::npos ||
                  bone->gameObject()->name.find("head") != std::string::npos;
      // Told by the bone's name alone; other leaves get the small ball.
      float d = head ? 0.24f : 0.08f;
      Matrix4x4 m = glm::scale(glm::translate(Matrix4x4(1.0f), glm::vec3(bone->position())), glm::vec3(d));
      AddInstance(Shape(engine::PrimitiveType::Sphere, m), 0, m, color);
    }
  }
}

// Turns a line into a flat ribbon, two vertices per point, facing the camera or along the
// transform's forward axis. It is rebuilt each frame because the facing depends on the camera.
void SceneRenderer::AddLine(engine::LineRenderer* r, const Color& color, const Vector3& cameraPos) {
  const auto& pts = r->GetPositions();
  if (pts.size() < 2) return;
  std::vector<Vector3> world(pts.begin(), pts.end());
  if (!r->useWorldSpace) {
    const Matrix4x4& m = r->transform()->localToWorldMatrix();
    for (auto& p : world) p = engine::MultiplyPoint(m, p);
  }
  // Repeating the first point closes the ring: four points become five, with four stretches
  // between them.
  if (r->loop) world.push_back(world.front());
  Color tint = color;
  // A line lies wholly in one list: if either end is see-through, all of it is blended.
  WorldBatch& out = (Transparent(r->startColor * tint) || Transparent(r->endColor * tint)) ? linesTransparent_
                                                                                          : linesOpaque_;
  const size_t count = world.size();
  for (size_t i = 0; i < count; ++i) {
    float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    // The last point has no next one and takes the direction of the stretch before it. At least
    // two points are certain here, so i - 1 is valid.
    Vector3 dir = i + 1 < count ? world[i + 1] - world[i] : world[i] - world[i - 1];
    Vector3 facing = r->alignment == engine::LineAlignment::TransformZ ? r->transform()->forward()
                                                                       : (cameraPos - world[i]);
    Vector3 side = Vector3::Cross(dir, facing).normalized();
    float width = (r->startWidth + (r->endWidth - r->startWidth) * t) * r->widthMultiplier;
    Color c = Color::Lerp(r->startColor, r->endColor, t) * tint;
    for (int s = -1; s <= 1; s += 2) {
      Vector3 p = world[i] + side * (width * 0.5f * static_cast<float>(s));
      // The zero normal marks the vertex as unlit: the vertex shader gives it full light and the
      // fragment shader multiplies lamps by 0, so a line shows its own colour, changed by fog
      // alone.
      WorldVertex v{{p.x, p.y, p.z}, {0, 0, 0}, {c.r, c.g, c.b, c.a}};
      out.vertices.push_back(v);
    }
    if (i + 1 < count) {
      // b is the first of this point's two vertices. b + 2 and b + 3 belong to the next point and
      // are appended in the next pass of the loop, so the last point must add no indices.
      uint32_t b = static_cast<uint32_t>(out.vertices.size()) - 2;
      out.indices.insert(out.indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
}

// Chooses the sun and the nearest lamps for the frame. The length of points_ selects the shader
// program, so this must run before SetFrameUniforms and the draws, and points_ must not change
// between them.
void SceneRenderer::GatherLights(const engine::Camera* cam) {
  // Lamps switch on and off by their objects; the list of lights is refreshed
  // now and then, their state every frame.
  if (lightsFrame_ == 0 || frame_ - lightsFrame_ >= kLightRefreshFrames) {
    lightsFrame_ = frame_;
    lights_.clear();
    for (engine::Light* l : engine::FindObjectsOfType<engine::Light>(true)) lights_.emplace_back(l);
  }
  // Black means no sun. sunDirection_ may then keep an old value, which does no harm because the
  // shader multiplies by the colour.
  sunColor_ = {0, 0, 0, 1};
  stats_.sun = false;
  // The sun named in the settings wins while it is active; otherwise the first active directional
  // light in the list stands in.
  engine::Light* sun = engine::RenderSettings::sun.get();
  if (!sun || !sun->isActiveAndEnabled()) {
    sun = nullptr;
    for (auto& h : lights_) {
      engine::Light* l = h.get();
      if (l && l->type == engine::LightType::Directional && l->isActiveAndEnabled()) {
        sun = l;
        break;
      }
    }
  }
  if (sun) {
    sunColor_ = Rgb(sun->color, sun->intensity);
    sunDirection_ = sun->transform()->forward().normalized();
    stats_.sun = true;
  }
  points_.clear();
  const Vector3 eye = cam->transform()->position();
  for (auto& h : lights_) {
    engine::Light* l = h.get();
    // A light already used as the sun is passed over, so it is not counted twice. Entries can have
    // become null since the last search.
    if (!l || l == sun || !l->isActiveAndEnabled() || l->intensity <= 0.0f) continue;
    if (l->type != engine::LightType::Point && l->type != engine::LightType::Spot) continue;
    PointLight p;
    p.position = l->transform()->position();
    p.direction = l->transform()->forward().normalized();
    p.color = Rgb(l->color, l->intensity);
    // The shader divides by the range, so it must not be zero.
    p.range = std::max(0.01f, l->range);
    // Half the opening angle, in radians: 60 degrees gives cos(30) = 0.866. The shader compares
    // this with the cosine of the angle off the lamp's axis.
    if (l->type == engine::LightType::Spot) p.cosCone = std::cos(l->spotAngle * 0.5f * 3.14159265f / 180.0f);
    // Nearest first, counting how far each reaches.
    p.score = Vector3::Distance(p.position, eye) - p.range;
    points_.push_back(p);
  }
  std::sort(points_.begin(), points_.end(), [](const PointLight& a, const PointLight& b) { return a.score < b.score; });
  // The arrays, and the list of programs, end at kMaxPointLights; the lamps with the highest
  // scores are dropped.
  if (points_.size() > static_cast<size_t>(kMaxPointLights)) points_.resize(kMaxPointLights);
  stats_.pointLights = static_cast<int>(points_.size());
}

// Rebuilds the draw lists from the visible renderers. Lists are emptied and not destroyed, which
// keeps their memory and the batch lookup for the next frame.
void SceneRenderer::Collect(const engine::Camera* cam) {
  for (auto& b : batches_) {
    b.instances.clear();
    b.distances.clear();
  }
  for (auto& b : skinBatches_) {
    b.instances.clear();
    b.distances.clear();
  }
  boneRows_.clear();
  worldOpaque_.Clear();
  worldTransparent_.Clear();
  linesOpaque_.Clear();
  linesTransparent_.Clear();
  colorCache_.clear();
  const Vector3 eye = cam->transform()->position();
  // Must be set before the loop: AddInstance, Shape, Far and AddGpuSkinned measure distance from
  // it.
  eye_ = eye;
  for (engine::Renderer* r : engine::Visibility::Get().renderers()) {
    if (!r->isVisible()) continue;
    ++stats_.visible;
    AddRenderer(r, eye);
  }
}

void SceneRenderer::SetFrameUniforms(const engine::Camera* cam) {
  // The skinned program goes first, so that the plain one is left in use for DrawBatches, which
  // does not choose a program itself.
  SetFrameUniforms(cam, skinPrograms_[points_.size()]);
  SetFrameUniforms(cam, programs_[points_.size()]);
}

// Uniforms belong to a program, so both need the full set. Program use is switched first because
// the glUniform calls act on the program in use.
void SceneRenderer::SetFrameUniforms(const engine::Camera* cam, GlProgram& program_) {
  Matrix4x4 view = cam->worldToCameraMatrix();
  Matrix4x4 proj = cam->projectionMatrix();
  Matrix4x4 vp = proj * view;
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniformMatrix4fv(program_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
  glUniform3f(program_.Uniform("uSunDirection"), sunDirection_.x, sunDirection_.y, sunDirection_.z);
  glUniform3f(program_.Uniform("uSunColor"), sunColor_.r, sunColor_.g, sunColor_.b);

  using engine::RenderSettings;
  Color sky, equator, ground;
  switch (RenderSettings::ambientMode) {
    case engine::AmbientMode::Skybox: {
      // Light from the sky itself: it dims and colours with the sky's tint,
      // half of its colour washed out as a bright sky's light is.
      Color bg = Background(cam);
      // For a background of (0.53, 0.71, 0.92) the luminance is about 0.68, and the blue softens
      // to (0.92 + 0.68) / 2 = 0.80. With intensity 1 that lights upward faces with 0.64 and
      // downward ones with 0.32.
      float lum = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
      Color soft = Color::Lerp(bg, Color{lum, lum, lum, 1}, 0.5f);
      float k = RenderSettings::ambientIntensity;
      sky = Rgb(soft, 0.8f * k);
      equator = Rgb(soft, 0.62f * k);
      ground = Rgb(soft, 0.4f * k);
      break;
    }
    case engine::AmbientMode::Trilight:
      sky = Rgb(RenderSettings::ambientSkyColor, 1.0f);
      equator = Rgb(RenderSettings::ambientEquatorColor, 1.0f);
      ground = Rgb(RenderSettings::ambientGroundColor, 1.0f);
      break;
    default:
      sky = equator = ground = Rgb(RenderSettings::ambientLight(), 1.0f);
      break;
  }
  glUniform3f(program_.Uniform("uAmbientSky"), sky.r, sky.g, sky.b);
  glUniform3f(program_.Uniform("uAmbientEquator"), equator.r, equator.g, equator.b);
  glUniform3f(program_.Uniform("uAmbientGround"), ground.r, ground.g, ground.b);

  // Packed as the shader's vec4 arrays want them: position with range, direction with cone cosine.
  // The arrays have room for the largest count, but only the lamps in use are sent.
  float pos[4 * kMaxPointLights] = {}, dir[4 * kMaxPointLights] = {}, col[3 * kMaxPointLights] = {};
  for (size_t i = 0; i < points_.size(); ++i) {
    const PointLight& p = points_[i];
    float* ps = pos + 4 * i;
    ps[0] = p.position.x;
    ps[1] = p.position.y;
    ps[2] = p.position.z;
    ps[3] = p.range;
    float* ds = dir + 4 * i;
    ds[0] = p.direction.x;
    ds[1] = p.direction.y;
    ds[2] = p.direction.z;
    ds[3] = p.cosCone;
    float* cs = col + 3 * i;
    cs[0] = p.color.r;
    cs[1] = p.color.g;
    cs[2] = p.color.b;
  }
  // The program built for no lamps does not declare these uniforms.
  if (!points_.empty()) {
    const GLsizei n = static_cast<GLsizei>(points_.size());
    glUniform4fv(program_.Uniform("uPointPosition"), n, pos);
    glUniform4fv(program_.Uniform("uPointDirection"), n, dir);
    glUniform3fv(program_.Uniform("uPointColor"), n, col);
  }

  int fogMode = 0;
  // The engine's enum value goes straight to the shader, so its numbers must match the shader's: 1
  // linear, 2 exponential, 3 exponential squared. 0 switches fog off.
  if (RenderSettings::fog) fogMode = static_cast<int>(RenderSettings::fogMode);
  glUniform1i(program_.Uniform("uFogMode"), fogMode);
  glUniform3f(program_.Uniform("uFogColor"), RenderSettings::fogColor.r, RenderSettings::fogColor.g,
              RenderSettings::fogColor.b);
  glUniform3f(program_.Uniform("uFogParams"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
              RenderSettings::fogDensity);
}

// Draws the instanced batches of one pass with the program in use. Batches whose mesh or pass does
// not matter now are empty or skipped, so their mesh pointer is not touched.
void SceneRenderer::DrawBatches(bool transparent) {
  // Every batch's instances go up in one buffer, then each batch draws from
  // its stretch of it: one upload a pass instead of one a draw, so the
  // driver never waits on a buffer a queued draw still reads.
  allInstances_.clear();
  batchStart_.assign(batches_.size(), 0);
  for (size_t i = 0; i < batches_.size(); ++i) {
    Batch& b = batches_[i];
    if (batchTransparent_[i] != transparent || b.instances.empty()) continue;
    // Near first when opaque (the depth test then skips hidden pixels early),
    // far first when blended.
    orderScratch_.resize(b.instances.size());
    for (uint32_t k = 0; k < orderScratch_.size(); ++k) orderScratch_[k] = k;
    std::sort(orderScratch_.begin(), orderScratch_.end(), [&](uint32_t x, uint32_t y) {
      return transparent ? b.distances[x] > b.distances[y] : b.distances[x] < b.distances[y];
    });
    // Counted in instances: batches of 3 and 5 start at 0 and 3. The second loop must skip the
    // same batches as this one, or a batch would read another's stretch.
    batchStart_[i] = allInstances_.size();
    for (uint32_t k : orderScratch_) allInstances_.push_back(b.instances[k]);
  }
  if (allInstances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(allInstances_.size() * sizeof(Instance)), allInstances_.data(),
               GL_STREAM_DRAW);
  for (size_t i = 0; i < batches_.size(); ++i) {
    Batch& b = batches_[i];
    if (batchTransparent_[i] != transparent || b.instances.empty()) continue;
    // OpenGL 3.3 cannot start a draw at a given instance, so the attribute pointers are moved to
    // the batch's first instance instead, as a byte offset.
    const size_t base = batchStart_[i] * sizeof(Instance);
    glBindVertexArray(b.mesh->vao);
    // Five groups of four floats from the start of Instance: the matrix columns at locations 2 to
    // 5, then the colour at location 6, byte 64. This needs model to be the first field and color
    // to follow it directly.
    for (int a = 0; a < 5; ++a) {
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + static_cast<size_t>(a) * 4 * sizeof(float)));
    }
    for (int a = 0; a < 3; ++a) {
      glVertexAttribPointer(
          7 + a, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
          reinterpret_cast<void*>(base + offsetof(Instance, normal) + static_cast<size_t>(a) * 3 * sizeof(float)));
    }
    const auto& sub = b.mesh->subMeshes[static_cast<size_t>(b.subMesh)];
    glDrawElementsInstanced(GL_TRIANGLES, sub.second, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(sub.first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instances.size()));
    ++stats_.drawCalls;
    // Handed on in parts: a software renderer then draws one part while the
    // next is set up, and never holds a whole frame's triangles at once.
    queuedTriangles_ += static_cast<size_t>(sub.second / 3) * b.instances.size();
    // A coarse sphere has 8 * 6 * 2 = 96 triangles, so 150 of them queue 14400 and the third such
    // draw passes the limit. The count carries over from one pass to the next.
    if (queuedTriangles_ > kFlushTriangles) {
      glFlush();
      queuedTriangles_ = 0;
    }
  }
  glBindVertexArray(0);
}

// Uploads and draws one list of world-space triangles in a single call, with the plain program.
// The blended lists come out in the order they were collected.
void SceneRenderer::DrawWorld(WorldBatch& w) {
  if (w.indices.empty()) return;
  glBindVertexArray(worldVao_);
  glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(w.vertices.size() * sizeof(WorldVertex)), w.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(w.indices.size() * sizeof(uint32_t)),
               w.indices.data(), GL_STREAM_DRAW);
  // Already in world space: the model matrix is the identity.
  glVertexAttrib4f(2, 1, 0, 0, 0);
  glVertexAttrib4f(3, 0, 1, 0, 0);
  glVertexAttrib4f(4, 0, 0, 1, 0);
  glVertexAttrib4f(5, 0, 0, 0, 1);
  glVertexAttrib3f(7, 1, 0, 0);
  glVertexAttrib3f(8, 0, 1, 0);
  glVertexAttrib3f(9, 0, 0, 1);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(w.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  glBindVertexArray(0);
}

// Frees GPU meshes that have not been used for a while, then drops the batches that point to them.
// Batches hold plain pointers, so both steps must stay in one call, and it must run after the
// frame's draws.
void SceneRenderer::Prune() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second->lastUsed > kPruneAfterFrames) {
      GpuMesh& g = *it->second;
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(shapes_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kPruneAfterFrames; });
  auto dropGpu = [](std::unique_ptr<GpuMesh>& g) {
    if (!g) return;
    glDeleteVertexArrays(1, &g->vao);
    glDeleteBuffers(1, &g->vbo);
    glDeleteBuffers(1, &g->ibo);
    g.reset();
  };
  for (auto it = farMeshes_.begin(); it != farMeshes_.end();) {
    // Entries with nothing uploaded go at once; if the mesh is drawn again, a new attempt is made.
    if (!it->second.gpu || frame_ - it->second.gpu->lastUsed > kPruneAfterFrames) {
      dropGpu(it->second.gpu);
      it = farMeshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = rigidMeshes_.begin(); it != rigidMeshes_.end();) {
    GpuMesh* g = it->second.gpu.get();
    // Both versions live and die together, so the later of the two stamps counts. An entry without
    // gpu, the note that a mesh is not rigid, is dropped at each prune and the mesh tested again
    // when next drawn.
    uint64_t used = g ? g->lastUsed : 0;
    if (it->second.coarse) used = std::max(used, it->second.coarse->lastUsed);
    if (!g || frame_ - used > kPruneAfterFrames) {
      dropGpu(it->second.gpu);
      dropGpu(it->second.coarse);
      it = rigidMeshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = skinMeshes_.begin(); it != skinMeshes_.end();) {
    if (frame_ - it->second->lastUsed > kPruneAfterFrames) {
      GpuMesh& g = *it->second;
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ibo);
      it = skinMeshes_.erase(it);
    } else {
      ++it;
    }
  }
  {
    std::vector<SkinBatch> kept;
    // Removing batches shifts the positions of the rest, so the index is rebuilt from kept.size()
    // as they are moved over.
    skinBatchIndex_.clear();
    std::unordered_set<const GpuMesh*> liveSkins;
    for (auto& [m, g] : skinMeshes_) liveSkins.insert(g.get());
    for (auto& b : skinBatches_) {
      if (!liveSkins.count(b.mesh)) continue;
      skinBatchIndex_.emplace(std::make_tuple(b.mesh, b.subMesh, b.transparent), kept.size());
      kept.push_back(std::move(b));
    }
    skinBatches_ = std::move(kept);
  }
  // Batches for meshes that went away.
  std::vector<Batch> kept;
  std::vector<bool> keptTransparent;
  batchIndex_.clear();
  std::unordered_set<const GpuMesh*> live;
  // Every cache that hands meshes to AddInstance must be listed here; one left out would lose its
  // batches at each prune and have to build them again.
  for (auto& [m, g] : meshes_) live.insert(g.get());
  for (auto& p : primitives_) live.insert(p.get());
  for (auto& [m, rm] : rigidMeshes_) {
    if (rm.gpu) live.insert(rm.gpu.get());
    if (rm.coarse) live.insert(rm.coarse.get());
  }
  for (auto& [m, f] : farMeshes_)
    if (f.gpu) live.insert(f.gpu.get());
  for (auto& p : coarse_) live.insert(p.get());
  for (size_t i = 0; i < batches_.size(); ++i) {
    if (!live.count(batches_[i].mesh)) continue;
    // batchTransparent_ is a vector of bool, whose elements are proxies; the cast makes the key
    // hold a real bool.
    batchIndex_.emplace(std::make_tuple(batches_[i].mesh, batches_[i].subMesh, bool(batchTransparent_[i])),
                        kept.size());
    kept.push_back(std::move(batches_[i]));
    keptTransparent.push_back(batchTransparent_[i]);
  }
  batches_ = std::move(kept);
  batchTransparent_ = std::move(keptTransparent);
}

// Makes sure there is an offscreen target of exactly this size. True means targetFbo_ is ready but
// not necessarily bound; after creating one, framebuffer 0 is bound. False means the caller has to
// draw straight to the window.
bool SceneRenderer::EnsureTarget(int w, int h) {
  if (targetFbo_ && w == targetWidth_ && h == targetHeight_) return true;
  // A size the driver refused is not asked for again every frame.
  if (w == refusedWidth_ && h == refusedHeight_) return false;
  DropTarget();
  glGenFramebuffers(1, &targetFbo_);
  glGenRenderbuffers(1, &targetColor_);
  glGenRenderbuffers(1, &targetDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  // The size is recorded only after this check, so an incomplete target is never taken for a
  // finished one by the test at the top.
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    engine::Debug::LogWarning("Window: no offscreen target of " + std::to_string(w) + "x" + std::to_string(h) +
                              "; drawing at the window's size");
    DropTarget();
    refusedWidth_ = w;
    refusedHeight_ = h;
    return false;
  }
  targetWidth_ = w;
  targetHeight_ = h;
  return true;
}

// Deletes the target and sets its size to zero; zero handles are skipped, so calling it without a
// target is fine.
void SceneRenderer::DropTarget() {
  if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
  if (targetColor_) glDeleteRenderbuffers(1, &targetColor_);
  if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
  targetFbo_ = targetColor_ = targetDepth_ = 0;
  targetWidth_ = targetHeight_ = 0;
}

// Draws the scene at the render size and stretches it to the window, say 1280x720 to 1920x1080.
// When the sizes are equal, the render size is not positive or no target can be had, it draws at
// the window's size without the detour.
void SceneRenderer::Draw(int renderWidth, int renderHeight, int windowWidth, int windowHeight) {
  const bool scaled = renderWidth > 0 && renderHeight > 0 && (renderWidth != windowWidth || renderHeight != windowHeight) &&
                      initialised_ && EnsureTarget(renderWidth, renderHeight);
  if (!scaled) {
    DrawScene(windowWidth, windowHeight);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  DrawScene(renderWidth, renderHeight);
  // Reading from the target and writing to the window needs two separate bindings. Only colour is
  // copied, which is also the one kind of data that linear filtering is allowed for.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, renderWidth, renderHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // Leaves the window's framebuffer and full viewport in place for whatever draws next.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
}

void SceneRenderer::DrawScene(int width, int height) {
  // Counted up before anything else, so a frame number is at least 1 and a lightsFrame_ of 0 can
  // mean that no search has been made.
  ++frame_;
  stats_ = SceneStats{};
  const engine::Camera* cam = engine::Camera::main();
  Color bg = Background(cam);
  glViewport(0, 0, width, height);
  // A scissor box left on would limit the clear, and with depth writes off the depth buffer would
  // not be cleared at all, so both are set before glClear.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The clear has already happened, so the window shows a plain background even without a camera
  // or a finished Init.
  if (!initialised_ || !cam) return;

  // GatherLights settles the lamp count that SetFrameUniforms uses to pick programs, and Collect
  // fills the bone rows that UploadBones sends. The draws below need the results of all four.
  GatherLights(cam);
  Collect(cam);
  UploadBones();
  SetFrameUniforms(cam);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Back faces are not drawn, as on the phone (a plane is invisible from
  // below). The game's meshes wind clockwise seen from the front.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // Opaque things come first and write depth, so the blended ones that follow are hidden behind
  // walls and mix with what is already there.
  DrawBatches(false);
  DrawSkinned(false);
  DrawWorld(worldOpaque_);
  // Lines face the camera whichever way they run.
  glDisable(GL_CULL_FACE);
  DrawWorld(linesOpaque_);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces still test against depth but no longer write it, so one of them cannot hide
  // another drawn after it. Culling comes back on for the solid shapes and goes off again for
  // lines.
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  DrawBatches(true);
  DrawSkinned(true);
  DrawWorld(worldTransparent_);
  glDisable(GL_CULL_FACE);
  DrawWorld(linesTransparent_);
  // Puts back the states changed above, so that code drawing over the scene does not inherit them.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);

  // Last in the frame, when no batch is needed any more.
  if (frame_ % 60 == 0) Prune();
}

}  // namespace app
