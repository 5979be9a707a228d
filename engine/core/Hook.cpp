/*
 * Keeps one list of live hooks and one set of warning lines already written. Hooks enter and leave
 * the list as they are constructed and destroyed, and a repeated warning stays silent until the
 * set is cleared.
 */
#include "engine/core/Hook.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Built on first use, so a hook constructed during static initialization of another source file
// finds it ready.
std::vector<HookBase*>& HookList() {
  static std::vector<HookBase*> list;
  return list;
}
std::set<std::string>& Reported() {
  static std::set<std::string> names;
  return names;
}
}  // namespace

void LogMissingOnce(const std::string& line) {
  if (Reported().insert(line).second) Debug::LogWarning(line);
}

void ResetMissingLog() { Reported().clear(); }

// Keeps the pointer, not a copy, so the text must outlive the hook.
HookBase::HookBase(const char* name) : name_(name) { HookList().push_back(this); }

HookBase::~HookBase() { std::erase(HookList(), this); }

void LogNothingOnce(const char* name) { LogMissingOnce(std::string(name) + " is nothing"); }

void HookBase::ReportMissing() const { LogMissingOnce(std::string("hook ") + name_ + " is not connected"); }

const std::vector<HookBase*>& Hooks() { return HookList(); }

void DisconnectHooks() {
  for (HookBase* h : HookList()) h->Disconnect();
}

}  // namespace engine
