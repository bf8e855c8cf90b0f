#pragma once

#include "combat/campaign/LevelConfig.h"
#include "engine/render/Lighting.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

// Gives a chapter's scene the light and the weather of the running level's environment, once, as the scene starts.
class EnvironmentController : public Component {
public:
    // An entry of content/campaign/environments.json. What it does not change stays as the scene has it.
    struct EnvironmentEffectData {
        // The sky, and the light that it sheds on the shadows.
        struct Skybox {
            render::Sky sky;
            Color skyLight, groundLight;

            void Members(json::Fields& field) { field("sky", sky)("skyLight", skyLight)("groundLight", groundLight); }
        };

        EnvironmentEffect effect = EnvironmentEffect::Day;
        std::vector<std::string> weather;  // particle effects, which become the first of toEnable
        std::vector<Ref<Object>> toEnable;

        bool changeSkybox = false;
        Skybox skybox;

        bool changeLight = false;
        Color lightColor;
        float lightIntensity = 1;

        bool changeFog = false;
        bool disableFog = false;
        Color fogColor;
        render::FogMode fogMode = render::FogMode::Linear;
        float fogDensity = 0, fogStart = 0, fogEnd = 0;

        void Members(json::Fields& field);
    };

    static EnvironmentController& Build(Object& scene);

    // Keeps the object inactive unless that environment is chosen.
    void AddToEnable(EnvironmentEffect effect, Object& object);
    void SetEffects(EnvironmentEffect effect);

    std::vector<EnvironmentEffectData> effectsData;

private:
    void OnFirstRun() override { Start(ApplyLevelsEnvironment()); }
    Routine ApplyLevelsEnvironment();
    EnvironmentEffectData* Find(EnvironmentEffect effect);
};

}  // namespace varnock::combat
