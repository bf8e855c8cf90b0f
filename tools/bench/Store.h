// What the preference store costs. Each figure is taken on a data folder of its own, on this machine's disk.
#pragma once

#include <vector>

namespace varnock::bench {

struct StoreSize {
    int keys = 0;
    double readMs = 0, writeMs = 0;  // from the file to the values (the quickest of three), and back to the disk
};

// The median of many flushes after one change of a balance, as the game makes them.
struct FlushCosts {
    double totalMs = 0;
    double textMs = 0;  // of which the store's text took this long to build
    double syncMs = 0;  // and the disk this long to sync the new file and its folder
};

// Reading one object of that many names from a text, the quickest of three. The crowded names are chosen, with the
// run's key in hand, to fall into one run of the object's index.
struct NameReading {
    int names = 0;
    double plainMs = 0, crowdedMs = 0;
};

struct StoreCosts {
    std::vector<StoreSize> sizes;  // 1k, 10k, 100k and 1M keys of every type
    // On the store that four weeks of play with every feature leave, and on one with each of its keys ten times.
    FlushCosts longPlay, tenfold;
};

StoreCosts MeasureStore();
std::vector<NameReading> MeasureNames();  // 100k and 1M names
// 100k remote values, from the answer's text into the store of remote variables.
NameReading MeasureRemoteNames();

}  // namespace varnock::bench
