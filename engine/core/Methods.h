/*
 * Stores member functions under string names as type-erased calls that take a component and a
 * variant argument. Add wraps a method with one parameter or none, Find hands the wrapper back,
 * and ArgAs converts the variant to the parameter's type when the call is made.
 */
#pragma once
// Methods callable by name: delayed calls, SendMessage and animation events.
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

class Object;
class Component;
class GameObject;

// The argument of a call by name.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

namespace detail {
template <class A>
A ArgAs(const MessageArg& a) {
  if constexpr (std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool>) {
    // Numbers convert into each other: a float 2.7 reaches an int parameter as 2. A string, object
    // or empty argument gives zero or false.
    if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<A>(*f);
    if (auto* b = std::get_if<bool>(&a)) return static_cast<A>(*b);
    return A{};
  } else if constexpr (std::is_same_v<A, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
  } else {
    static_assert(std::is_pointer_v<A>);
    // Null when the object is of another class, so a method taking a pointer must expect null.
    if (auto* o = std::get_if<Object*>(&a)) return dynamic_cast<A>(*o);
    return nullptr;
  }
}
}  // namespace detail

class MethodTable {
 public:
  using Fn = std::function<void(Component*, const MessageArg&)>;

  template <class U>
  void Add(const std::string& name, void (U::*fn)()) {
    // The cast is unchecked: the component passed in must really be a U. Adding a name again
    // replaces its earlier entry.
    table_[name] = [fn](Component* c, const MessageArg&) { (static_cast<U*>(c)->*fn)(); };
  }
  template <class U, class A>
  void Add(const std::string& name, void (U::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    table_[name] = [fn](Component* c, const MessageArg& a) { (static_cast<U*>(c)->*fn)(detail::ArgAs<Arg>(a)); };
  }
  void AddFn(const std::string& name, Fn fn) { table_[name] = std::move(fn); }

  // Null for an unknown name. The pointer survives adding other names, since unordered_map does
  // not move its elements.
  const Fn* Find(const std::string& name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
  }
  bool empty() const { return table_.empty(); }

 private:
  std::unordered_map<std::string, Fn> table_;
};

}  // namespace engine
