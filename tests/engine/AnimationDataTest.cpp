/*
 * Tests the loaders for clip tables, curves and controllers, then plays the results through an
 * Animator on small bone hierarchies. The parser tests feed in short texts and check both what was
 * built and what was logged, since a faulty entry is meant to be dropped with a message while its
 * neighbours survive. The playback tests register clips by name first, because controller states
 * refer to clips by name, and then advance frames and read bone rotations or state info. The last
 * tests use the game's own tables instead of inline text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class AnimationDataTest : public EngineTest {};

// The comment, the header and the blank line must yield neither a clip nor a log line, which
// leaves four rows. The seesaw row ends in \r\n, so its last event also checks that a carriage
// return does not end up in the parameter.
TEST_F(AnimationDataTest, ClipTableReadsLengthsLoopsAndEvents) {
  LogCapture logs;
  const std::string text =
      "# comment\n"
      "clip\tlength\tloop\tevents\n"
      "\n"
      "walk\t1.0\ttrue\t\n"
      "eat\t4\tfalse\t1.5 OnEatChat; end EatEnd\n"
      "seesaw\t2\ttrue\t1 AddTorque 50.0;0.5 Count 3;0.2 Say \"hello there\";0.1 Flag true;0.3 Word yes\r\n"
      "bare\t0.5\n";
  auto clips = AnimationClip::ParseTable(text, "test.tsv");
  // The streamed front() is evaluated only when the check fails, which is when the list has a line
  // to show, so it is never called on an empty list.
  EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
  // ASSERT rather than EXPECT, because the lines below index clips directly and must not run on a
  // shorter list.
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips[0]->name, "walk");
  EXPECT_TRUE(clips[0]->isLooping);
  EXPECT_TRUE(clips[0]->events.empty());

  const AnimationClip& eat = *clips[1];
  EXPECT_FLOAT_EQ(eat.length, 4.0f);
  EXPECT_FALSE(eat.isLooping);
  ASSERT_EQ(eat.events.size(), 2u);
  EXPECT_EQ(eat.events[0].functionName, "OnEatChat");
  EXPECT_FLOAT_EQ(eat.events[0].time, 1.5f);
  EXPECT_EQ(eat.events[1].functionName, "EatEnd");
  EXPECT_FLOAT_EQ(eat.events[1].time, 4.0f) << "\"end\" is the clip's length";
  // An event written without a parameter holds monostate, which keeps it distinct from one given
  // an empty string or a zero.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(eat.events[1].parameter));

  const AnimationClip& s = *clips[2];
  ASSERT_EQ(s.events.size(), 5u);
  // Sorted by time.
  EXPECT_EQ(s.events[0].functionName, "Flag");
  // The written form decides the parameter's type: true becomes a bool, quoted text and a bare
  // word become strings, 3 an int and 50.0 a float. The events are listed as 1, 0.5, 0.2, 0.1 and
  // 0.3, so after sorting they read Flag, Say, Word, Count, AddTorque. std::get throws if the
  // variant holds another type, which also fails the test.
  EXPECT_EQ(std::get<bool>(s.events[0].parameter), true);
  EXPECT_EQ(std::get<std::string>(s.events[1].parameter), "hello there");
  EXPECT_EQ(std::get<std::string>(s.events[2].parameter), "yes");
  EXPECT_EQ(std::get<int>(s.events[3].parameter), 3);
  EXPECT_FLOAT_EQ(std::get<float>(s.events[4].parameter), 50.0f);

  // A row may stop after the length; looping then defaults to false.
  EXPECT_FLOAT_EQ(clips[3]->length, 0.5f);
  EXPECT_FALSE(clips[3]->isLooping);
}

TEST_F(AnimationDataTest, BadClipRowsAreLoggedWithTheirLineAndSkipped) {
  // Here and in the tables below, why is a fragment that the log line must contain, so the wording
  // around it may change without breaking the case.
  struct Case {
    const char* row;
    const char* why;
  };
  const Case cases[] = {
      {"nolength", "expected clip"},
      {"neg\t-1\tfalse", "bad length"},
      {"zero\t0", "bad length"},
      {"word\tlong", "bad length"},
      {"\t1.0", "empty clip name"},
      {"loopy\t1\tyes", "bad loop flag"},
      {"many\t1\tfalse\t\textra", "more than 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    LogCapture logs;
    auto clips = AnimationClip::ParseTable(std::string("good\t1\n") + c.row + "\n", "clips.tsv");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->name, "good");
    // Exactly one line: a row with a fault must not set off follow-on messages.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("clips.tsv:2:"), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find(c.why), std::string::npos) << logs.lines()[0];
  }
}

// A bad event is logged with the file and row and left out; the clip keeps
// its length, its loop flag and its good events.
TEST_F(AnimationDataTest, BadEventsAreLoggedAndSkippedWithTheClipKept) {
  struct Case {
    const char* event;
    const char* why;
  };
  // The clip is 2 seconds long, so 2.5 falls after its end, while an event exactly at the end is
  // allowed, as the "end" keyword shows in the first test. Words such as nan and inf, which common
  // number parsers accept, must be refused as times. A method name may not start with a digit or
  // contain a dash.
  const Case cases[] = {
      {"x Foo", "bad time"},
      {"nan Foo", "bad time"},
      {"inf Foo", "bad time"},
      {"-1 Foo", "bad time"},
      {"2.5 TooLate", "after the clip's end"},
      {"OnlyMethod", "needs a time"},
      {"0.5 1Start", "names no method"},
      {"0.5 On-Eat", "names no method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    LogCapture logs;
    // The good event follows the bad one in the same cell, so it survives only if parsing resumes
    // after the semicolon.
    auto clips = AnimationClip::ParseTable(std::string("good\t1\n") + "eat\t2\ttrue\t" + c.event + "; 1.0 EatEnd\n",
                                           "clips.tsv");
    ASSERT_EQ(clips.size(), 2u);
    const AnimationClip& eat = *clips[1];
    EXPECT_FLOAT_EQ(eat.length, 2.0f);
    EXPECT_TRUE(eat.isLooping);
    ASSERT_EQ(eat.events.size(), 1u);
    EXPECT_EQ(eat.events[0].functionName, "EatEnd");
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("clips.tsv:2:"), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find(c.why), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find("event skipped"), std::string::npos) << logs.lines()[0];
  }
}

// The curves loader refuses a clip's curves on any fault, naming the file and
// the entry; the other clips keep theirs.
TEST_F(AnimationDataTest, BadCurveEntriesAreErrorsNamingFileAndEntry) {
  // The parser is given each clip's length, so it can refuse keys past the end and curves for a
  // clip that is not in the list. Both clips last 1 second, which puts the key at 1.5 outside.
  const std::vector<std::pair<std::string, float>> lengths = {{"good", 1.0f}, {"bad", 1.0f}};
  const std::string good = R"("good": {"bones": {"Chest": {"rot": [[0, 1, 0, 0], [1, 2, 0, 0]]}}})";
  struct Case {
    const char* bad;
    const char* why;
  };
  // Each entry has one fault. 1e39 fits a double but exceeds the largest float, about 3.4e38, so
  // it reads as JSON and is then refused as not finite. The turn case has its key at 0.5, inside
  // the one-second clip, yet it must still be reported as outside, so turn keys are not held to
  // the clip's length alone.
  const Case cases[] = {
      {R"("bad": {"bones": {"Chest": {"rot": [[0, 1, 0, 0]]}}, "speed": 2})", "unknown field \"speed\""},
      {R"("bad": {"bones": {"Chest": {"rot": [[0, 1, 0, 0]], "scale": []}}})", "unknown field \"scale\""},
      {R"("bad": {"bones": {"Tail": {"rot": [[0, 1, 0, 0]]}}})", "bone \"Tail\": unknown bone"},
      {R"("bad": {"bones": {"Chest": {"rot": [[0, 1e39, 0, 0]]}}})", "not finite"},
      {R"("bad": {"bones": {"Chest": {"rot": [[0, "a", 0, 0]]}}})", "not a number"},
      {R"("bad": {"bones": {"Chest": {"rot": [[0, 1, 0]]}}})", "[time, x, y, z]"},
      {R"("bad": {"bones": {"Chest": {"rot": [[0.5, 1, 0, 0], [0.2, 1, 0, 0]]}}})", "times must rise"},
      {R"("bad": {"bones": {"Chest": {"rot": [[0, 1, 0, 0], [1.5, 1, 0, 0]]}}})", "outside the clip"},
      {R"("bad": {"rig": "Robot", "bones": {}})", "unknown rig"},
      {R"("bad": {"blend": {"z": "Forward", "motions": [{"speed": 1, "stride": 0, "bones": {}}]}})", "above 0"},
      {R"("bad": {"blend": {"z": "Forward", "motions": []}})", "non-empty"},
      {R"("bad": {})", "either"},
      {R"("bad": {"bones": {}, "turn": {"bones": {}}})", "\"parameter\" name"},
      {R"("bad": {"bones": {}, "turn": {"parameter": "Yaw", "bones": {"Head": {"rot": [[0.5, 0, 9, 0]]}}}})",
       "outside the clip"},
      {R"("missing": {"bones": {}})", "no such clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    LogCapture logs;
    // The good clip comes before the faulty one in the same file, so the test proves that a fault
    // costs only its own clip.
    const std::string text = std::string("{\"clips\": {") + good + ", " + c.bad + "}}";
    auto parsed = AnimationCurves::Parse(text, "curves.json", lengths);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].first, "good");
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("curves.json clip \""), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find(c.why), std::string::npos) << logs.lines()[0];
  }
  // A file JSON cannot read, numbers beyond a double included, loads nothing, with one error.
  for (const char* text : {"{\"clips\": {", "{\"clips\": {\"good\": {\"bones\": {\"Chest\": {\"rot\": [[0, 1e400, 0, 0]]}}}}}",
                           "{\"clips\": {}, \"extra\": 1}"}) {
    // The third text is valid JSON with an unknown top-level field, and that too is an error for
    // the whole file. 1e400 differs from the 1e39 above: it overflows a double, so the reader
    // itself fails and even the clip named good is lost.
    SCOPED_TRACE(text);
    LogCapture logs;
    EXPECT_TRUE(AnimationCurves::Parse(text, "curves.json", lengths).empty());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("curves.json"), std::string::npos) << logs.lines()[0];
  }
}

// Layers pose what the controller says: an override layer over its mask, an
// additive layer on top, a cross-fade between the two poses.
TEST_F(AnimationDataTest, LayersBlendTheirCurvesIntoTheBones) {
  auto stand = AnimationClip::Create("lt_stand", 1.0f, true);
  auto wave = AnimationClip::Create("lt_wave", 1.0f, true);
  auto nod = AnimationClip::Create("lt_nod", 1.0f, true);
  // Builds a one-bone clip: every pose bone gets a name slot, but only the given bone has a track,
  // with a single key at time 0, so the pose is constant. The slot is the bone's position in
  // boneNames. The name must be in that list, because a miss would give a slot one past the end.
  auto make = [](const char* bone, float x) {
    auto c = std::make_shared<ClipCurves>();
    for (HumanBodyBones b : HumanoidPoseBones()) c->boneNames.emplace_back(HumanBodyBoneName(b));
    BoneTrack t;
    t.slot = static_cast<int>(std::find(c->boneNames.begin(), c->boneNames.end(), bone) - c->boneNames.begin());
    t.rotTimes = {0.0f};
    t.rot = {Quaternion::Euler(x, 0, 0)};
    c->curves.tracks.push_back(t);
    return c;
  };
  stand->curves = make("Head", 10);
  wave->curves = make("RightUpperArm", 40);
  nod->curves = make("Head", 20);
  auto c = AnimatorController::Create("lt_ctrl");
  c->AddLayer("Base");
  c->AddState(0, "Stand", "lt_stand");
  c->AddState(0, "Wave", "lt_wave");
  int upper = c->AddLayer("Arms");
  c->AddState(upper, "Wave", "lt_wave");
  c->AddState(upper, "Stand", "lt_stand");
  // The mask confines this layer to the arm, so the head below is posed by the base and additive
  // layers alone.
  c->MutableLayer(upper).poseMask = 1u << 11;  // RightUpperArm only
  int add = c->AddLayer("Nod");
  c->AddState(add, "Nod", "lt_nod");
  // Additive makes the layer's rotation add to what the layers beneath produced instead of
  // replacing it.
  c->MutableLayer(add).additive = true;

  GameObject* body = GameObject::Create("Body");
  GameObject* hips = GameObject::Create("Hips");
  // The rig is only as deep as binding needs: bones are matched by object name and searched for
  // from the hips, so head and arm can hang straight from them.
  hips->transform()->SetParent(body->transform(), false);
  GameObject* head = GameObject::Create("Head");
  head->transform()->SetParent(hips->transform(), false);
  GameObject* arm = GameObject::Create("RightUpperArm");
  arm->transform()->SetParent(hips->transform(), false);
  auto* anim = body->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(c);
  Step(1);
  EXPECT_NEAR(head->transform()->localEulerAngles().x, 30.0f, 0.1f) << "10 from the base, 20 added";
  EXPECT_NEAR(arm->transform()->localEulerAngles().x, 40.0f, 0.1f) << "the arms layer's wave over its mask";
  // Weights scale a layer against what lies below. At 0.5 the arm goes half way from its rest of 0
  // to 40, giving 20; at 0 the nod adds nothing and the head drops from 30 to the base's 10.
  anim->SetLayerWeight(upper, 0.5f);
  anim->SetLayerWeight(add, 0.0f);
  Step(1);
  EXPECT_NEAR(head->transform()->localEulerAngles().x, 10.0f, 0.1f);
  EXPECT_NEAR(arm->transform()->localEulerAngles().x, 20.0f, 0.2f) << "half the wave";
  // With the arms layer silenced, the arm's angle comes from the base layer alone, so the readings
  // below measure only the cross-fade.
  anim->SetLayerWeight(upper, 0.0f);
  anim->CrossFadeInFixedTime("Wave", 1.0f, 0);
  // Thirty steps cover half of the one-second fade, so a step is a sixtieth of a second. The head
  // falls from 10 to 5 because the incoming wave has no head track, and the arm rises from 0 to
  // 20.
  Step(30);  // half way: the head goes back to rest as the wave comes in
  EXPECT_NEAR(head->transform()->localEulerAngles().x, 5.0f, 0.5f);
  EXPECT_NEAR(arm->transform()->localEulerAngles().x, 20.0f, 0.5f);
  // Seventy steps in all, ten more than the fade needs, so only the wave is left.
  Step(40);
  // Measured as the angle from identity, which stays near 0 whichever side of zero the head ends
  // on.
  EXPECT_NEAR(Quaternion::Angle(head->transform()->localRotation(), Quaternion::identity()), 0.0f, 0.1f);
  EXPECT_NEAR(arm->transform()->localEulerAngles().x, 40.0f, 0.1f);
}

// A held pose leaves its bones (and what hangs below them) unmoved; a bone
// turned by someone else is put back, and a pose that changes is set each frame.
TEST_F(AnimationDataTest, HeldPoseLeavesItsBonesUnmoved) {
  // As in the layer test, but always for the head and with several keys, so one key holds a pose
  // and two make it move. times and xs run in parallel and need the same length.
  auto make = [](const std::vector<float>& times, const std::vector<float>& xs) {
    auto c = std::make_shared<ClipCurves>();
    for (HumanBodyBones b : HumanoidPoseBones()) c->boneNames.emplace_back(HumanBodyBoneName(b));
    BoneTrack t;
    t.slot = static_cast<int>(std::find(c->boneNames.begin(), c->boneNames.end(), "Head") - c->boneNames.begin());
    t.rotTimes = times;
    for (float x : xs) t.rot.push_back(Quaternion::Euler(x, 0, 0));
    c->curves.tracks.push_back(t);
    return c;
  };
  // The returned handle is dropped at once; the clip stays reachable through its name, which is
  // how the states below refer to it.
  AnimationClip::Create("hp_hold", 1.0f, true)->curves = make({0.0f}, {10.0f});
  AnimationClip::Create("hp_swing", 1.0f, true)->curves = make({0.0f, 1.0f}, {0.0f, 90.0f});
  auto c = AnimatorController::Create("hp_ctrl");
  c->AddLayer("Base");
  c->AddState(0, "Hold", "hp_hold");
  c->AddState(0, "Swing", "hp_swing");

  GameObject* body = GameObject::Create("Body");
  GameObject* hips = GameObject::Create("Hips");
  hips->transform()->SetParent(body->transform(), false);
  Transform* head = GameObject::Create("Head")->transform();
  head->SetParent(hips->transform(), false);
  // The hat has no bone name, so no track poses it. It is there to show whether a write to the
  // head reaches its children.
  Transform* hat = GameObject::Create("Hat")->transform();
  hat->SetParent(head, false);
  auto* anim = body->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(c);
  Step(1);
  ASSERT_NEAR(head->localEulerAngles().x, 10.0f, 0.1f);
  // Taken after the first step, because that step does have to write the pose. Equal stamps five
  // frames later mean nothing wrote the head again, which rotation values alone could not show.
  const uint64_t headStamp = head->changeStamp(), hatStamp = hat->changeStamp();
  Step(5);
  EXPECT_EQ(head->changeStamp(), headStamp);
  EXPECT_EQ(hat->changeStamp(), hatStamp);

  // The held pose has not changed, but the bone has, so skipping the write must depend on the
  // bone's actual rotation and not just on the last pose applied.
  head->SetLocalRotation(Quaternion::identity());
  Step(1);
  EXPECT_NEAR(head->localEulerAngles().x, 10.0f, 0.1f) << "put back";

  anim->Play("Swing", 0);
  Step(1);
  const float x1 = head->localEulerAngles().x;
  const uint64_t stamp1 = hat->changeStamp();
  Step(1);
  EXPECT_GT(head->localEulerAngles().x, x1);
  // The hat's stamp rises although only the head was turned, so a parent's change counts as a
  // change to its children.
  EXPECT_GT(hat->changeStamp(), stamp1);
}

// The clips are created before the parse because the states name them. The same controller is then
// played, which checks that the parsed speeds, defaults and durations have their intended effect.
TEST_F(AnimationDataTest, ControllerTableBuildsLayersStatesAndTransitions) {
  AnimationClip::Create("dt_closed", 1.0f, true);
  AnimationClip::Create("dt_open", 0.5f);
  const std::string text = R"({"controllers": [{
    "name": "dt_door",
    "parameters": [{"name": "Open", "type": "bool"}, {"name": "Level", "type": "int", "default": 2},
                   {"name": "Go", "type": "trigger"}],
    "layers": [{"name": "Base Layer", "default": "Shut",
      "states": [{"name": "Shut", "clip": "dt_closed"}, {"name": "Swing", "clip": "dt_open", "speed": 2}],
      "transitions": [
        {"from": "Shut", "to": "Swing", "conditions": [["Open", "If"]], "duration": 0},
        {"from": "Swing", "to": "Shut", "exitTime": 1.0, "duration": 0.5, "fixed": false},
        {"from": "Any State", "to": "Shut", "conditions": [["Level", "Equals", 5]]}
      ]}]}]})";
  LogCapture logs;
  auto list = AnimatorController::Parse(text, "controllers.json");
  EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
  ASSERT_EQ(list.size(), 1u);
  const AnimatorController& c = *list[0];
  ASSERT_EQ(c.parameters().size(), 3u);
  EXPECT_EQ(c.parameters()[1].defaultInt, 2);
  ASSERT_EQ(c.layers().size(), 1u);
  const auto& layer = c.layers()[0];
  ASSERT_EQ(layer.states.size(), 2u);
  EXPECT_EQ(layer.defaultState, 0);
  // The state plays at speed 2, so its 0.5 second clip lasts 0.25 seconds, the length the state
  // info reports further down.
  EXPECT_FLOAT_EQ(layer.states[1].speed, 2.0f);
  ASSERT_EQ(layer.transitions.size(), 3u);
  EXPECT_TRUE(layer.transitions[1].hasExitTime);
  EXPECT_FALSE(layer.transitions[1].hasFixedDuration);
  // The transition from Any State is counted among the three in transitions and is also listed
  // here.
  EXPECT_EQ(layer.anyStateTransitions.size(), 1u);

  // And it runs: open swings the door, its end shuts it again.
  auto ctrl = list[0];
  auto* anim = GameObject::Create("Door")->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(ctrl);
  // The parameter starts at its table default of 2, so the Any State transition, which waits for
  // 5, stays quiet for the whole run.
  EXPECT_EQ(anim->GetInteger("Level"), 2);
  anim->SetBool("Open", true);
  Step(1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).length, 0.25f);
  // Cleared so that Shut does not go straight back to Swing through the first transition.
  anim->SetBool("Open", false);
  // Swing ends about 0.25 seconds in and starts the way back. That transition is not fixed, so its
  // 0.5 is a share of the state's length, about 0.125 seconds, and at 0.3 it is still under way.
  // Were it half a second, the state would not yet be Shut after the next 0.2.
  RunFor(0.3f);
  EXPECT_TRUE(anim->IsInTransition(0));
  RunFor(0.2f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Shut"));
}

TEST_F(AnimationDataTest, BadControllerEntriesAreLoggedAndSkipped) {
  AnimationClip::Create("dt_a", 1.0f);
  {
    LogCapture logs;
    EXPECT_TRUE(AnimatorController::Parse("{ not json", "controllers.json").empty());
    EXPECT_TRUE(logs.Contains("not valid JSON"));
  }
  {
    LogCapture logs;
    EXPECT_TRUE(AnimatorController::Parse(R"({"other": []})", "controllers.json").empty());
    EXPECT_TRUE(logs.Contains("expected"));
  }
  // Faults at every level in one text. A bad parameter, state or transition is dropped alone; an
  // unknown key is only reported; a controller without a name, or with a name already used, is
  // dropped whole. A state given as a plain string takes that string as both its name and its
  // clip.
  const std::string text = R"({"controllers": [
    {"name": "dt_bad", "colour": "red",
     "parameters": [{"name": "Flag", "type": "bool"}, {"name": "X", "type": "vector"}],
     "layers": [{"name": "Base Layer", "default": "Missing",
       "states": ["dt_a", {"name": "B", "clip": "dt_a", "behaviours": ["NoSuchBehaviour"]}, 42],
       "transitions": [
         {"from": "dt_a", "to": "Nowhere", "exitTime": 1},
         {"from": "dt_a", "to": "B", "conditions": [["Flag", "Greater", 1]]},
         {"from": "dt_a", "to": "B", "conditions": [["Ghost", "If"]]},
         {"from": "dt_a", "to": "B"},
         {"from": "Any State", "to": "B"},
         {"from": "dt_a", "to": "B", "conditions": [["Flag", "Sometimes"]]},
         {"from": "dt_a", "to": "B", "conditions": [["Flag", "IfNot"]]}
       ]}]},
    {"layers": []},
    {"name": "dt_bad", "layers": [{"name": "L", "states": ["dt_a"]}]}
  ]})";
  LogCapture logs;
  auto list = AnimatorController::Parse(text, "controllers.json");
  ASSERT_EQ(list.size(), 1u);
  const auto& c = *list[0];
  // One parameter and two states identify the first dt_bad, since the later one has no parameters
  // and a single state: on a repeated name the first entry wins.
  EXPECT_EQ(c.parameters().size(), 1u);
  const auto& layer = c.layers()[0];
  EXPECT_EQ(layer.states.size(), 2u);
  // A default naming no state falls back to the first one.
  EXPECT_EQ(layer.defaultState, 0);
  // An unknown behaviour is left out, but its state stays usable.
  EXPECT_TRUE(layer.states[1].behaviours.empty());
  ASSERT_EQ(layer.transitions.size(), 1u) << "only the last transition is sound";
  EXPECT_EQ(layer.transitions[0].conditions[0].mode, AnimatorConditionMode::IfNot);
  for (const char* why : {"unknown key \"colour\"", "unknown type \"vector\"", "\"Missing\" is not a state",
                          "NoSuchBehaviour", "not a name or an object", "no state \"Nowhere\"",
                          "does not suit", "no parameter \"Ghost\"", "needs an exit time or a condition",
                          "needs a condition", "unknown condition mode", "no name", "listed twice"}) {
    EXPECT_TRUE(logs.Contains(why)) << why;
  }
}

// The table holds only a behaviour's name. Registering ties that name to a type and must come
// before the parse, which drops names it does not know.
TEST_F(AnimationDataTest, BehavioursNamedInTheTableAreMadePerAnimator) {
  struct Marker : StateMachineBehaviour {
    int exits = 0;
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
  };
  StateMachineBehaviour::Register<Marker>("dt_Marker");
  AnimationClip::Create("dt_kick", 0.3f);
  AnimationClip::Create("dt_stand", 1.0f, true);
  auto list = AnimatorController::Parse(R"({"controllers": [{"name": "dt_kicker", "layers": [{"name": "Base Layer",
      "states": ["dt_stand", {"name": "Kick", "clip": "dt_kick", "behaviours": ["dt_Marker"]}],
      "transitions": [{"from": "Kick", "to": "dt_stand", "exitTime": 1, "duration": 0}]}]}]})",
                                        "controllers.json");
  ASSERT_EQ(list.size(), 1u);
  auto* anim = GameObject::Create("Kicker")->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(list[0]);
  // Reached through the Animator, which makes its own instance when the controller is set, so the
  // count belongs to this one character.
  auto* m = anim->GetBehaviour<Marker>();
  ASSERT_NE(m, nullptr);
  anim->Play("Kick");
  // Kick lasts 0.3 seconds and leaves at its end without a blend, so 0.5 seconds covers one exit.
  // Nothing leads back from dt_stand, so the count stays at 1.
  RunFor(0.5f);
  EXPECT_EQ(m->exits, 1);
}

// The shipped tables load cleanly and hold what the game asks for by name.
TEST_F(AnimationDataTest, ShippedTablesLoadWithoutComplaint) {
  LogCapture logs;
  auto clipText = Resources::LoadText("animation/clips");
  ASSERT_TRUE(clipText.has_value());
  auto clips = AnimationClip::ParseTable(*clipText, "animation/clips.tsv");
  // A floor, not an exact count, so clips can be added freely while a truncated table still fails.
  EXPECT_GT(clips.size(), 50u);
  auto ctrlText = Resources::LoadText("animation/controllers");
  ASSERT_TRUE(ctrlText.has_value());
  auto controllers = AnimatorController::Parse(*ctrlText, "animation/controllers.json");
  // Turns each logged complaint into its own failure, so one run lists them all.
  for (auto& l : logs.lines()) ADD_FAILURE() << l;

  std::shared_ptr<AnimatorController> humanoid;
  for (auto& c : controllers)
    if (c->name == "Humanoid") humanoid = c;
  ASSERT_NE(humanoid, nullptr);
  for (auto& layer : humanoid->layers())
    for (auto& s : layer.states) EXPECT_NE(s.clip, nullptr) << layer.name << " / " << s.name;
  // These names must exist on layer 0 exactly as spelled, dots and spaces included; renaming one
  // in the table breaks whatever plays it by that name.
  for (const char* state : {"jinja_omairi_otoko", "eat01", "eat02", "drink 04", "drink 03", "danberu", "ReadBook",
                            "walk_poison", "getup_A2", "Get01", "Fist.HeadButt", "Agony", "TukueBanban",
                            "DanceRotate", "Fly.Fly Start", "Sit.Movement", "CarryShoulderDown", "Die.Die",
                            "Drive.drive_sports", "Segway", "Pickup Item.Pickup", "Give01"}) {
    EXPECT_GE(humanoid->layers()[0].FindState(state), 0) << state;
  }
  EXPECT_GE(humanoid->FindLayer("Additive"), 0);
}

TEST_F(AnimationDataTest, ShippedHumanoidPlaysANamedActionToItsEnd) {
  // Receives the eating events the table marks.
  class Eater : public Behaviour {
   public:
    int chats = 0, ends = 0;
    void OnEatChat() { ++chats; }
    void EatEnd() { ++ends; }
    // Events carry a method name as text, and this table maps it to the member function. The
    // strings must match the names in the clip table.
    static void RegisterMethods(MethodTable& m) {
      m.Add("OnEatChat", &Eater::OnEatChat);
      m.Add("EatEnd", &Eater::EatEnd);
    }
  };
  // Found by name without parsing anything here, so the shipped tables have to be loaded before
  // the test body runs.
  auto humanoid = AnimatorController::Find("Humanoid");
  ASSERT_NE(humanoid, nullptr);
  GameObject* body = GameObject::Create("Student");
  auto* eater = body->AddComponent<Eater>();
  auto* anim = body->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(humanoid);
  auto eat = AnimationClip::Find("eat01");
  ASSERT_NE(eat, nullptr);
  anim->Play("eat01", anim->GetLayerIndex("Base Layer"), 0.0f);
  // The same clip runs on a second layer, yet the check below expects one chat, not one per layer.
  anim->Play("eat01", anim->GetLayerIndex("Upper Body"), 0.0f);
  // Stops half a second before the end, where the chat event has fired and the end event has not.
  // The next run goes half a second past the end.
  RunFor(eat->length - 0.5f);
  EXPECT_EQ(eater->chats, 1);
  EXPECT_EQ(eater->ends, 0);
  RunFor(1.0f);
  EXPECT_EQ(eater->ends, 1);
}

}  // namespace
