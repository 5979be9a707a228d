/*
 * Typed preferences on top of the default SaveStore. Setters turn the value into JSON text with a
 * type tag, and getters decode it again through the shared Get template.
 */
#include "engine/storage/SaveCodec.h"
#include "engine/storage/SaveStore.h"

namespace engine {

using namespace save_codec;

namespace {

// A missing row and one that DecodeRow rejects both give the default, so callers can't tell them
// apart; HasKey tests only that a row exists.
template <class T>
T Get(const std::string& key, T def) {
  auto row = SaveStore::Default().GetPref(key);
  T out{};
  if (!row || !DecodeRow(*row, "Prefs", key, out)) return def;
  return out;
}

// T picks the stored type tag, so it must match the type the getter asks for.
template <class T>
void Set(const std::string& key, const T& v) {
  SaveStore::Default().SetPref(key, SaveBackend::Row{TypeFor<T>(), Dump(json(v))});
}

}  // namespace

int Prefs::GetInt(const std::string& key, int def) { return Get<int>(key, def); }
void Prefs::SetInt(const std::string& key, int v) { Set(key, v); }
float Prefs::GetFloat(const std::string& key, float def) { return Get<float>(key, def); }
void Prefs::SetFloat(const std::string& key, float v) { Set(key, v); }
std::string Prefs::GetString(const std::string& key, const std::string& def) {
  return Get<std::string>(key, def);
}
void Prefs::SetString(const std::string& key, const std::string& v) { Set(key, v); }
bool Prefs::HasKey(const std::string& key) { return SaveStore::Default().GetPref(key).has_value(); }
void Prefs::DeleteKey(const std::string& key) { SaveStore::Default().DeletePref(key); }
void Prefs::DeleteAll() { SaveStore::Default().DeleteAllPrefs(); }

}  // namespace engine
