#pragma once

#include "drive/Driver.h"

// The preference store as a journey sees it. A path is a key, followed for a key that holds a record by members and
// indexes: "weapon_data.availableWeapons.0.level". It may end in "size", for the length of a list. "FILE:MEMBER..."
// reads another file of the data folder as it is on disk: "purchases.json:transactionCount".
namespace varnock::drive {

// What the running game holds, or what is on disk while it is not running. Null when nothing is there.
json::Document ReadStored(const Driver& driver, std::string_view path);
// On disk; the game must not be running.
void SeedStored(const Driver& driver, std::string_view path, const json::Document& value);
void SeedFile(const Driver& driver, const Path& path, std::string_view text);

// JSON if it is that, and otherwise the text as it stands.
json::Document ParseValue(std::string_view text);
// With ==, !=, <, <=, >, >=, contains, or in (a list that holds it).
bool Compare(const json::Document& left, std::string_view relation, const json::Document& right);

}  // namespace varnock::drive
