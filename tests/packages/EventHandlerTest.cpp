/*
 * Registers handlers for named events on an owner, raises the events and checks which handlers ran
 * and with what arguments. A handler is found by owner, event name and argument types together,
 * and a null owner is a place of its own for global events. Registration returns a token that
 * later removes that one handler; clearing the table or destroying the owner removes handlers as
 * well. Handlers here write to locals of the test by reference, so they are raised only while the
 * test body runs.
 */
#include <string>
#include <vector>

#include "packages/controller/EventHandler.h"
#include "tests/support/Support.h"

using packages::controller::EventHandler;

namespace {

class EventHandlerTest : public testing_support::EngineTest {};

TEST_F(EventHandlerTest, DeliversOnlyToMatchingSignatureAndLogsMismatchOnce) {
  auto* body = engine::GameObject::Create("Body");
  float gotFloat = -1;
  int intCalls = 0;
  EventHandler::RegisterEvent<float>(body, "OnHealthAmountChange", [&](float v) { gotFloat = v; });
  // Here the signature is deduced from the lambda. The same owner and name now hold a float and an
  // int handler side by side.
  EventHandler::RegisterEvent(body, "OnHealthAmountChange", [&](int) { ++intCalls; });

  testing_support::LogCapture log;
  EventHandler::ExecuteEvent<float>(body, "OnHealthAmountChange", 42.5f);
  EventHandler::ExecuteEvent<float>(body, "OnHealthAmountChange", 10.0f);
  EXPECT_FLOAT_EQ(gotFloat, 10.0f);
  EXPECT_EQ(intCalls, 0);
  // Two float events went past the int handler but gave one message. The count is read before the
  // int event below, which could add its own.
  EXPECT_EQ(log.Count("OnHealthAmountChange"), 1);

  // The literal 3 makes this an int event, so the float handler is skipped and gotFloat keeps its
  // 10.
  EventHandler::ExecuteEvent(body, "OnHealthAmountChange", 3);
  EXPECT_EQ(intCalls, 1);
  EXPECT_FLOAT_EQ(gotFloat, 10.0f);
}

TEST_F(EventHandlerTest, OwnersAreSeparateAndGlobalHasNoOwner) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  std::vector<std::string> seen;
  EventHandler::RegisterEvent(a, "OnDeath", [&] { seen.push_back("a"); });
  EventHandler::RegisterEvent(b, "OnDeath", [&] { seen.push_back("b"); });
  EventHandler::RegisterEvent(nullptr, "OnDeath", [&] { seen.push_back("global"); });

  EventHandler::ExecuteEvent(b, "OnDeath");
  EventHandler::ExecuteEvent(nullptr, "OnDeath");
  // Raising the event on b reaches neither a nor the global handler, so the list holds one entry
  // for each call.
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "global"}));
}

TEST_F(EventHandlerTest, ArgumentsArriveInOrderThroughConstRefAndValueHandlers) {
  auto* body = engine::GameObject::Create("Body");
  auto* attacker = engine::GameObject::Create("Attacker");
  engine::Vector3 pos, force;
  engine::GameObject* who = nullptr;
  std::string text;
  EventHandler::RegisterEvent(body, "OnDeathDetails",
                              [&](const engine::Vector3& p, engine::Vector3 f, engine::GameObject* g) {
                                pos = p;
                                force = f;
                                who = g;
                              });
  EventHandler::RegisterEvent(body, "OnShowUI", [&](const std::string& s) { text = s; });

  EventHandler::ExecuteEvent(body, "OnDeathDetails", engine::Vector3(1, 2, 3), engine::Vector3(0, 0, 5), attacker);
  // Spelled as std::string because handlers are matched by type, and a bare literal is a different
  // type from the handler's argument.
  EventHandler::ExecuteEvent(body, "OnShowUI", std::string("hud"));
  EXPECT_EQ(pos, engine::Vector3(1, 2, 3));
  EXPECT_EQ(force, engine::Vector3(0, 0, 5));
  EXPECT_EQ(who, attacker);
  EXPECT_EQ(text, "hud");
}

