/*
 * Shapes words into glyphs with HarfBuzz and draws single glyphs into pictures with FreeType, from
 * the same font files. Fonts::Shape caches words and passes new ones to Faces::Shape, which works
 * in one reusable buffer; Rasterise can then draw any of the glyphs, as each names its font.
 * Shaped lengths are divided by the font's units per em, so they hold at every size. The buffer,
 * the stroker and the faces are shared between calls, so calls must not overlap.
 */
#include "engine/render/Fonts.h"

#include "engine/base/BuildInfo.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ot.h>
#include <hb.h>

namespace varnock::render {

namespace {

constexpr size_t maxShapedWords = 2048;  // counters and clocks would otherwise grow the cache for ever
constexpr float subpixels = 64;          // FreeType counts in 1/64 pixel

class Face {
public:
    Face(FT_Library library, const std::string& path)
    {
        if (FT_New_Face(library, path.c_str(), 0, &outlines) != 0)
            throw std::runtime_error("Cannot read the font " + path);
        hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        shaper = hb_font_create(face);
        unitsPerEm = float(hb_face_get_upem(face));
        // The shaper holds its own reference to the face, and the face to the blob, so both live
        // until hb_font_destroy.
        hb_face_destroy(face);
        hb_blob_destroy(blob);

        hb_codepoint_t capital = 0;
        hb_glyph_extents_t extents{};
        if (hb_font_get_nominal_glyph(shaper, 'H', &capital) && hb_font_get_glyph_extents(shaper, capital, &extents))
            capHeight = float(extents.y_bearing) / unitsPerEm;
    }
    Face(const Face&) = delete;
    ~Face() { hb_font_destroy(shaper); }

    FT_Face outlines = nullptr;  // freed with the library
    hb_font_t* shaper = nullptr;
    float unitsPerEm = 1;
    float capHeight = 1;
};

GlyphPicture ToPicture(const FT_BitmapGlyphRec& glyph)
{
    const FT_Bitmap& source = glyph.bitmap;
    // FreeType gives the top edge above the baseline: a top of 10 with 14 rows puts the bottom at
    // -4.
    GlyphPicture picture{{{source.width, source.rows}}, Vec2(glyph.left, glyph.top - int(source.rows))};
    picture.pixels.rgba.resize(size_t(source.width) * source.rows * 4);
    auto out = picture.pixels.rgba.begin();
    for (unsigned y = 0; y < source.rows; ++y)
        for (unsigned x = 0; x < source.width; ++x)
            out = std::fill_n(out, 4, source.buffer[y * source.pitch + x]);
    return picture;
}

}  // namespace

struct Fonts::Faces {
    Faces()
    {
        if (FT_Init_FreeType(&library) != 0 || FT_Stroker_New(library, &stroker) != 0)
            throw std::runtime_error("Cannot start the font library");
        // The order must match the Font enum, whose values index this list.
        for (auto path : {build::TitleFont, build::BodyFont, build::BodyBoldFont, build::IconFont})
            all.emplace_back(library, path);
    }
    ~Faces()
    {
        hb_buffer_destroy(buffer);
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    void Shape(Font font, std::string_view word, std::vector<Glyph>& out)
    {
        const Face& face = all[size_t(font)];
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, word.data(), int(word.size()), 0, int(word.size()));
        hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face.shaper, buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        // Missing letters are noted here and replaced after the loop, because the nested Shape
        // call reuses the buffer that infos and positions point into.
        std::vector<std::pair<size_t, size_t>> missing;  // glyph in `out`, byte in `word`
        for (unsigned i = 0; i < count; ++i) {
            if (infos[i].codepoint == 0)
                missing.emplace_back(out.size(), infos[i].cluster);
            out.push_back({font, infos[i].codepoint, float(positions[i].x_advance) / face.unitsPerEm,
                           Vec2(positions[i].x_offset, positions[i].y_offset) / face.unitsPerEm});
        }
        // The nested call asks for BodyBold and so returns here, which keeps the recursion one
        // level deep.
        if (font != Font::Title)
            return;
        for (auto [glyph, start] : missing) {
            size_t end = start + 1;
            while (end < word.size() && IsContinuationByte(word[end]))
                ++end;
            std::vector<Glyph> fallback;
            Shape(Font::BodyBold, word.substr(start, end - start), fallback);
            if (!fallback.empty())
                out[glyph] = fallback.front();
        }
    }

    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
    std::deque<Face> all;
};

Fonts::Fonts() : faces(std::make_unique<Faces>()) {}
Fonts::~Fonts() = default;

const std::vector<Glyph>& Fonts::Shape(Font font, std::string_view word)
{
    // Cleared before the insertion, so that the reference returned below stays good until the next
    // call.
    if (shapedWords.size() >= maxShapedWords)
        shapedWords.clear();
    // The font leads the key, so that the same word in two fonts gets two entries.
    auto [entry, isNew] = shapedWords.try_emplace(char(font) + std::string(word));
    if (isNew)
        faces->Shape(font, word, entry->second);
    return entry->second;
}

std::optional<Glyph> Fonts::Symbol(std::string_view name)
{
    const auto& glyphs = Shape(Font::Symbols, name);
    // A name of several letters that shapes to one glyph has matched a ligature. One letter gives
    // one glyph without any, hence the minimum of 2.
    if (name.size() < 2 || glyphs.size() != 1 || glyphs.front().index == 0)
        return std::nullopt;
    return glyphs.front();
}

float Fonts::CapHeight(Font font) const
{
    return faces->all[size_t(font)].capHeight;
}

GlyphPicture Fonts::Rasterise(const Glyph& glyph, float pixelsPerEm, float outline, float shift)
{
    FT_Face face = faces->all[size_t(glyph.font)].outlines;
    FT_Vector pen{FT_Pos(shift * subpixels), 0};
    // The transform stays with the face, so it is set on every call, or the last shift would carry
    // over.
    FT_Set_Transform(face, nullptr, &pen);
    // A width of 0 follows the height, and a resolution of 0 means pixels: 32.5 pixels per em
    // become 2080.
    FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_NOMINAL, 0, FT_Long(pixelsPerEm * subpixels), 0, 0};

    FT_Glyph shape = nullptr;
    if (FT_Request_Size(face, &size) != 0 ||
        FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0)
        return {};
    if (outline > 0) {
        FT_Stroker_Set(faces->stroker, FT_Fixed(outline * subpixels), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Keeps the outer border alone and frees the glyph that it replaces.
        FT_Glyph_StrokeBorder(&shape, faces->stroker, false, true);
    }
    GlyphPicture picture;
    // On success shape becomes a bitmap glyph, which the cast relies on; on failure it is still
    // the outline. FT_Done_Glyph frees either.
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        picture = ToPicture(*reinterpret_cast<FT_BitmapGlyph>(shape));
    FT_Done_Glyph(shape);
    return picture;
}

}  // namespace varnock::render
