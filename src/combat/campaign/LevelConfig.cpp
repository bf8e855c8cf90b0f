/*
 * Binds the JSON fields of levels and chapters to their members.
 */
#include "combat/campaign/LevelConfig.h"

namespace varnock::combat {

void LevelConfig::Members(json::Fields& field)
{
    field.Required("levelPath", levelPath)("difficulty", difficulty)("enemyCount", enemyCount);
    field("isHardLevel", isHardLevel)("isSpecialLevel", isSpecialLevel)("isBossLevel", isBossLevel);
    // Two pictures are not read here: ChapterConfig sets bossSprite from the chapter in Init, and
    // environmentalSceneSprite on the copy that GetLevelConfig returns.
    field("environment", environment)("sceneSprite", sceneSprite)("targetSprite", targetSprite);
}

void ChapterItem::Members(json::Fields& field)
{
    field.Required("sceneID", sceneID)("isLocal", isLocal)("sceneRef", sceneRef);
    field("key", key)("icon", icon)("bossIcon", bossIcon)("ambienceSound", ambienceSound)("levels", levels);
}

}  // namespace varnock::combat
