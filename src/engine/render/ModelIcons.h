#pragma once

#include "engine/render/Model.h"
#include "engine/render/Picture.h"

namespace varnock::render {

// Icons and portraits, drawn from models when they are first shown and kept for the run. Each is cut to its model's
// outline, on a transparent background. A long, low model (a gun, a car) is seen from its side, any other from the
// front; the "icon" of its file chooses another view, and a "postcard" makes it a wide picture with a sky.
class ModelIcons : public Service<ModelIcons> {
public:
    // Null, and an error in the log, for a model that does not exist.
    Picture* Find(std::string_view model) { return Find(model, {}); }
    // The same in other paint: a skin.
    Picture* Find(std::string_view model, const Paints& paints);

private:
    struct Entry {
        Paints paints;
        std::unique_ptr<Picture> picture;
    };

    std::map<std::string, std::vector<Entry>, std::less<>> icons;
};

}  // namespace varnock::render
