// Every engine component whose runtime state lives in Fresh members: its
// settings come through Instantiate, field by field.
#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/support/CloneRoundTrip.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::CloneForm;
using testing_support::EngineTest;
using testing_support::ExpectCloneRoundTrip;

namespace {

// Each case gives ExpectCloneRoundTrip a function that sets a component's fields and one that
// writes them into a CloneForm as name and value pairs. Both lists have to be extended together
// when a component gains a setting. Choose a value unlike the default for it: a clone that lost
// the field would otherwise look the same as one that kept it.
class CloneRoundTrip : public EngineTest {};

// Collider, Component and Behaviour settings shared by every collider type.
void SetColliderBase(Collider& c, const PhysicMaterialPtr& m) {
  // Takes the base class by reference, so the box and wheel cases can both call it from their own
  // setters.
  c.SetEnabled(false);
  c.SetIsTrigger(true);
  c.sharedMaterial = m;
}
// Writes back exactly the three settings that SetColliderBase changes, so the two must stay in
// step. The material goes in as an address: the clone is expected to share the same material
// object, and an equal copy would not match.
void ColliderBaseForm(const Collider& c, CloneForm& f) {
  f("enabled", c.enabled())("isTrigger", c.isTrigger())("sharedMaterial", c.sharedMaterial.get());
}

TEST_F(CloneRoundTrip, Physics) {
  // The setters below are lambdas without captures, and those can use a local only if it is
  // static. The material is made once and kept alive for the rest of the run.
  static auto material = std::make_shared<PhysicMaterial>("Rubber");
  static Rigidbody* other;
  // Assigned apart from the declaration because a static initializer runs only once; a repeated
  // run of this test would otherwise keep a pointer to a body from an earlier run.
  other = GameObject::Create("other")->AddComponent<Rigidbody>();

  ExpectCloneRoundTrip<Rigidbody>(
      "Rigidbody",
      [](Rigidbody& r) {
        r.drag = 1.5f;
        r.angularDrag = 2;
        r.maxAngularVelocity = 3;
        r.SetMass(4);
        r.SetIsKinematic(true);
        r.SetUseGravity(false);
        r.SetConstraints(RigidbodyConstraints::FreezePositionY);
        r.SetCenterOfMass({0, 0.5f, 0});
        // The three axes differ, so components that were swapped or copied from one another would
        // show up.
        r.SetInertiaTensor({2, 3, 4});
      },
      [](const Rigidbody& r, CloneForm& f) {
        // Calls on the form chain, each adding one named value. Mass, constraints and the like are
        // read through their accessors, so what is compared is what the component reports, not the
        // raw argument given to the setter.
        f("drag", r.drag)("angularDrag", r.angularDrag)("maxAngularVelocity", r.maxAngularVelocity)("mass", r.mass())(
            "isKinematic", r.isKinematic())("useGravity", r.useGravity())("constraints", r.constraints())(
            "centerOfMass", r.centerOfMass())("inertiaTensor", r.inertiaTensor());
      },
      320);

  ExpectCloneRoundTrip<BoxCollider>(
      "BoxCollider",
      [](BoxCollider& c) {
        SetColliderBase(c, material);
        // Six different numbers, so a center and size that were exchanged cannot pass.
        c.SetCenter({1, 2, 3});
        c.SetSize({4, 5, 6});
      },
      [](const BoxCollider& c, CloneForm& f) {
        ColliderBaseForm(c, f);
        f("center", c.center())("size", c.size());
      },
      144);

  ExpectCloneRoundTrip<WheelCollider>(
      "WheelCollider",
      [](WheelCollider& w) {
        SetColliderBase(w, material);
        w.center = {0, -0.2f, 0};
        w.radius = 0.4f;
        w.suspensionDistance = 0.2f;
        w.suspensionSpring = {1, 2, 0.25f};
        // The two curves differ at every position (0.1 against 0.6, 2 against 3, and so on to 5
        // against 4), so a clone that filled both from one curve would be caught.
        w.forwardFriction = {0.1f, 2, 0.3f, 0.4f, 5};
        w.sidewaysFriction = {0.6f, 3, 0.9f, 0.7f, 4};
        w.mass = 12;
        w.wheelDampingRate = 1;
        w.motorTorque = 100;
        w.brakeTorque = 50;
        w.steerAngle = 15;
        w.forceAppPointDistance = 0.1f;
      },
      [](const WheelCollider& w, CloneForm& f) {
        ColliderBaseForm(w, f);
        // Writes one friction curve under a prefix, giving names such as
        // "forwardFriction.stiffness". The prefix keeps the two curves' entries apart and lets a
        // mismatch be traced to the right one.
        auto curve = [&](const char* n, const WheelFrictionCurve& c) {
          f(std::string(n) + ".extremumSlip", c.extremumSlip)(std::string(n) + ".extremumValue", c.extremumValue)(
              std::string(n) + ".asymptoteSlip", c.asymptoteSlip)(std::string(n) + ".asymptoteValue",
                                                                    c.asymptoteValue)(
              std::string(n) + ".stiffness", c.stiffness);
        };
        // The spring is written part by part, so a difference names the exact member, for instance
        // targetPosition at 0.25.
        f("center", w.center)("radius", w.radius)("suspensionDistance", w.suspensionDistance)(
            "suspensionSpring.spring", w.suspensionSpring.spring)("suspensionSpring.damper", w.suspensionSpring.damper)(
            "suspensionSpring.targetPosition", w.suspensionSpring.targetPosition);
        curve("forwardFriction", w.forwardFriction);
        curve("sidewaysFriction", w.sidewaysFriction);
        f("mass", w.mass)("wheelDampingRate", w.wheelDampingRate)("motorTorque", w.motorTorque)(
            "brakeTorque", w.brakeTorque)("steerAngle", w.steerAngle)("forceAppPointDistance",
                                                                      w.forceAppPointDistance);
      },
      464);

  ExpectCloneRoundTrip<CharacterJoint>(
      "CharacterJoint",
      [](CharacterJoint& j) {
        // The connected body sits on an object of its own, made at the top of the test. It is a
        // reference to something outside the joint, and it is written into the form as an address,
        // so the clone has to point at that same body.
        j.connectedBody = other;
        j.anchor = {0, 1, 0};
        j.axis = {0, 0, 1};
        j.enableCollision = true;
        j.enablePreprocessing = false;
        j.swingAxis = {1, 0, 0};
        // The four limits use twelve different numbers between them, so a limit copied into the
        // wrong slot, or a bounciness exchanged with a contact distance, is visible.
        j.lowTwistLimit = {-5, 0.1f, 0.2f};
        j.highTwistLimit = {6, 0.3f, 0.4f};
        j.swing1Limit = {7, 0.5f, 0.6f};
        j.swing2Limit = {8, 0.7f, 0.8f};
        j.enableProjection = true;
        j.projectionDistance = 0.3f;
        j.projectionAngle = 30;
      },
      [](const CharacterJoint& j, CloneForm& f) {
        // Does for joint limits what the curve helper does for friction: one call writes three
        // entries with the limit's name in front, such as "swing1Limit.bounciness".
        auto limit = [&](const char* n, const SoftJointLimit& l) {
          f(std::string(n) + ".limit", l.limit)(std::string(n) + ".bounciness", l.bounciness)(
              std::string(n) + ".contactDistance", l.contactDistance);
        };
        f("connectedBody", j.connectedBody.get())("anchor", j.anchor)("axis", j.axis)("enableCollision",
                                                                                        j.enableCollision)(
            "enablePreprocessing", j.enablePreprocessing)("swingAxis", j.swingAxis);
        limit("lowTwistLimit", j.lowTwistLimit);
        limit("highTwistLimit", j.highTwistLimit);
        limit("swing1Limit", j.swing1Limit);
        limit("swing2Limit", j.swing2Limit);
        f("enableProjection", j.enableProjection)("projectionDistance", j.projectionDistance)("projectionAngle",
                                                                                               j.projectionAngle);
      },
      208);
}

TEST_F(CloneRoundTrip, Navigation) {
  ExpectCloneRoundTrip<NavMeshAgent>(
      "NavMeshAgent",
      [](NavMeshAgent& a) {
        a.speed = 1;
        a.angularSpeed = 2;
        a.acceleration = 3;
        a.stoppingDistance = 4;
        a.autoBraking = false;
        // The flags are not all given the same value: isStopped and unseen become true, while
        // autoBraking, updatePosition and updateRotation become false. A clone with all flags
        // cleared or all flags set would therefore fail.
        a.isStopped = true;
        a.updatePosition = false;
        a.updateRotation = false;
        a.radius = 0.25f;
        a.height = 1.5f;
        a.baseOffset = 0.1f;
        a.obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
        a.avoidancePriority = 10;
        a.areaMask = 3;
        a.unseen = true;
      },
      [](const NavMeshAgent& a, CloneForm& f) {
        // Radius, height and base offset are among the plain fields written here, so the agent's
        // shape is covered along with its movement and avoidance settings.
        f("speed", a.speed)("angularSpeed", a.angularSpeed)("acceleration", a.acceleration)(
            "stoppingDistance", a.stoppingDistance)("autoBraking", a.autoBraking)("isStopped", a.isStopped)(
            "updatePosition", a.updatePosition)("updateRotation", a.updateRotation)("radius", a.radius)(
            "height", a.height)("baseOffset", a.baseOffset)("obstacleAvoidanceType", a.obstacleAvoidanceType)(
            "avoidancePriority", a.avoidancePriority)("areaMask", a.areaMask)("unseen", a.unseen);
      },
      264);

  ExpectCloneRoundTrip<NavMeshObstacle>(
      "NavMeshObstacle",
      [](NavMeshObstacle& o) {
        // Center and size have no component in common on the same axis, which keeps the two
        // vectors distinguishable.
        o.center = {1, 0, 0};
        o.size = {2, 3, 4};
        o.carving = true;
        o.carvingMoveThreshold = 0.5f;
      },
      [](const NavMeshObstacle& o, CloneForm& f) {
        f("center", o.center)("size", o.size)("carving", o.carving)("carvingMoveThreshold", o.carvingMoveThreshold);
      },
      448);
}

TEST_F(CloneRoundTrip, Render) {
  ExpectCloneRoundTrip<Camera>(
      "Camera",
      [](Camera& c) {
        c.fieldOfView = 40;
        c.nearClipPlane = 0.1f;
        c.farClipPlane = 300;
        c.orthographic = true;
        c.orthographicSize = 3;
        c.depth = 2;
        c.cullingMask = 5;
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = {1, 0, 0, 1};
        // One element stands in for the array. The form reads the same index, so the two places
        // must change together.
        c.layerCullDistances[9] = 50;
        c.targetTexture = "Map";
        // Aspect is the one camera setting here that goes through a setter and an accessor; the
        // others are plain fields.
        c.SetAspect(2);
      },
      [](const Camera& c, CloneForm& f) {
        f("fieldOfView", c.fieldOfView)("nearClipPlane", c.nearClipPlane)("farClipPlane", c.farClipPlane)(
            "orthographic", c.orthographic)("orthographicSize", c.orthographicSize)("depth", c.depth)(
            "cullingMask", c.cullingMask)("clearFlags", c.clearFlags)("backgroundColor", c.backgroundColor)(
            "layerCullDistances[9]", c.layerCullDistances[9])("targetTexture", c.targetTexture)("aspect", c.aspect());
      },
      296);

  ExpectCloneRoundTrip<LODGroup>(
      "LODGroup",
      [](LODGroup& g) {
        // The levels come first because ForceLOD(1) below names the second of them. The form
        // records how many levels there are, here 2, and not their contents.
        g.SetLODs({LOD(0.5f, {}), LOD(0.1f, {})});
        g.ForceLOD(1);
        g.localReferencePoint = {0, 1, 0};
        g.size = 3;
        g.fadeMode = LODFadeMode::CrossFade;
        g.animateCrossFading = true;
      },
      [](const LODGroup& g, CloneForm& f) {
        f("lodCount", g.lodCount())("localReferencePoint", g.localReferencePoint)("size", g.size)(
            "fadeMode", g.fadeMode)("animateCrossFading", g.animateCrossFading);
      },
      144);

  ExpectCloneRoundTrip<ParticleSystem>(
      "ParticleSystem",
      [](ParticleSystem& p) {
        // Has to be a reference: with a plain auto, the assignments would go to a local copy and
        // the particle system would keep its old settings.
        auto& m = p.main;
        m.duration = 1;
        m.loop = false;
        m.prewarm = true;
        m.startDelay = 0.5f;
        m.startLifetime = 2;
        m.startSpeed = 3;
        m.startSize = 4;
        m.startRotation = 45;
        m.startColor = {1, 0, 0, 1};
        m.gravityModifier = 0.5f;
        m.simulationSpeed = 2;
        m.simulationSpace = ParticleSystemSimulationSpace::World;
        m.useUnscaledTime = true;
        m.playOnAwake = false;
        m.maxParticles = 20;
        // Emission is a separate group beside main, so it is set through p and not through m. Its
        // entries carry the "emission." prefix in the form.
        p.emission.enabled = false;
        p.emission.rateOverTime = 1;
        p.emission.rateOverDistance = 2;
      },
      [](const ParticleSystem& p, CloneForm& f) {
        const auto& m = p.main;
        f("duration", m.duration)("loop", m.loop)("prewarm", m.prewarm)("startDelay", m.startDelay)(
            "startLifetime", m.startLifetime)("startSpeed", m.startSpeed)("startSize", m.startSize)(
            "startRotation", m.startRotation)("startColor", m.startColor)("gravityModifier", m.gravityModifier)(
            "simulationSpeed", m.simulationSpeed)("simulationSpace", m.simulationSpace)(
            "useUnscaledTime", m.useUnscaledTime)("playOnAwake", m.playOnAwake)("maxParticles", m.maxParticles)(
            "emission.enabled", p.emission.enabled)("emission.rateOverTime", p.emission.rateOverTime)(
            "emission.rateOverDistance", p.emission.rateOverDistance);
      },
      216);

  // Static for the same reason as the material in the physics test: the setter has no captures.
  // The form holds the mesh's address, so source and clone must refer to one mesh and not to two
  // equal ones.
  static auto mesh = std::make_shared<Mesh>();
  ExpectCloneRoundTrip<MeshFilter>(
      "MeshFilter", [](MeshFilter& m) { m.SetSharedMesh(mesh); },
      [](const MeshFilter& m, CloneForm& f) { f("sharedMesh", m.sharedMesh().get()); }, 104);
}

TEST_F(CloneRoundTrip, UI) {
  ExpectCloneRoundTrip<Canvas>(
      "Canvas",
      [](Canvas& c) {
        // Render mode and scale factor go through setters, while the sorting and plane distance
        // settings are assigned directly; the form reads each back the matching way.
        c.SetRenderMode(RenderMode::WorldSpace);
        c.sortingOrder = 3;
        c.overrideSorting = true;
        c.planeDistance = 10;
        c.SetScaleFactor(2);
      },
      [](const Canvas& c, CloneForm& f) {
        f("renderMode", c.renderMode())("sortingOrder", c.sortingOrder)("overrideSorting", c.overrideSorting)(
            "planeDistance", c.planeDistance)("scaleFactor", c.scaleFactor());
      },
      120);

  ExpectCloneRoundTrip<EventSystem>(
      "EventSystem", [](EventSystem& e) { e.pixelDragThreshold = 3; },
      [](const EventSystem& e, CloneForm& f) { f("pixelDragThreshold", e.pixelDragThreshold); },
      120);

  ExpectCloneRoundTrip<InputField>(
      "InputField",
      [](InputField& i) {
        i.readOnly = true;
        i.asteriskChar = '#';
        // The limit and the content type are in place before the text goes in, so the text is
        // stored under the final rules. "1234" is four digits, well within the limit of 8, and
        // should be the same in source and clone.
        i.SetCharacterLimit(8);
        i.SetContentType(InputField::ContentType::Pin);
        i.SetTextWithoutNotify("1234");
      },
      [](const InputField& i, CloneForm& f) {
        f("readOnly", i.readOnly)("asteriskChar", i.asteriskChar)("characterLimit", i.characterLimit())(
            "contentType", i.contentType())("text", i.text());
      },
      464);
}

}  // namespace
