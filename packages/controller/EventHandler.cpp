/*
 * Stores typed handlers by owner and event name, and calls them when an event is raised. Two maps
 * must change together: owners holds the handler lists, and where leads from a token back to its
 * list. Removing a handler also marks its shared Entry, which is how a dispatch already under way
 * learns of it. The table is an engine system, so handlers go away with destroyed objects and on a
 * reset.
 */
#include "packages/controller/EventHandler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"

namespace packages::controller {
namespace {

// Shared between the table and the snapshots of running dispatches, so a removed flag set through
// one is seen by the other. The invoker has lost its type; sig tells whether it may be cast back.
struct Entry {
  EventHandler::Token token = 0;
  std::type_index sig;
  std::shared_ptr<void> invoker;
  std::string sigName;
  bool removed = false;
  bool mismatchLogged = false;
};

using Handlers = std::vector<std::shared_ptr<Entry>>;

// Lets a token alone find its handler list without a search through all owners.
struct Where {
  uint64_t owner;
  std::string name;
};

// owner id (0 = global) -> event name -> handlers in registration order.
class EventTable final : public engine::EngineSystem {
 public:
  static EventTable& Get() {
    // Created and added to the engine once, on first use. It is never deleted here, so destructors
    // running at program exit can still unregister.
    static EventTable* t = [] {
      auto* p = new EventTable();
      engine::Engine::Get().AddSystem(p);
      return p;
    }();
    return *t;
  }

  int order() const override { return 400; }

  // A destroyed object's events can never be raised again.
  void OnDestroying(engine::GameObject* go) override {
    // Handlers may be keyed by the object or by one of its components, each under its own instance
    // id, so all of these are dropped.
    DropOwner(go->GetInstanceID());
    for (auto& c : go->components()) DropOwner(c->GetInstanceID());
  }

  void OnReset() override { DropAll(); }

  void DropOwner(uint64_t id) {
    auto it = owners.find(id);
    if (it == owners.end()) return;
    for (auto& [name, list] : it->second)
      for (auto& e : list) {
        // Erasing alone would not reach a dispatch that is walking its own copy of the list.
        e->removed = true;
        where.erase(e->token);
      }
    owners.erase(it);
  }

  void DropAll() {
    for (auto& [id, events] : owners)
      for (auto& [name, list] : events)
        for (auto& e : list) e->removed = true;
    owners.clear();
    where.clear();
  }

  // The pointer is good only until the event or its owner is erased from the table.
  Handlers* Find(uint64_t owner, const std::string& name) {
    auto it = owners.find(owner);
    if (it == owners.end()) return nullptr;
    auto jt = it->second.find(name);
    return jt == it->second.end() ? nullptr : &jt->second;
  }

  void Erase(uint64_t owner, const std::string& name) {
    auto it = owners.find(owner);
    if (it == owners.end()) return;
    it->second.erase(name);
    // Owners without events are not kept, so the map does not grow with objects that have
    // unregistered everything.
    if (it->second.empty()) owners.erase(it);
  }

