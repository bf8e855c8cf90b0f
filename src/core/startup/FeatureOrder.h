#pragma once

// The fixed orders in which the features are started, configured, loaded and saved. A later call may rely on every
// earlier one.
namespace varnock::core::FeatureOrder {

// Before the wait for the outside services.
void Prepare();
// After that wait.
void InitSystems();
// Each time the remote configuration is applied: once or twice in a run, and perhaps before the save is loaded.
void LoadRemoteConfig();

// The records that features keep themselves, after DataManager's own.
void LoadRecords();
// Every record of the game, without a flush.
void SaveRecords();

}  // namespace varnock::core::FeatureOrder