TEST_F(EventHandlerTest, UnregisterByTokenRemovesOnlyThatHandler) {
  auto* body = engine::GameObject::Create("Body");
  int first = 0, second = 0;
  auto t1 = EventHandler::RegisterEvent(body, "OnRespawn", [&] { ++first; });
  EventHandler::RegisterEvent(body, "OnRespawn", [&] { ++second; });
  // Zero is never a valid token here, so a variable can start at 0 to mean "none yet".
  EXPECT_NE(t1, 0u);

  EXPECT_FALSE(EventHandler::UnregisterEvent(nullptr, "OnRespawn", t1));  // wrong owner: kept
  // Succeeds only because the call with the wrong owner left the handler in place. The token is
  // spent after this, so using it again returns false.
  EXPECT_TRUE(EventHandler::UnregisterEvent(body, "OnRespawn", t1));
  EXPECT_FALSE(EventHandler::UnregisterEvent(t1));
  EventHandler::ExecuteEvent(body, "OnRespawn");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Without a token, all of this owner's handlers for the event go.
  EventHandler::UnregisterEvent(body, "OnRespawn");
  EventHandler::ExecuteEvent(body, "OnRespawn");
  EXPECT_EQ(second, 1);
  EXPECT_EQ(EventHandler::HandlerCount(body, "OnRespawn"), 0);
}

TEST_F(EventHandlerTest, HandlersMayUnregisterDuringTheEvent) {
  auto* body = engine::GameObject::Create("Body");
  int a = 0, b = 0;
  // Captured by reference, since the first handler is registered before the second one's token
  // exists. It reads the value when the event runs.
  EventHandler::Token tb = 0;
  EventHandler::RegisterEvent(body, "OnDeath", [&] {
    ++a;
    EventHandler::UnregisterEvent(tb);  // the later handler must not run any more
  });
  tb = EventHandler::RegisterEvent(body, "OnDeath", [&] { ++b; });
  EventHandler::ExecuteEvent(body, "OnDeath");
  // The second round uses a token that is already gone, which must do no harm to the handler still
  // registered.
  EventHandler::ExecuteEvent(body, "OnDeath");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);
}

TEST_F(EventHandlerTest, ClearTableRaisesClearEventFirstThenDropsAll) {
  auto* body = engine::GameObject::Create("Body");
  int deaths = 0, clears = 0;
  // Starts at -1 so that a clear handler that never ran can't be mistaken for one that found 0
  // handlers.
  int handlersAtClear = -1;
  EventHandler::RegisterEvent(body, "OnDeath", [&] { ++deaths; });
  EventHandler::RegisterEvent(nullptr, "OnEventHandlerClear", [&] {
    ++clears;
    handlersAtClear = EventHandler::HandlerCount(body, "OnDeath");
  });
  EventHandler::ClearTable();
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(handlersAtClear, 1);
  EventHandler::ExecuteEvent(body, "OnDeath");
  // The clear handler was itself dropped by the first clear, so this one raises the event to
  // nobody and clears stays at 1.
  EventHandler::ClearTable();
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(clears, 1);
}

TEST_F(EventHandlerTest, DestroyedOwnerLosesItsHandlers) {
  auto* body = engine::GameObject::Create("Body");
  auto* keep = engine::GameObject::Create("Keep");
  auto onObject = EventHandler::RegisterEvent(body, "OnDeath", [] {});
  // The owner is a component this time. It goes down with its object, and its handlers have to go
  // too.
  auto onComponent = EventHandler::RegisterEvent(body->transform(), "OnDeath", [] {});
  auto onOther = EventHandler::RegisterEvent(keep, "OnDeath", [] {});
  engine::DestroyImmediate(body);
  // Unregistering serves as the probe: false means the handler was already removed, true that it
  // was still there.
  EXPECT_FALSE(EventHandler::UnregisterEvent(onObject));
  EXPECT_FALSE(EventHandler::UnregisterEvent(onComponent));
  EXPECT_TRUE(EventHandler::UnregisterEvent(onOther));
}

}  // namespace
