/*
 * Keeps one process-wide queue of play records and a running total that goes on counting after old
 * records are dropped.
 */
#include "engine/audio/AudioPlayLog.h"

namespace engine {
namespace {
struct LogState {
  std::deque<AudioPlayRecord> entries;
  uint64_t total = 0;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const std::deque<AudioPlayRecord>& AudioPlayLog::entries() { return State().entries; }
uint64_t AudioPlayLog::totalCount() { return State().total; }

int AudioPlayLog::Count(const std::string& clip) {
  int n = 0;
  for (auto& e : State().entries) n += e.clip == clip;
  return n;
}

void AudioPlayLog::Add(AudioPlayRecord record) {
  LogState& s = State();
  s.entries.push_back(std::move(record));
  ++s.total;
  // Dropping the oldest after the push keeps the newest 4096; total minus the queue's size is then
  // how many were dropped.
  if (s.entries.size() > kCapacity) s.entries.pop_front();
}

void AudioPlayLog::Clear() {
  State().entries.clear();
  State().total = 0;
}

}  // namespace engine
