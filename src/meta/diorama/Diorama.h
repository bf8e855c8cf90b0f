#pragma once

#include "engine/Runtime.h"
#include "engine/base/Json.h"

namespace varnock::render {
class ModelRenderer;
}
namespace varnock::particles {
class Effect;
}

namespace varnock::meta {

// A file of content/dioramas/.
struct DioramaFile {
    std::string dioramaName;
    std::string title;  // a text key
    Color background;
    std::string base;                 // the model that is there from the start
    std::vector<std::string> levels;  // a model for each, in the order in which they are built

    void Members(json::Fields& field)
    {
        field("dioramaName", dioramaName)("title", title)("background", background)("base", base)("levels", levels);
    }
};

// One model of a diorama. It rises out of its pale plan as it gets its points.
class DioramaLevel : public Component {
public:
    static DioramaLevel& Create(Object& parent, std::string_view model);

    void SetBuildPoints(int amount);
    int BuildPoints() const { return buildPoints; }
    bool IsCompleted() const { return buildPoints == buildCost; }
    float BuildProgress() const { return static_cast<float>(buildPoints) / static_cast<float>(buildCost); }

    // Dust rises while it is being filled.
    void SetFilling(bool filling);
    void Celebrate();
    // In the world: the middle of the height reached, and a point above the finished model.
    Vec3 BuildPointsDestination() const { return PointAt(BuildProgress()); }
    Vec3 BuildPointsPopupPosition() const { return PointAt(1); }

    int buildCost = 100;

private:
    void OnLateUpdate() override;
    Vec3 PointAt(float shareOfHeight) const;

    Ref<render::ModelRenderer> built;
    Ref<render::ModelRenderer> plan;
    Ref<particles::Effect> dust;
    int buildPoints = 0;
};

// A place in miniature, built level by level.
class Diorama : public Component {
public:
    static Diorama& Create(Object& parent, const DioramaFile& file);

    const DioramaFile& File() const { return file; }
    const std::string& Name() const { return file.dioramaName; }
    const std::vector<Ref<DioramaLevel>>& Levels() const { return levels; }
    // The first that is not complete; none when all are.
    Ref<DioramaLevel> CurrentLevel() const;
    bool IsCompleted() const { return !CurrentLevel(); }
    float Progress() const;

    // Fills the levels before that one, gives it the points, and empties the rest.
    void SetProgression(int level, int buildPoints);
    void SetLocked(bool locked);
    bool IsLocked() const { return isLocked; }

    Routine PlayCompletedEffects(float delayAfter);
    Routine PlayUnlockedAnimation();

private:
    void OnUpdate() override;

    DioramaFile file;
    std::vector<Ref<DioramaLevel>> levels;
    Ref<render::ModelRenderer> base;
    Ref<particles::Effect> completedVfx;
    bool isLocked = false;
};

}  // namespace varnock::meta
