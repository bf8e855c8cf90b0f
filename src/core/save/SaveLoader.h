#pragma once

namespace varnock::core {

// Fills the shared values from DataManager's ten records, converting those of old versions. A record that is absent or
// damaged gives a new player's values and leaves the other records alone.
void LoadSaveRecords();

}  // namespace varnock::core
