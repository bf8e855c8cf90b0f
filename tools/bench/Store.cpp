#include "bench/Store.h"

#include "core/save/SaveRecords.h"
#include "engine/base/JsonTree.h"
#include "engine/base/TemporaryFolder.h"
#include "engine/runtime/Engine.h"
#include "platform/Preferences.h"
#include "sdk/remote/DvrDatabase.h"

#include <fstream>

namespace varnock::bench {
namespace {

using Clock = std::chrono::steady_clock;
using platform::Preferences;

constexpr std::array sizes{1'000, 10'000, 100'000, 1'000'000};
constexpr int copies = 10;    // of each key in the tenfold store
constexpr int flushes = 200;  // timed on each store, of which the median is given
constexpr int launches = 3;   // that read each store, of which the quickest is given

double Milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

double Median(std::vector<double> samples)
{
    std::ranges::sort(samples);
    return samples.at(samples.size() / 2);
}

// One run of the engine on a data folder; the store is read when it is first asked for.
class Run {
public:
    explicit Run(const Path& folder) : engine(LaunchOptions{.dataDir = folder}) {}

private:
    Engine engine;
};

StoreSize MeasureSize(int keys)
{
    TemporaryFolder folder;
    StoreSize size{keys};
    {
        const Run run(folder.GetPath());
        for (int i = 0; i < keys; ++i) {
            const std::string key = fmt::format("key_{:07}", i);
            if (i % 3 == 0)
                Preferences::SetInt(key, i);
            else if (i % 3 == 1)
                Preferences::SetFloat(key, float(i) / 7);
            else
                Preferences::SetString(key, fmt::format("value {}", i));
        }
        const auto start = Clock::now();
        Preferences::Save();
        size.writeMs = Milliseconds(Clock::now() - start);
    }
    size.readMs = std::numeric_limits<double>::max();
    for (int launch = 0; launch < launches; ++launch) {
        const Run run(folder.GetPath());
        const auto start = Clock::now();
        Preferences::GetInt("key_0000000");
        size.readMs = std::min(size.readMs, Milliseconds(Clock::now() - start));
    }
    return size;
}

// Each flush changes the coins, as a won level or a purchase does.
FlushCosts MeasureFlush(const std::string& store)
{
    TemporaryFolder folder;
    std::ofstream(folder.GetPath() / "preferences.json") << store;
    const Run run(folder.GetPath());
    std::vector<double> totals, texts, syncs;
    Clock::time_point start, syncing, renaming;
    Files::Instance().fault = [&](Files::Step step) {
        if (step == Files::Step::Create)
            texts.push_back(Milliseconds(Clock::now() - start));
        else if (step == Files::Step::Sync)
            syncing = Clock::now();
        else if (step == Files::Step::Backup)
            syncs.push_back(Milliseconds(Clock::now() - syncing));
        else if (step == Files::Step::Rename)
            renaming = Clock::now();
        return 0;
    };
    for (int i = 0; i < flushes; ++i) {
        const core::CurrencySaveData balance{.money = 1000 * i, .diamond = 6806, .reviveKitAmount = 1};
        start = Clock::now();
        Preferences::SetString(core::CurrencySaveData::Key, json::Write(balance));
        if (!Preferences::Save() || syncs.size() != std::size_t(i + 1))
            throw std::runtime_error("the store was not written");
        const auto end = Clock::now();
        totals.push_back(Milliseconds(end - start));
        syncs.back() += Milliseconds(end - renaming);
    }
    Files::Instance().fault = {};
    return {Median(totals), Median(texts), Median(syncs)};
}

std::string Tenfold(const std::string& store)
{
    const json::Json original = json::Document::Parse(store).Raw();
    json::Json grown = json::Json::object();
    for (const auto& [key, value] : original.items()) {
        grown[key] = value;
        for (int copy = 1; copy < copies; ++copy)
            grown[fmt::format("{}_{}", key, copy)] = value;
    }
    return json::Document(std::move(grown)).Text(1);
}

// Under the run's key, no bit from the 15th to the 22nd: every name falls into the first 16,384 slots of an index of
// up to 4,194,304, which a million names take.
constexpr std::uint64_t Crowded = 0xFF << 14;

std::string ObjectOf(int names, bool crowded)
{
    std::string text = "{";
    for (std::uint64_t candidate = 0, found = 0; found < std::uint64_t(names); ++candidate) {
        const std::string name = fmt::format("name_{:07x}", candidate);
        if (!crowded || (json::NameHash(name) & Crowded) == 0)
            text += fmt::format("{}\"{}\":{}", found++ == 0 ? "" : ",", name, found);
    }
    return text + "}";
}

double ReadingMs(const std::string& text)
{
    double quickest = std::numeric_limits<double>::max();
    for (int launch = 0; launch < launches; ++launch) {
        const auto start = Clock::now();
        const json::Document document = json::Document::Parse(text);
        quickest = std::min(quickest, Milliseconds(Clock::now() - start));
    }
    return quickest;
}

// From the answer's text to the remote values, as a start with that answer or its cache takes them.
double StoringMs(const std::string& text)
{
    TemporaryFolder folder;
    const Run run(folder.GetPath());
    double quickest = std::numeric_limits<double>::max();
    for (int launch = 0; launch < launches; ++launch) {
        const auto start = Clock::now();
        sdk::DvrDatabase store;
        store.Update(json::Document::Parse(text));
        quickest = std::min(quickest, Milliseconds(Clock::now() - start));
    }
    return quickest;
}

}  // namespace

std::vector<NameReading> MeasureNames()
{
    std::vector<NameReading> readings;
    for (const int names : {100'000, 1'000'000})
        readings.push_back({names, ReadingMs(ObjectOf(names, false)), ReadingMs(ObjectOf(names, true))});
    return readings;
}

NameReading MeasureRemoteNames()
{
    // The names are in lower case and unprefixed, so that the store finds them by the hash that crowds them.
    constexpr int names = 100'000;
    return {names, StoringMs(ObjectOf(names, false)), StoringMs(ObjectOf(names, true))};
}

StoreCosts MeasureStore()
{
    const auto longPlay = ReadFile(LONG_PLAY_STORE);
    if (!longPlay)
        throw std::runtime_error("cannot read " LONG_PLAY_STORE);
    StoreCosts costs;
    for (const int keys : sizes)
        costs.sizes.push_back(MeasureSize(keys));
    costs.longPlay = MeasureFlush(*longPlay);
    costs.tenfold = MeasureFlush(Tenfold(*longPlay));
    return costs;
}

}  // namespace varnock::bench
