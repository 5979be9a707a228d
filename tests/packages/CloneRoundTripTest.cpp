// The packages' components whose runtime state lives in Fresh members: their
// settings come through Instantiate, field by field.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/Generic.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/spring/SpringBone.h"
#include "packages/spring/SpringCollider.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchPad.h"
#include "packages/touch/TouchStick.h"
#include "tests/support/CloneRoundTrip.h"
#include "tests/support/Support.h"

using namespace packages::controller;
using packages::spring::SpringBone;
using packages::spring::SpringCollider;
using packages::touch::TouchButton;
using packages::touch::TouchControl;
using packages::touch::TouchPad;
using packages::touch::TouchStick;
using testing_support::CloneForm;
using testing_support::EngineTest;
using testing_support::ExpectCloneRoundTrip;

namespace {

// Adds nothing to EngineTest; it only gives these tests a suite name of their own.
class PackagesCloneRoundTrip : public EngineTest {};

// Each ExpectCloneRoundTrip call gets two lambdas: the first writes the settings on a component,
// the second hands the same settings to a CloneForm by name. The form knows a field only through
// the second lambda, so a new setting needs a line in both.
TEST_F(PackagesCloneRoundTrip, Controller) {
  ExpectCloneRoundTrip<RigidbodyCharacterController>(
      "RigidbodyCharacterController",
      [](RigidbodyCharacterController& c) {
        // The speeds and accelerations are all different (1, 3, 5, 6, 7), so a copy that swapped
        // two of them would change the form.
        c.MoveSpeed = 1;
        c.MaxInputMagnitude = 3;
        c.Acceleration = 5;
        c.AirAcceleration = 6;
        c.RotationSpeed = 7;
        c.SlopeLimit = 30;
        c.MaxStepHeight = 0.2f;
        c.SkinWidth = 0.01f;
        c.GroundSnapDistance = 0.1f;
        c.GroundLayers = 5;
        c.ForceRootMotion = true;
        c.Aim = true;
        c.AlwaysAim = true;
        c.ForceAim = true;
        c.UnequipTimeout = 2;
        // The accessors return pointers, so these lines write into the materials and not into the
        // component. The air material is marked by its bounciness, the other three by their
        // dynamic friction; the second lambda has to read back the same property that was written
        // here.
        c.GroundedIdleFrictionMaterial()->dynamicFriction = 0.3f;
        c.GroundedMovingFrictionMaterial()->dynamicFriction = 0.4f;
        c.AirFrictionMaterial()->bounciness = 0.5f;
        c.MaxFrictionMaterial()->dynamicFriction = 0.6f;
      },
      [](const RigidbodyCharacterController& c, CloneForm& f) {
        // Calling the form gives back something callable again, which lets the name and value
        // pairs chain into one expression.
        f("MoveSpeed", c.MoveSpeed)("MaxInputMagnitude", c.MaxInputMagnitude)("Acceleration", c.Acceleration)(
            "AirAcceleration", c.AirAcceleration)("RotationSpeed", c.RotationSpeed)("SlopeLimit", c.SlopeLimit)(
            "MaxStepHeight", c.MaxStepHeight)("SkinWidth", c.SkinWidth)("GroundSnapDistance", c.GroundSnapDistance)(
            "GroundLayers", c.GroundLayers)("ForceRootMotion", c.ForceRootMotion)("Aim", c.Aim)("AlwaysAim",
                                                                                                  c.AlwaysAim)(
            "ForceAim", c.ForceAim)("UnequipTimeout", c.UnequipTimeout)(
            "GroundedIdleFrictionMaterial", c.GroundedIdleFrictionMaterial()->dynamicFriction)(
            "GroundedMovingFrictionMaterial", c.GroundedMovingFrictionMaterial()->dynamicFriction)(
            "AirFrictionMaterial", c.AirFrictionMaterial()->bounciness)(
            "MaxFrictionMaterial", c.MaxFrictionMaterial()->dynamicFriction);
      },
      864);

  // Each body has friction materials of its own: a clone's are copies.
  auto* c = engine::GameObject::Create("body")->AddComponent<RigidbodyCharacterController>();
  // Equal values, as compared above, would also come from one material shared by both bodies. Only
  // the pointers can tell a copy from a shared material.
  auto* k = engine::Instantiate(c);
  // A null material would also differ from the original's and let the next check pass, so it is
  // ruled out first.
  ASSERT_NE(k->AirFrictionMaterial(), nullptr);
  EXPECT_NE(k->AirFrictionMaterial().get(), c->AirFrictionMaterial().get());
  EXPECT_NE(k->MaxFrictionMaterial().get(), c->MaxFrictionMaterial().get());

  ExpectCloneRoundTrip<Generic>(
      "Generic",
      [](Generic& a) {
        a.m_Index = 2;
        a.m_InputName = "Action";
        a.m_StartType = AbilityStartType::ButtonDown;
        a.m_StopType = AbilityStopType::ButtonToggle;
        a.m_TransitionDuration = 0.5f;
        a.m_SpeedMultiplier = 2;
        a.m_Indicator = "Icon";
        // Each run of this lambda makes a hint object of its own, unlike the collider and the tip
        // in the Spring test, which are made once outside the lambdas. The form then takes the
        // reference as a plain pointer.
        a.m_TextIndicator = engine::GameObject::Create("hint");
        a.GenericName = "Wave";
        a.m_BaseStateName = "Base";
        a.m_UpperBodyStateName = "Upper";
        a.m_Concurrent = true;
        a.m_StopOnStateComplete = true;
        a.m_StopOnStateCompleteLayer = 1;
        // These five flags go to false while the two above go to true, so a clone that set every
        // flag alike would not match.
        a.m_CanMove = false;
        a.m_CanHaveItemEquipped = false;
        a.m_CanInteractItem = false;
        a.m_UseLowerBodyIK = false;
        a.m_UseUpperBodyIK = false;
        a.m_ColliderHeightAdjustment = 0.3f;
      },
      [](const Generic& a, CloneForm& f) {
        // Numbers, strings, enums, flags and an object pointer all go through the same call; the
        // smart reference is unwrapped with get() first.
        f("m_Index", a.m_Index)("m_InputName", a.m_InputName)("m_StartType", a.m_StartType)(
            "m_StopType", a.m_StopType)("m_TransitionDuration", a.m_TransitionDuration)(
            "m_SpeedMultiplier", a.m_SpeedMultiplier)("m_Indicator", a.m_Indicator)(
            "m_TextIndicator", a.m_TextIndicator.get())("GenericName", a.GenericName)(
            "m_BaseStateName", a.m_BaseStateName)("m_UpperBodyStateName", a.m_UpperBodyStateName)(
            "m_Concurrent", a.m_Concurrent)("m_StopOnStateComplete", a.m_StopOnStateComplete)(
            "m_StopOnStateCompleteLayer", a.m_StopOnStateCompleteLayer)("m_CanMove", a.m_CanMove)(
            "m_CanHaveItemEquipped", a.m_CanHaveItemEquipped)("m_CanInteractItem", a.m_CanInteractItem)(
            "m_UseLowerBodyIK", a.m_UseLowerBodyIK)("m_UseUpperBodyIK", a.m_UseUpperBodyIK)(
            "m_ColliderHeightAdjustment", a.m_ColliderHeightAdjustment);
      },
      584);

  ExpectCloneRoundTrip<AnimatorMonitor>(
      "AnimatorMonitor",
      [](AnimatorMonitor& m) {
        // The eight names are eight different strings, so a name copied into its neighbour's field
        // changes the form.
        m.m_IdleState = "Stand";
        m.m_MovementState = "Walk";
        m.m_AdditiveDefaultState = "None";
        m.m_HorizontalInputName = "H";
        m.m_ForwardInputName = "F";
        m.m_YawName = "Turn";
        m.m_MovingName = "IsMoving";
        m.m_IntDataName = "Index";
        m.m_DefaultTransitionDuration = 0.5f;
        m.m_InputDampTime = 0.3f;
      },
      [](const AnimatorMonitor& m, CloneForm& f) {
        f("m_IdleState", m.m_IdleState)("m_MovementState", m.m_MovementState)(
            "m_AdditiveDefaultState", m.m_AdditiveDefaultState)("m_HorizontalInputName", m.m_HorizontalInputName)(
            "m_ForwardInputName", m.m_ForwardInputName)("m_YawName", m.m_YawName)("m_MovingName", m.m_MovingName)(
            "m_IntDataName", m.m_IntDataName)("m_DefaultTransitionDuration", m.m_DefaultTransitionDuration)(
            "m_InputDampTime", m.m_InputDampTime);
      },
      696);
}

TEST_F(PackagesCloneRoundTrip, Spring) {
  // Static locals can be used in a lambda without being captured, which keeps both lambdas below
  // capture-free. They are assigned in separate statements because a static initializer runs once
  // per process: a repeated run of the test would keep pointers to the first run's objects.
  static SpringCollider* collider;
  static engine::Transform* tip;
  collider = engine::GameObject::Create("collider")->AddComponent<SpringCollider>();
  tip = engine::GameObject::Create("tip")->transform();
  ExpectCloneRoundTrip<SpringBone>(
      "SpringBone",
      [](SpringBone& b) {
        b.child = tip;
        b.boneAxis = {0, 1, 0};
        b.radius = 0.1f;
        b.stiffnessForce = 0.2f;
        b.dragForce = 0.3f;
        b.springForce = {0, -1, 0};
        b.colliders = {collider};
        b.threshold = 0.5f;
      },
      [](const SpringBone& b, CloneForm& f) {
        // The child goes in as a pointer, but the collider list only as its length, which is 1
        // here.
        f("child", b.child.get())("boneAxis", b.boneAxis)("radius", b.radius)("stiffnessForce", b.stiffnessForce)(
            "dragForce", b.dragForce)("springForce", b.springForce)("colliders", b.colliders.size())(
            "threshold", b.threshold);
      },
      272);
}

TEST_F(PackagesCloneRoundTrip, Touch) {
  ExpectCloneRoundTrip<TouchButton>(
      "TouchButton",
      [](TouchButton& b) {
        b.controlName = "Jump";
        // Home and toggle are written through setters and read back through accessors, unlike the
        // public controlName.
        b.SetHome({1, 2, 3});
        b.SetToggle(true);
      },
      [](const TouchButton& b, CloneForm& f) {
        f("controlName", b.controlName)("home", b.home())("toggle", b.toggle());
      },
      272);
  ExpectCloneRoundTrip<TouchStick>(
      "TouchStick",
      [](TouchStick& s) {
        s.controlName = "Move";
        s.SetHome({4, 5, 0});
        s.horizontalAxis = "H";
        s.verticalAxis = "V";
        s.radius = 80;
        s.deadZone = 0.2f;
        s.dynamic = true;
      },
      [](const TouchStick& s, CloneForm& f) {
        // The stick's current value and its pressed state are not settings and stay out of the
        // form; the test of released clones below covers them.
        f("controlName", s.controlName)("home", s.home())("horizontalAxis", s.horizontalAxis)(
            "verticalAxis", s.verticalAxis)("radius", s.radius)("deadZone", s.deadZone)("dynamic", s.dynamic);
      },
      296);
  ExpectCloneRoundTrip<TouchPad>(
      "TouchPad",
      [](TouchPad& p) {
        p.controlName = "Look";
        p.SetHome({0, 7, 0});
        p.horizontalAxis = "LookX";
        p.verticalAxis = "LookY";
        p.sensitivity = 0.5f;
      },
      [](const TouchPad& p, CloneForm& f) {
        f("controlName", p.controlName)("home", p.home())("horizontalAxis", p.horizontalAxis)(
            "verticalAxis", p.verticalAxis)("sensitivity", p.sensitivity);
      },
      296);
}

// Puts one control of each kind in use before cloning it, then checks two opposite things: the
// press must not come along, but the clone must be entered in the shared registry as the original
// was.
TEST_F(PackagesCloneRoundTrip, ATouchCloneStartsReleasedAndIsFoundLikeTheOriginal) {
  // Looks a control up by its address, so a clone is not mistaken for its original.
  auto listed = [](const TouchControl* c) {
    const auto& all = TouchControl::registry();
    return std::find(all.begin(), all.end(), c) != all.end();
  };
  auto* button = engine::GameObject::Create("Button")->AddComponent<TouchButton>();
  button->Press();
  auto* stick = engine::GameObject::Create("Stick")->AddComponent<TouchStick>();
  // Giving the stick or the pad a non-zero value counts as pressing it, as the assertion below
  // demands.
  stick->SetValue({0.5f, 0});
  auto* pad = engine::GameObject::Create("Pad")->AddComponent<TouchPad>();
  pad->SetValue({1, 1});
  // If the originals were not pressed to begin with, the checks for released clones would prove
  // nothing.
  ASSERT_TRUE(button->pressed() && stick->pressed() && pad->pressed());

  TouchButton* b = engine::Instantiate(button);
  TouchStick* s = engine::Instantiate(stick);
  TouchPad* p = engine::Instantiate(pad);
  EXPECT_FALSE(b->pressed());
  // No frame is stepped between Press and this check, so a press time copied into the clone would
  // still count as this frame.
  EXPECT_FALSE(b->pressedThisFrame());
  EXPECT_FALSE(s->pressed());
  EXPECT_EQ(s->value().x, 0);
  EXPECT_FALSE(p->pressed());
  EXPECT_EQ(p->value().x, 0);
  // The casts give the braced list a single element type; three different pointer types could not
  // be deduced to one.
  for (const TouchControl* c : {static_cast<TouchControl*>(b), static_cast<TouchControl*>(s),
                                static_cast<TouchControl*>(p)})
    EXPECT_TRUE(listed(c));
  // The originals keep their state, and a destroyed clone leaves the registry.
  EXPECT_TRUE(button->pressed());
  // Destroys at once, so the registry can be checked without stepping a frame.
  engine::DestroyImmediate(b->gameObject());
  // From here on b may only be compared, not dereferenced, and comparing is all that listed does
  // with it. The original staying listed shows that just the clone's own entry went.
  EXPECT_FALSE(listed(b));
  EXPECT_TRUE(listed(button));
}

}  // namespace
