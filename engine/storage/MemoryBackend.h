#pragma once
// Save rows held in memory: the default store before a file is opened, and tests.
#include <map>
#include <string>

#include "engine/storage/SaveStore.h"

namespace engine {

class MemoryBackend : public SaveBackend {
 public:
  std::optional<Row> Get(const std::string& table, const std::string& key) override;
  bool Apply(const std::string& table,
             const std::vector<std::pair<std::string, std::optional<Row>>>& writes) override;
  bool DeleteAll(const std::string& table) override;
  std::vector<std::string> Keys(const std::string& table) override;

 private:
  std::map<std::string, std::map<std::string, Row>> tables_;
};

}  // namespace engine
