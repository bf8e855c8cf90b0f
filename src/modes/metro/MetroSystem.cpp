/*
 * Holds the metro's lines and the player's place on them, and moves that place on as levels are
 * won. LoadRemoteConfig has to supply the lines before Init restores the stored place, since Init
 * clamps it to what the lines contain. From then on the two shared indices are the place, and the
 * lookups, the global level number and the description for combat are derived from them.
 * ProgressToNextLevel advances the indices and raises flags on MetroEvent.
 */
#include "modes/metro/MetroSystem.h"

#include "core/remote/DVR.h"
#include "engine/Runtime.h"
#include "engine/base/Content.h"
#include "engine/input/Clipboard.h"
#include "modes/metro/MetroEvent.h"

namespace varnock::modes {
namespace {

constexpr core::Stored::Value<int> StoredLineIndex{"MetroSystem_CurrentLineIndex"};
constexpr core::Stored::Value<int> StoredLevelIndex{"MetroSystem_CurrentLevelIndex"};

// As "RRGGBB"; an empty or null text leaves the colour as it is.
void ColorField(json::Fields& field, std::string_view name, Color& color)
{
    const auto byte = [](float channel) { return RoundToInt(channel * 255); };
    // Starts from the present colour, which is what gets written out; on reading, the field may
    // replace it. A channel of 0.2 becomes 51, or "33". Alpha is not part of the text.
    std::optional<std::string> digits = fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
    field(name, digits);
    if (field.IsReading() && digits && !digits->empty())
        color = json::Document::Of("#" + *digits).As<Color>();
}

std::optional<MetroProgression_Config> ParseLines(const std::string& text)
{
    // Errors end here as a warning and an empty result. The callers replace their config only when
    // there is a value, so a broken text can't leave it half read.
    try {
        return json::Read<std::optional<MetroProgression_Config>>(text, json::Mode::Lenient,
                                                                  core::DVR::MetroLinesConfig.Ranges());
    } catch (const json::Error& error) {
        Log::Warning("{}", error.what());
        return std::nullopt;
    }
}

}  // namespace

void MetroLineConfig::Members(json::Fields& field)
{
    field("Name", Name);
    ColorField(field, "Color", color);
    ColorField(field, "floorColor", floorColor);
    ColorField(field, "TextColor", textColor);
    field("Levels", Levels);
}

void MetroProgression_Config::Members(json::Fields& field)
{
    // Called directly rather than as a named field, so the difficulty's fields stand beside
    // "Lines" in the same object.
    difficulty.Members(field);
    field("Lines", lines);
}

MetroSystem::MetroSystem() : metroChapter(Content::Get<combat::ChapterItem>("tables/metro_chapter.json")) {}

void MetroSystem::LoadRemoteConfig(const std::string& remoteConfig)
{
    if (auto parsed = ParseLines(remoteConfig)) {
        config = std::move(*parsed);
    } else {
        Log::Error("Failed to load Metro config from remote config, maybe the json is invalid");
        // The built-in lines serve only when there are none yet; otherwise the earlier ones stay
        // in use.
        if (config.lines.empty())
            config = json::Read<MetroProgression_Config>(core::DVR::MetroLinesConfig.BuiltIn());
    }
    // Fresh copies each time, or the difficulty would be applied on top of an earlier load's.
    enemyConfigs = combat::EnemyKinds::Instance().enemyConfigs;
    config.difficulty.ApplyTo(enemyConfigs);
}

void MetroSystem::FromClipboard()
{
    if (auto pasted = ParseLines(input::Clipboard::GetText()))
        config = std::move(*pasted);
}

void MetroSystem::ConfigToClipboard() const
{
    input::Clipboard::SetText(json::Write(config));
    Log::Info("Config copied to clipboard");
}

void MetroSystem::LogConfigInConsole() const
{
    Log::Info("{}", json::Write(config));
}

void MetroSystem::Init()
{
    currentLineIndex.onChanged.Connect(*this, [](int index) { StoredLineIndex.Set(index); });
    currentLevelIndex.onChanged.Connect(*this, [](int index) { StoredLevelIndex.Set(index); });
    currentLineIndex.Set(std::clamp(StoredLineIndex.Get(), 0, Count(config.lines) - 1));
    currentLevelIndex.Set(std::clamp(StoredLevelIndex.Get(), 0, Count(GetLineConfig()->Levels) - 1));
}

const MetroLineConfig* MetroSystem::GetLineConfig(int lineIndex) const
{
    // Points into config, so it must not be kept across a load or a paste.
    return HasIndex(config.lines, lineIndex) ? &config.lines[lineIndex] : nullptr;
}

const MetroLevelConfig* MetroSystem::GetMetroLevelConfig(int lineIndex, int levelIndex) const
{
    const MetroLineConfig* line = GetLineConfig(lineIndex);
    return line && HasIndex(line->Levels, levelIndex) ? &line->Levels[levelIndex] : nullptr;
}

std::optional<combat::LevelConfig> MetroSystem::GetLevelConfig() const
{
    const MetroLevelConfig* level = GetMetroLevelConfig();
    if (!level)
        return std::nullopt;
    combat::LevelConfig described{.levelPath = "Metro", .difficulty = level->Difficulty};
    for (const MetroLevelWagonConfig& wagon : level->Wagons) {
        described.enemyCount += Count(wagon.Enemies);
        described.isBossLevel |= wagon.IsBossWagon;
    }
    return described;
}

int MetroSystem::LevelsBefore(int lineIndex) const
{
    int levels = 0;
    for (int line = 0; line < lineIndex; ++line)
        levels += Count(config.lines[line].Levels);
    return levels;
}

int MetroSystem::CurrentGlobalLevelIndex() const
{
    return GetMetroLevelConfig() ? LevelsBefore(currentLineIndex) + currentLevelIndex : 0;
}

void MetroSystem::ProgressToNextLevel()
{
    // Reported before the indices move, so that it names the level just completed.
    MetroEvent::Report("LevelCompleted", fmt::format(":Level_{}", CurrentGlobalLevelIndex()));
    if (GetMetroLevelConfig(currentLineIndex, currentLevelIndex + 1)) {
        currentLevelIndex.Add(1);
    } else if (GetLineConfig(currentLineIndex + 1)) {
        currentLineIndex.Add(1);
        currentLevelIndex.Set(0);
    } else {
        // Returns early, so AnimateProgress isn't raised when there is no next stop to go to.
        return MetroEvent::ChallengeComplete.Set(true);
    }
    MetroEvent::AnimateProgress.Set(true);
}

void MetroSystem::ResetProgress()
{
    currentLineIndex.Set(0);
    currentLevelIndex.Set(0);
}

}  // namespace varnock::modes