  std::unordered_map<uint64_t, std::unordered_map<std::string, Handlers>> owners;
  std::unordered_map<EventHandler::Token, Where> where;
  // Not reset by DropAll, so a token kept from before a clear cannot remove a newer handler.
  EventHandler::Token next = 1;
};

// Registered before main: a system added while the engine walks its systems would upset the walk.
[[maybe_unused]] const bool kEventTableRegistered = (EventTable::Get(), true);

uint64_t IdOf(engine::Object* owner) { return owner ? owner->GetInstanceID() : 0; }

std::string OwnerName(engine::Object* owner) { return owner ? "'" + owner->name + "'" : "the global table"; }

}  // namespace

std::string EventHandler::TypeName(const std::type_info& t) {
  int status = 0;
  // The returned buffer comes from malloc and is released with free, which also accepts the null
  // of a failed call. On failure the raw type name is used.
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.name();
  std::free(d);
  return out;
}

EventHandler::Token EventHandler::Add(engine::Object* owner, const std::string& name, std::type_index sig,
                                      std::shared_ptr<InvokerBase> invoker, std::string sigName) {
  auto& table = EventTable::Get();
  // Returns token 0, which listeners can store as not registered.
  if (name.empty()) {
    engine::Debug::LogWarning("EventHandler: an event without a name cannot be registered on " + OwnerName(owner));
    return 0;
  }
  auto e = std::make_shared<Entry>(Entry{table.next++, sig, std::move(invoker), std::move(sigName)});
  const uint64_t id = IdOf(owner);
  table.owners[id][name].push_back(e);
  table.where[e->token] = Where{id, name};
  return e->token;
}

bool EventHandler::UnregisterEvent(Token token) {
  auto& table = EventTable::Get();
  auto w = table.where.find(token);
  if (w == table.where.end()) return false;
  // A copy, because the next line destroys the record w points to.
  const Where at = w->second;
  table.where.erase(w);
  if (Handlers* list = table.Find(at.owner, at.name)) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if ((*it)->token != token) continue;
      (*it)->removed = true;
      // Invalidates the iterator, hence the break; a token occurs only once.
      list->erase(it);
      break;
    }
    // Erase destroys the list itself, so it must not be used after this.
    if (list->empty()) table.Erase(at.owner, at.name);
  }
  return true;
}

// Removes the handler only if the token really belongs to this owner and event; otherwise nothing
// changes and the result is false.
bool EventHandler::UnregisterEvent(engine::Object* owner, const std::string& name, Token token) {
  auto& table = EventTable::Get();
  auto w = table.where.find(token);
  if (w == table.where.end() || w->second.owner != IdOf(owner) || w->second.name != name) return false;
  return UnregisterEvent(token);
}

void EventHandler::UnregisterEvent(engine::Object* owner, const std::string& name) {
  auto& table = EventTable::Get();
  const uint64_t id = IdOf(owner);
  Handlers* list = table.Find(id, name);
  if (!list) return;
  for (auto& e : *list) {
    e->removed = true;
    table.where.erase(e->token);
  }
  table.Erase(id, name);
}

// Covers this owner's id alone: handlers on a GameObject's components stay. A null owner drops all
// global handlers.
void EventHandler::UnregisterAll(engine::Object* owner) { EventTable::Get().DropOwner(IdOf(owner)); }

void EventHandler::ClearTable() {
  // Raised first, while its listeners are still registered to hear it.
  ExecuteEvent(nullptr, "OnEventHandlerClear");
  EventTable::Get().DropAll();
}

int EventHandler::HandlerCount(engine::Object* owner, const std::string& name) {
  Handlers* list = EventTable::Get().Find(IdOf(owner), name);
  return list ? static_cast<int>(list->size()) : 0;
}

void EventHandler::Dispatch(engine::Object* owner, const std::string& name, std::type_index sig,
                            std::string (*sigName)(), void* ctx, void (*call)(void*, InvokerBase*)) {
  Handlers* list = EventTable::Get().Find(IdOf(owner), name);
  if (!list || list->empty()) return;
  // Handlers may register or unregister while the event runs: walk a snapshot.
  Handlers snapshot = *list;
  // If the first of three handlers unregisters the second, the second is skipped in this same run.
  // A handler added meanwhile is not in the copy and is first called the next time the event is
  // raised.
  for (auto& e : snapshot) {
    if (e->removed) continue;
    // The caller casts the invoker to the type for its own arguments, so calling one of another
    // signature would be undefined behaviour.
    if (e->sig != sig) {
      if (!e->mismatchLogged) {
        e->mismatchLogged = true;
        engine::Debug::LogWarning("EventHandler: a handler of '" + name + "' on " + OwnerName(owner) + " takes " +
                                  e->sigName + " but the event was raised with " + sigName() +
                                  "; it is not called");
      }
      continue;
    }
    auto keep = e->invoker;  // the handler may unregister itself while running
    // ctx points to a callable on ExecuteEvent's stack, which is valid because all handlers run
    // before Dispatch returns.
    call(ctx, static_cast<InvokerBase*>(keep.get()));
  }
}

}  // namespace packages::controller
