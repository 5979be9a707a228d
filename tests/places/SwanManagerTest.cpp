// The lake's swan boats: hidden when the player is away, except one somebody sits on.
#include <gtest/gtest.h>

#include "characters/SitObject.h"
#include "places/SwanManager.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;

class SwanManagerTest : public testing_support::EngineTest {};

TEST_F(SwanManagerTest, HidingLeavesOutOnlyTheBoatSomebodySitsOn) {
  auto* swans = GameObject::Create("SwanManager")->AddComponent<game::SwanManager>();
  std::vector<game::SitObject*> seats;
  for (int i = 0; i < 3; ++i) {
    GameObject* boat = GameObject::Create("Swan_" + std::to_string(i));
    GameObject* seat = GameObject::Create("SwanSeat");
    // The sitter is recorded on the seat, a child of the boat, so hiding has to look below the
    // boat object to find it.
    seat->transform()->SetParent(boat->transform(), false);
    seats.push_back(seat->AddComponent<game::SitObject>());
    swans->SwanS.emplace_back(boat);
  }
  GameObject* plain = GameObject::Create("Swan_NoSeat");
  // Goes in last, at index 3, with no SitObject under it: hiding must cope with finding no seat.
  swans->SwanS.emplace_back(plain);
  // Asking for the sitting position also marks the seat as taken, which is what spares this boat.
  seats[1]->GetSitPosition(2, true, 0);  // somebody takes the middle boat's seat
  swans->SwanHide();
  EXPECT_FALSE(swans->SwanS[0]->activeSelf());
  EXPECT_TRUE(swans->SwanS[1]->activeSelf()) << "its rider stays on the lake";
  EXPECT_FALSE(swans->SwanS[2]->activeSelf());
  EXPECT_FALSE(plain->activeSelf()) << "a boat without a seat is hidden too";
}

}  // namespace
