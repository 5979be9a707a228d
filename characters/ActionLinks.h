#pragma once
// Connects the status record's and the respawner's hooks for seats, beds,
// desk actions and carrying to the abilities that serve them.
namespace game {

void ConnectActionLinks();

}  // namespace game
