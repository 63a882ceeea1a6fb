/*
 * Measures and draws single lines of text with FreeType. Width and Render both take the characters
 * off the text one by one, look each up in a cache shared by the whole process and move on by its
 * advance, so a drawn line is as long as its measured width. Looking a glyph up settles its font
 * face, index and advance; its picture is made when Render first needs it. Both calls hold the
 * cache's mutex to their end, which also guards the FreeType faces, and both trim the cache before
 * they take the first glyph.
 */
#include "platform/graphics/typeface.h"

#include "platform/immortal.h"
#include "platform/kernel/debug.h"
#include "platform/text/unicode.h"

#include <ft2build.h>

#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace qv::platform {
namespace {

constexpr int kDefaultEm = 20;
constexpr int kLargestEm = 512;
constexpr int kSpacesPerTab = 4;
constexpr std::size_t kCacheBytes = 8 << 20;
constexpr int kSubpixels = 64;
/// A glyph's rows are padded to whole runs of this many pixels, each of which is added in one go.
constexpr int kRun = 16;

// The Latin face's own metrics, in ems. They hold for every line, whichever faces it mixes.
constexpr double kAscent = 0.928;
constexpr double kDescent = 0.244;

enum FontFile { kLatin, kLatinMedium, kCjk, kSymbols, kFontFileCount };
constexpr std::array<const char*, kFontFileCount> kFontPaths = {QV_FONT_LATIN, QV_FONT_LATIN_MEDIUM, QV_FONT_CJK,
                                                                QV_FONT_SYMBOLS};

int Pixels(int em, double ems)
{
    return static_cast<int>(std::ceil(em * ems));
}

// Such characters get an empty glyph with no advance, so they never show as the box for a missing
// character.
bool IsInvisible(char32_t c)
{
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    const bool softHyphenOrMark = c == 0xAD || c == 0xFEFF;
    const bool joinerOrDirection = (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || c == 0x2060;
    const bool variationSelector = c >= 0xFE00 && c <= 0xFE0F;
    return control || softHyphenOrMark || joinerOrDirection || variationSelector;
}

struct Glyph {
    FT_Face face = nullptr; ///< Null when there is nothing to draw.
    FT_UInt index = 0;
    bool thicken = false; ///< Medium type from a file that has no such weight.
    int advance = 0;
    FT_Pos centring = 0;             ///< Shares what rounding the advance gained or lost between the glyph's two sides.
    std::optional<Coverage> picture; ///< Around the start of its baseline. Measuring never makes it.
};

/// Its user holds Mutex(). A reference to a glyph lasts until the next Trim().
class GlyphCache {
public:
    std::mutex& Mutex() { return m_mutex; }

    Glyph& Find(const Typeface& typeface, char32_t character)
    {
        // The upper half holds size and weight, the lower half the character. Em 20 gives 40, or
        // 41 when medium, and em 21 starts at 42, so no two kinds of type share a key.
        const std::uint64_t key = std::uint64_t(typeface.Em() * 2 + typeface.IsMedium()) << 32 | character;
        const auto [entry, isNew] = m_glyphs.try_emplace(key);
        if (isNew) {
            entry->second = Measure(typeface, character);
            m_bytes += sizeof(Glyph);
        }
        return entry->second;
    }

    const Coverage& Picture(const Typeface& typeface, Glyph& glyph)
    {
        if (!glyph.picture) {
            glyph.picture = Rasterise(typeface, glyph);
            m_bytes += glyph.picture->Bounds().Width() * glyph.picture->Bounds().Height();
        }
        return *glyph.picture;
    }

    // Drops all glyphs at once, so it must run while nobody holds a reference to one. Within a
    // call the cache may therefore grow past the limit, until the next call trims it.
    void Trim()
    {
        if (m_bytes > kCacheBytes) {
            m_glyphs.clear();
            m_bytes = 0;
        }
    }

private:
    FT_Face Face(FontFile file)
    {
        std::optional<FT_Face>& face = m_faces[file];
        if (!face) {
            // An empty optional means not tried yet, a null face means tried and failed. A file
            // that cannot be opened is thus reported once and then skipped.
            face = nullptr;
            if ((!m_library && FT_Init_FreeType(&m_library) != 0)
                || FT_New_Face(m_library, kFontPaths[file], 0, &*face) != 0)
                OutputDebugString(std::string("Cannot open the font ") + kFontPaths[file] + "\r\n");
        }
        return *face;
    }

    Glyph Measure(const Typeface& typeface, char32_t character)
    {
        // This comes before the test for invisible characters, which would give a tab no width.
        // The space is measured directly rather than through Find, whose insertion could rehash
        // the map and invalidate the iterator that the outer Find still holds.
        if (character == U'\t')
            return {.advance = kSpacesPerTab * Measure(typeface, U' ').advance};
        if (IsInvisible(character))
            return {};

        const FontFile latin = typeface.IsMedium() ? kLatinMedium : kLatin;
        Glyph glyph{.face = Face(latin)}; // Index 0 is the box that stands for a missing character.
        for (const FontFile file : {latin, kCjk, kSymbols}) {
            const FT_Face face = Face(file);
            // A face that is null or lacks the character gives 0, and the search goes on. If no
            // file has it, the glyph stays the Latin face's box.
            if (const FT_UInt index = face ? FT_Get_Char_Index(face, character) : 0) {
                glyph = {.face = face, .index = index, .thicken = typeface.IsMedium() && file != latin};
                break;
            }
        }
        FT_Fixed units = 0;
        // Unscaled font units do not depend on the pixel size that was last set on the shared
        // face.
        if (glyph.face && FT_Get_Advance(glyph.face, glyph.index, FT_LOAD_NO_SCALE, &units) == 0) {
            const double exact = static_cast<double>(units) * typeface.Em() / glyph.face->units_per_EM;
            glyph.advance = static_cast<int>(std::lround(exact));
            // In 64ths of a pixel. With 1100 units of 2048 at em 20 the exact advance is 10.74,
            // rounded to 11, and half of the gained 0.26 pixels is 8 units to the right.
            glyph.centring = std::lround((glyph.advance - exact) * kSubpixels / 2);
        }
        return glyph;
    }

    // The face serves every size, so the size is set again for each glyph. A failure gives an
    // empty picture, which is cached like any other and not tried again.
    static Coverage Rasterise(const Typeface& typeface, const Glyph& glyph)
    {
        // Light hinting sharpens the horizontal strokes and leaves the widths alone.
        if (!glyph.face || FT_Set_Pixel_Sizes(glyph.face, 0, typeface.Em()) != 0
            || FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
            return Coverage({});
        const FT_GlyphSlot slot = glyph.face->glyph;
        // One 48th of the em, in 64ths of a pixel: at em 24 the strokes grow by 32 units, half a
        // pixel, across and by half of that in height.
        const FT_Pos extra = glyph.thicken ? typeface.Em() * kSubpixels / 48 : 0;
        FT_Outline_EmboldenXY(&slot->outline, extra, extra / 2);
        // Emboldening widens the outline to the right only, so half of the growth is taken back to
        // keep the glyph centred in its advance.
        FT_Outline_Translate(&slot->outline, glyph.centring - extra / 2, 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return Coverage({});

        const FT_Bitmap& bitmap = slot->bitmap;
        const LONG paddedWidth = (LONG(bitmap.width) + kRun - 1) / kRun * kRun;
        // FreeType counts bitmap_top upwards from the baseline, while rows here count downwards,
        // hence the minus.
        const RECT bounds = RECT::At(slot->bitmap_left, -slot->bitmap_top, paddedWidth, LONG(bitmap.rows));
        Coverage picture(bounds);
        for (int y = 0; y < bounds.Height(); ++y)
            std::copy_n(bitmap.buffer + y * bitmap.pitch, bitmap.width, picture.At(bounds.left, bounds.top + y));
        return picture;
    }

    std::mutex m_mutex;
    FT_Library m_library = nullptr;
    std::array<std::optional<FT_Face>, kFontFileCount> m_faces;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::size_t m_bytes = 0;
};

inline void AddSaturating(BYTE* __restrict to, const BYTE* __restrict from, int count)
{
    // The complement of a byte is the room left up to 255. Adding 100 to 200 adds only 55, where a
    // plain sum would wrap round to 44.
    for (int x = 0; x < count; ++x)
        to[x] += std::min(from[x], static_cast<BYTE>(~to[x]));
}

void Add(Coverage& sum, const Coverage& picture, POINT at)
{
    const RECT both = picture.Bounds().Offset(at).Intersection(sum.Bounds());
    if (both.IsEmpty())
        return;
    const int sumPitch = sum.Bounds().Width();
    const int picturePitch = picture.Bounds().Width();
    const auto addColumn = [&](int left, int width) {
        BYTE* const to = sum.At(left, both.top);
        const BYTE* const from = picture.At(left - at.x, both.top - at.y);
        for (int y = 0; y < both.Height(); ++y)
            AddSaturating(to + y * sumPitch, from + y * picturePitch, width);
    };
    // An overlap 40 pixels wide is added as columns of 16, 16 and 8. As pictures are padded to
    // whole runs, a narrower last column occurs only where the bounds of the sum cut the picture
    // off.
    int left = both.left;
    for (; left + kRun <= both.right; left += kRun)
        addColumn(left, kRun);
    if (left < both.right)
        addColumn(left, both.right - left);
}

} // namespace

// The sign of the height is ignored: -20 and 20 both give em 20. Clamping comes before abs, which
// would overflow on the smallest integer. Bolder weights count as medium too.
Typeface::Typeface(const LOGFONT& font)
    : m_em(font.lfHeight == 0 ? kDefaultEm : std::abs(std::clamp(font.lfHeight, -kLargestEm, kLargestEm))),
      m_medium(font.lfWeight >= FW_MEDIUM)
{
}

int Typeface::LineHeight() const
{
    // Each part is rounded up by itself, because Render places the baseline at the rounded ascent.
    // Em 25 gives 24 + 7 = 31, though the unrounded sum is only 29.3.
    return Pixels(m_em, kAscent) + Pixels(m_em, kDescent);
}

int Typeface::Width(std::u16string_view text) const
{
    GlyphCache& cache = Immortal<GlyphCache>();
    const std::lock_guard lock(cache.Mutex());
    cache.Trim();
    int width = 0;
    while (!text.empty())
        width += cache.Find(*this, TakeCharacter(text)).advance;
    return width;
}

void Typeface::Render(std::u16string_view text, POINT at, Coverage& coverage) const
{
    GlyphCache& cache = Immortal<GlyphCache>();
    const std::lock_guard lock(cache.Mutex());
    cache.Trim();
    const RECT reach = coverage.Bounds().Inflated(m_em, 0); // A glyph may hang over its cell.
    // From here on the position is on the baseline, which the glyph pictures are placed around.
    at.y += Pixels(m_em, kAscent);
    while (!text.empty() && at.x < reach.right) {
        Glyph& glyph = cache.Find(*this, TakeCharacter(text));
        // A glyph that ends left of the reach still moves the position, but no picture is made for
        // it.
        if (at.x + glyph.advance > reach.left)
            Add(coverage, cache.Picture(*this, glyph), at);
        at.x += glyph.advance;
    }
}

} // namespace qv::platform
