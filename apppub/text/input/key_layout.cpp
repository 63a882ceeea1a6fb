/*
 * Builds the keys of an input method from the skin's rectangles and finds the key under a point.
 * Of picks the builder, and each builder extends CommonKeys. The two Add methods turn away
 * unusable keys, which are then simply missing from the layout, so KeyAt can divide by the pitches
 * unchecked. Where keys overlap, the one added first wins within its kind.
 */
#include "apppub/text/input/key_layout.h"

#include "apppub/pub/pub_ui.h"

namespace qv {
namespace {

KeyLayout CommonKeys(const KEYPAD_UI& ui)
{
    KeyLayout layout;
    for (std::size_t i = 0; i < KEYPAD_UI::kMatrices; ++i)
        layout.AddMatrixKey(ui.KEY_MATRIX[i], ui.KEY_TEXT[i]);
    layout.AddSingleKey(ui.KEY_SHIFT_RECT, KEYPAD_SHIFT);
    layout.AddSingleKey(ui.KEY_BACK_RECT, KEYPAD_BACKSPACE);
    layout.AddSingleKey(ui.KEY_CHANGE_RECT, KEYPAD_CHANGE);
    return layout;
}

KeyLayout EnglishKeys()
{
    const auto& ui = g_PubUI.EDITOR_ENGLISH;
    KeyLayout layout = CommonKeys(ui);
    layout.AddSingleKey(ui.KEY_SPACE_RECT, u" ");
    layout.AddSingleKey(ui.KEY_RETURN_RECT, KEYPAD_RETURN);
    return layout;
}

KeyLayout PinyinKeys()
{
    const auto& ui = g_PubUI.EDITOR_PINYIN;
    KeyLayout layout = CommonKeys(ui);
    layout.AddSingleKey(ui.KEY_INSERT_RECT, KEYPAD_INSERT);
    layout.AddSingleKey(ui.KEY_SPACE_RECT, u" ");
    layout.AddSingleKey(ui.KEY_RETURN_RECT, KEYPAD_RETURN);
    return layout;
}

KeyLayout SymbolKeys()
{
    const auto& ui = g_PubUI.EDITOR_SYMBOL;
    KeyLayout layout = CommonKeys(ui);
    layout.AddSingleKey(ui.KEY_POINT_RECT, u".");
    layout.AddSingleKey(ui.KEY_XLINE_RECT, u"/");
    // A text may have several characters. KeypadKey::Is wants exactly one, so this is never
    // mistaken for a code.
    layout.AddSingleKey(ui.KEY_COM_RECT, u".com");
    layout.AddSingleKey(ui.KEY_RETURN_RECT, KEYPAD_RETURN);
    layout.AddSingleKey(ui.KEY_SPACE_RECT, u" ");
    layout.AddSingleKey(ui.KEY_OTHER_RECT, ui.KEY_OTHER_TEXT);
    return layout;
}

} // namespace

KeyLayout KeyLayout::Of(INPUT_METHOD method)
{
    if (method == INPUT_METHOD_ENGLISH)
        return EnglishKeys();
    // Every method other than English and pinyin gets the symbol keys.
    return method == INPUT_METHOD_PINYIN ? PinyinKeys() : SymbolKeys();
}

bool KeyLayout::AddMatrixKey(const QV_MATRIX& matrix, std::u16string_view text)
{
    // A pitch no smaller than the key rules out overlaps, and also a pitch of zero.
    if (matrix.cx <= 0 || matrix.cy <= 0 || matrix.columns == 0 || matrix.rows == 0 || matrix.columnPitch < matrix.cx
        || matrix.rowPitch < matrix.cy)
        return false;
    m_matrices.push_back({matrix, std::u16string(text)});
    return true;
}

bool KeyLayout::AddSingleKey(const QV_RECT& rect, std::u16string_view text)
{
    if (rect.IsEmpty())
        return false;
    m_singleKeys.push_back({rect.ToRect(), std::u16string(text)});
    return true;
}

std::optional<KeypadKey> KeyLayout::KeyAt(POINT point) const
{
    for (const auto& [grid, text] : m_matrices) {
        const RECT last = grid.Cell(grid.columns - 1, grid.rows - 1);
        if (!RECT{grid.x, grid.y, last.right, last.bottom}.Contains(point))
            continue;
        // With x = 10, keys 30 wide and a pitch of 32, point 75 gives 65 / 32 = column 2. Point 73
        // gives column 1, whose key ends at 72, so it lies in the gap.
        const int column = (point.x - grid.x) / grid.columnPitch;
        const int row = (point.y - grid.y) / grid.rowPitch;
        const RECT cell = grid.Cell(column, row);
        // A gap ends the search, even if a single key lies there.
        if (!cell.Contains(point))
            return std::nullopt;
        // In a grid of 10 columns, row 1 and column 2 make place 12. Capping it at the length
        // gives an empty text when the text is too short, where substr would otherwise throw.
        const auto place = static_cast<std::size_t>(row) * grid.columns + column;
        return KeypadKey{cell, text.substr(std::min(place, text.size()), 1)};
    }
    for (const KeypadKey& key : m_singleKeys)
        if (key.rect.Contains(point))
            return key;
    return std::nullopt;
}

KeypadKey KeyLayout::ShiftKey() const
{
    const auto found = std::ranges::find_if(m_singleKeys, [](const KeypadKey& key) { return key.Is(KEYPAD_SHIFT); });
    // The empty rectangle lets a caller draw the key without checking that it exists.
    return found == m_singleKeys.end() ? KeypadKey{} : *found;
}

} // namespace qv
