#pragma once

namespace varnock::core {

// Fills the shared values from DataManager's ten records, converting those of old versions. A record that is absent,
// or so damaged that none of its members can be read, gives a new player's values; a damaged one keeps the members that
// can be read. Either leaves the other records alone.
void LoadSaveRecords();

}  // namespace varnock::core
