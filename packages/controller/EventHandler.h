#pragma once
// Event bus keyed by owner object and event name. Handlers are typed: an event
// raised with (float) reaches only handlers registered for (float); a handler of
// another signature is skipped and the mismatch is logged once for that handler.
//
// Owner null means a global event. Handlers of an owner are dropped when its
// GameObject (or the owner component's GameObject) is destroyed. A listener that
// captures itself must unregister in its OnDisable/OnDestroy.
//
// Argument types are compared after decay, so (const std::string&) and
// (std::string) match, but (int) and (float) do not, nor does nullptr and a
// pointer type: give the template arguments explicitly when a literal is passed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace packages::controller {

class EventHandler {
 private:
  template <class... A>
  struct Signature {};
  template <class T>
  struct IsMutableRef
      : std::bool_constant<std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>> {};

  struct InvokerBase {
    virtual ~InvokerBase() = default;
  };
  template <class... A>
  struct Invoker : InvokerBase {
    std::function<void(const A&...)> fn;
  };

 public:
  // 0 is never handed out.
  using Token = uint64_t;

  // Explicit argument types: RegisterEvent<float, engine::GameObject*>(owner, "OnX", callable).
  template <class... Args>
  static Token RegisterEvent(engine::Object* owner, const std::string& name,
                             std::type_identity_t<std::function<void(Args...)>> handler) {
    return RegisterTyped(owner, name, std::move(handler));
  }

  // Lambdas, function pointers and std::function: the argument types come from the callable.
  template <class F>
  static Token RegisterEvent(engine::Object* owner, const std::string& name, F&& f) {
    return RegisterTyped(owner, name, std::function{std::forward<F>(f)});
  }

  // Removes one handler. Returns false when the token is unknown (already removed).
  static bool UnregisterEvent(Token token);
  static bool UnregisterEvent(engine::Object* owner, const std::string& name, Token token);
  // Removes every handler of the event on that owner.
  static void UnregisterEvent(engine::Object* owner, const std::string& name);
  // Removes every handler registered on the owner.
  static void UnregisterAll(engine::Object* owner);

  template <class... Args>
  static void ExecuteEvent(engine::Object* owner, const std::string& name, const Args&... args) {
    using Inv = Invoker<std::decay_t<Args>...>;
    const std::type_index sig(typeid(Signature<std::decay_t<Args>...>));
    auto call = [&](InvokerBase* inv) { static_cast<Inv*>(inv)->fn(args...); };
    using Call = decltype(call);
    Dispatch(owner, name, sig, &SignatureName<std::decay_t<Args>...>, &call,
             [](void* ctx, InvokerBase* inv) { (*static_cast<Call*>(ctx))(inv); });
  }

  // Raises the global "OnEventHandlerClear", then drops every handler.
  static void ClearTable();

  // Handlers currently registered for the event on that owner (any signature).
  static int HandlerCount(engine::Object* owner, const std::string& name);

 private:
  template <class R, class... Args>
  static Token RegisterTyped(engine::Object* owner, const std::string& name, std::function<R(Args...)> handler) {
    static_assert((!IsMutableRef<Args>::value && ...), "event handlers take their arguments by value or const reference");
    if (!handler) return 0;
    auto wrapped = std::make_shared<Invoker<std::decay_t<Args>...>>();
    wrapped->fn = [h = std::move(handler)](const std::decay_t<Args>&... a) { h(a...); };
    return Add(owner, name, std::type_index(typeid(Signature<std::decay_t<Args>...>)), std::move(wrapped),
               SignatureName<std::decay_t<Args>...>());
  }

  template <class... A>
  static std::string SignatureName() {
    std::string out = "(";
    bool first = true;
    ((out += (first ? "" : ", "), out += TypeName(typeid(A)), first = false), ...);
    return out + ")";
  }
  static std::string TypeName(const std::type_info& t);

  static Token Add(engine::Object* owner, const std::string& name, std::type_index sig,
                   std::shared_ptr<InvokerBase> invoker, std::string sigName);
  // sigName is only built when a mismatch has to be logged.
  static void Dispatch(engine::Object* owner, const std::string& name, std::type_index sig,
                       std::string (*sigName)(), void* ctx, void (*call)(void*, InvokerBase*));
};

}  // namespace packages::controller
