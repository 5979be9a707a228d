#pragma once
// Clone round trips: a component's settings, written out field by field, must
// come through Instantiate unchanged. Each type lists its settings in a form;
// the test sets every one away from its default (so a field left at its
// default cannot pass by chance), clones, and compares the forms. The size
// guard fails when a member is added, so the new one is put in the form (or,
// if it is runtime state, wrapped in Fresh) before the test passes again.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace testing_support {

class CloneForm {
 public:
  template <class V>
  CloneForm& operator()(const std::string& field, const V& v) {
    std::ostringstream s;
    Put(s, v);
    entries_.emplace_back(field, s.str());
    return *this;
  }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  template <class V>
  static void Put(std::ostringstream& s, const V& v) {
    if constexpr (std::is_enum_v<V>)
      s << static_cast<long long>(v);
    else if constexpr (std::is_same_v<V, engine::Vector3>)
      s << v.x << ',' << v.y << ',' << v.z;
    else if constexpr (std::is_same_v<V, engine::Vector2>)
      s << v.x << ',' << v.y;
    else if constexpr (std::is_same_v<V, engine::Quaternion>)
      s << v.x << ',' << v.y << ',' << v.z << ',' << v.w;
    else if constexpr (std::is_same_v<V, engine::Color>)
      s << v.r << ',' << v.g << ',' << v.b << ',' << v.a;
    else if constexpr (std::is_pointer_v<V>)
      s << static_cast<const void*>(v);
    else
      s << v;
  }
  std::vector<std::pair<std::string, std::string>> entries_;
};

// `set` puts every setting of a fresh component away from its default; `form`
// lists them; `size` is sizeof(C) on this platform.
template <class C>
void ExpectCloneRoundTrip(const char* type, const std::function<void(C&)>& set,
                          const std::function<void(const C&, CloneForm&)>& form, std::size_t size) {
  SCOPED_TRACE(type);
  auto* plain = engine::GameObject::Create(std::string("default ") + type)->template AddComponent<C>();
  auto* original = engine::GameObject::Create(std::string("original ") + type)->template AddComponent<C>();
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(original, nullptr);
  set(*original);
  CloneForm d, o, k;
  form(*plain, d);
  form(*original, o);
  ASSERT_EQ(d.entries().size(), o.entries().size());
  for (size_t i = 0; i < d.entries().size(); ++i)
    EXPECT_NE(d.entries()[i].second, o.entries()[i].second)
        << type << "." << d.entries()[i].first << " is not set away from its default";
  C* clone = engine::Instantiate(original);
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone, original);
  form(*clone, k);
  ASSERT_EQ(o.entries().size(), k.entries().size());
  for (size_t i = 0; i < o.entries().size(); ++i)
    EXPECT_EQ(o.entries()[i].second, k.entries()[i].second)
        << type << "." << o.entries()[i].first << " was lost in the clone";
  EXPECT_EQ(sizeof(C), size) << type
                             << " changed size: put a new setting in its form (or wrap runtime state in "
                                "engine::detail::Fresh), then update the size";
}

}  // namespace testing_support
