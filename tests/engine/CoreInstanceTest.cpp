// A manager's one-instance slot: what a second copy does under each claim
// rule, and that the slot empties when its holder is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Instance.h"
#include "tests/support/Support.h"

namespace {

using engine::Claim;
using engine::GameObject;
using engine::Handle;

// Names of the objects whose Probe ran Update, in order. All Probe types share it, so Run empties
// it first.
std::vector<std::string> gUpdated;

// Each Claim value makes a separate class with its own static Instance, so the rules never compete
// for one slot.
template <Claim R>
class Probe : public engine::Behaviour {
 public:
  static inline Handle<Probe> Instance;
  // Keeps what ClaimInstance returned, so that Run can check the answer against the slot itself.
  bool claimed = false;
  void Awake() override { claimed = engine::ClaimInstance(this, Instance, R, "Probe"); }
  void Update() override { gUpdated.push_back(gameObject()->name); }
};

struct Expect {
  bool newerHolds;       // the slot after both woke
  bool olderStays;       // the older copy's component after a frame
  bool olderObjectStays;
  bool newerStays;
  bool newerObjectStays;
  bool olderUpdated;  // the older copy's Update ran in that frame
  bool logs;          // the second copy writes the line once (else never)
};

// Takes the flags of Expect so that a run can be compared with its row field by field. The three
// extra flags must be true under every rule.
struct Seen : Expect {
  bool slotAfterOtherGoes = false;  // the holder keeps it when the other copy goes
  bool slotEmptyAfterHolderGoes = false;
  bool thirdClaims = false;  // once empty, the next copy to wake takes it
  int logCount = 0;
};

class CoreInstanceTest : public testing_support::EngineTest {
 protected:
  // Plays one rule through: two copies wake, one frame passes, the copy without the slot is
  // destroyed, then the holder, and a third copy wakes. Handles are used because a rule may remove
  // either copy on the way, and a handle then reads null.
  template <Claim R>
  Seen Run(const char* line) {
    using P = Probe<R>;
    gUpdated.clear();
    testing_support::LogCapture log;
    GameObject* olderGo = GameObject::Create("Older");
    Handle<P> older = olderGo->AddComponent<P>();
    Handle<GameObject> olderObj = olderGo;
    GameObject* newerGo = GameObject::Create("Newer");
    Handle<P> newer = newerGo->AddComponent<P>();
    Handle<GameObject> newerObj = newerGo;
    Seen s{};
    // The middle test keeps two nulls from counting as a match and guards the read of claimed.
    s.newerHolds = P::Instance.get() == newer.get() && newer.get() && newer->claimed;
    EXPECT_TRUE(s.newerHolds || (P::Instance.get() == older.get() && older->claimed));
    Step(1);
    s.olderStays = static_cast<bool>(older);
    s.olderObjectStays = static_cast<bool>(olderObj);
    s.newerStays = static_cast<bool>(newer);
    s.newerObjectStays = static_cast<bool>(newerObj);
    // A Third left over from an earlier run still updates, but under its own name, so it cannot
    // count as Older.
    s.olderUpdated = std::count(gUpdated.begin(), gUpdated.end(), "Older") > 0;
    s.logCount = *line ? log.Count(line) : 0;

    Handle<P> holder = P::Instance;
    Handle<P> other = holder.get() == newer.get() ? older : newer;
    // The rule may already have removed this copy, as ReplaceOlder does with the older one; then
    // there is nothing left to destroy.
    if (P* o = other.get()) {
      engine::Destroy(o->gameObject());
      Step(1);
    }
    s.slotAfterOtherGoes = P::Instance.get() == holder.get() && holder;
    engine::Destroy(holder->gameObject());
    Step(1);
    s.slotEmptyAfterHolderGoes = !P::Instance;
    P* third = GameObject::Create("Third")->AddComponent<P>();
    s.thirdClaims = P::Instance.get() == third;
    return s;
  }
};

TEST_F(CoreInstanceTest, ASecondCopyAndADestroyedHolderFollowTheRule) {
  struct Row {
    const char* rule;
    Seen seen;
    Expect want;
  };
  // The flags follow the field order of Expect. For KeepFirst, {false, true, true, false, true,
  // true, true} reads: the older copy holds the slot, and the newer loses its component but keeps
  // its object. All four runs finish while this table is built; the loop only compares.
  const Row rows[] = {
      {"Newest", Run<Claim::Newest>("Probe is duplicated"), {true, true, true, true, true, true, false}},
      {"ReplaceOlder", Run<Claim::ReplaceOlder>("Probe is duplicated"), {true, false, false, true, true, false, false}},
      {"KeepFirst",
       Run<Claim::KeepFirst>("Probe is duplicated: the copy on 'Newer' removes itself"),
       {false, true, true, false, true, true, true}},
      {"KeepFirstObject",
       Run<Claim::KeepFirstObject>("Probe is duplicated: 'Newer' destroys itself"),
       {false, true, true, false, false, true, true}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    const Seen& s = r.seen;
    EXPECT_EQ(s.newerHolds, r.want.newerHolds);
    EXPECT_EQ(s.olderStays, r.want.olderStays);
    EXPECT_EQ(s.olderObjectStays, r.want.olderObjectStays);
    EXPECT_EQ(s.newerStays, r.want.newerStays);
    EXPECT_EQ(s.newerObjectStays, r.want.newerObjectStays);
    EXPECT_EQ(s.olderUpdated, r.want.olderUpdated);
    EXPECT_EQ(s.logCount, r.want.logs ? 1 : 0);
    EXPECT_TRUE(s.slotAfterOtherGoes) << "the other copy going leaves the holder's claim";
    EXPECT_TRUE(s.slotEmptyAfterHolderGoes) << "no destroyed manager is handed out";
    EXPECT_TRUE(s.thirdClaims);
  }
}

TEST_F(CoreInstanceTest, ReleaseEmptiesTheSlotOnlyForItsHolder) {
  using P = Probe<Claim::Newest>;
  P* older = GameObject::Create("Older")->AddComponent<P>();
  P* newer = GameObject::Create("Newer")->AddComponent<P>();
  // The newer copy took the slot when it woke, so a release by the older one returns false and
  // must leave the newer one in place.
  EXPECT_FALSE(engine::ReleaseInstance(older, P::Instance));
  EXPECT_EQ(P::Instance.get(), newer);
  EXPECT_TRUE(engine::ReleaseInstance(newer, P::Instance));
  EXPECT_FALSE(P::Instance);
}

}  // namespace
