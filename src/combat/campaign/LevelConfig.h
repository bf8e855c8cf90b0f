#pragma once

#include "engine/base/Json.h"

namespace varnock::combat {

enum class EnvironmentEffect { Day, Rain, Snow, NightVision, Night, Fire };

constexpr auto EnumNames(EnvironmentEffect)
{
    return std::array{"Day", "Rain", "Snow", "NightVision", "Night", "Fire"};
}

// What the menus and the level flow know of a level without loading it.
struct LevelConfig {
    std::string levelPath;  // the level's id, such as "C1L2"; its first two characters name the chapter's scene
    int difficulty = 0;
    bool isHardLevel = false;
    bool isSpecialLevel = false;  // one target among guards
    bool isBossLevel = false;
    int enemyCount = 0;
    EnvironmentEffect environment = EnvironmentEffect::Day;

    // Pictures, by path.
    std::string sceneSprite;
    std::string environmentalSceneSprite;
    std::string targetSprite;
    std::string bossSprite;
    const std::string& SceneSprite() const
    {
        return environment == EnvironmentEffect::Day ? sceneSprite : environmentalSceneSprite;
    }

    void Members(json::Fields& field);
};

// A place and the levels played in it. The campaign's are the files of content/campaign/chapters/.
struct ChapterItem {
    std::string key;  // of the translation of its name
    std::string icon;
    std::string bossIcon;
    std::vector<LevelConfig> levels;
    std::string sceneID;
    bool isLocal = true;
    std::string sceneRef;       // the pack to download when it is not local
    std::string ambienceSound;  // a sound key

    void Members(json::Fields& field);
};

}  // namespace varnock::combat
