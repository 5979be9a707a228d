/*
 * Stores save rows in nested ordered maps, table name first and then key. Apply writes a batch in
 * place and can be told to fail partway, in which case it restores the earlier rows; nothing
 * survives the object itself.
 */
#include "engine/storage/MemoryBackend.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

std::optional<SaveBackend::Row> MemoryBackend::Get(const std::string& table, const std::string& key) {
  auto t = tables_.find(table);
  if (t == tables_.end()) return std::nullopt;
  auto it = t->second.find(key);
  if (it == t->second.end()) return std::nullopt;
  return it->second;
}

bool MemoryBackend::Apply(const std::string& table,
                          const std::vector<std::pair<std::string, std::optional<Row>>>& writes) {
  // A negative value means a normal write. With 2 and five writes, two rows are written, then
  // undone, and false is returned.
  int failAfter = TakeFailAfter();
  auto& rows = tables_[table];
  // Writes go in place; the old rows are kept so a failure can put them back,
  // which keeps a batch all or nothing just like the file store's transaction.
  std::vector<std::pair<std::string, std::optional<Row>>> undo;
  undo.reserve(writes.size());
  size_t limit = failAfter >= 0 ? std::min(writes.size(), static_cast<size_t>(failAfter)) : writes.size();
  for (size_t i = 0; i < limit; ++i) {
    const auto& [key, row] = writes[i];
    auto it = rows.find(key);
    undo.emplace_back(key, it == rows.end() ? std::nullopt : std::optional<Row>(it->second));
    if (row)
      rows[key] = *row;
    else if (it != rows.end())
      rows.erase(it);
  }
  if (failAfter < 0) return true;
  // Undone newest first: if a batch wrote one key twice, A to B to C, going backwards ends at A,
  // while going forwards would leave B.
  for (auto u = undo.rbegin(); u != undo.rend(); ++u) {
    if (u->second)
      rows[u->first] = *u->second;
    else
      rows.erase(u->first);
  }
  Debug::LogError("SaveStore: write to '" + table + "' failed after " + std::to_string(limit) +
                  " rows (forced); nothing was changed");
  return false;
}

bool MemoryBackend::DeleteAll(const std::string& table) {
  tables_.erase(table);
  return true;
}

// Keys come back in ascending order, and an unknown table gives an empty list.
std::vector<std::string> MemoryBackend::Keys(const std::string& table) {
  std::vector<std::string> out;
  auto t = tables_.find(table);
  if (t == tables_.end()) return out;
  out.reserve(t->second.size());
  for (auto& [k, r] : t->second) out.push_back(k);
  return out;
}

}  // namespace engine
