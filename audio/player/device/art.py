from qvimage.art import *

BAR_BUTTON = (56, 48)
CLASS_ICON = 48
CLASS_BUTTON = (192, 52)
# The icon of each class, in the order of the class buttons.
CLASSES = ("library_music", "queue_music", "person", "album", "category", "calendar_month", "folder")
IMAGE_NAMES = ("AdoLst_All", "AdoLst_PlyLst", "AdoLst_Artist", "AdoLst_Album", "AdoLst_Style", "AdoLst_Age",
               "AdoLst_FilLst")


def draw(skin):
    ids = skin.ids("audio/player/browser/images.h")
    eq = skin.ids("audio/player/equaliser/images.h")

    def menu_icon(name, focused):
        # The line colour, so that the round ground still shows on the focused row, whose face is raised.
        face = skin.accent if focused else skin.line
        ink = skin.on_accent if focused else skin.text
        return [blank(CLASS_ICON, CLASS_ICON).add(disc(44, face)).add(glyph(name, 28, ink))]

    def icon_pair(name):
        return menu_icon(name, False) + menu_icon(name, True)

    def bar_button(icon):
        return [blank(*BAR_BUTTON).add(skin.button(52, 44, state, icon, flat=True)) for state in (NORMAL, PRESSED)]

    first = ids.IDB_ADOLST_CLASS_ALL
    classes = {first + 2 * number: icon_pair(name) for number, name in enumerate(CLASSES)}
    skin.resources("Res/Res_AudioPlayer.dll", classes | {
        ids.IDB_ADOLST_BOOKMARK: menu_icon("history", False),
        ids.IDB_ADOLST_UPDATE_LIB: menu_icon("sync", False),
        ids.IDB_ADOLST_CURRENT_PLAY: menu_icon("graphic_eq", False),
        ids.IDB_ADOLST_BKGND_PLAY: bar_button("music_video"),
    })

    # The class buttons where a skin shows them as a column: the icon at the left, room for the name. The
    # chosen class is raised with a brighter icon; the accent is left to the focused row of the list beside it,
    # which has the keys.
    for name, icon in zip(IMAGE_NAMES, CLASSES):
        width, height = CLASS_BUTTON
        normal = blank(width, height).add(glyph(icon, 28, skin.dim), x=14, y=12)
        focused = blank(width, height).add(panel(width, height, skin.raised)) \
            .add(glyph(icon, 28, skin.text), x=14, y=12)
        skin.abm(name, normal)
        skin.abm(f"{name}_Sel", focused)

    # The equaliser's bars: a thin track, its lit part, the thumb; the scale beside them; the style tabs.
    track = panel(12, 198, skin.line, radius=6)
    fill = panel(12, 198, skin.accent, radius=6)
    thumb = blank(40, 24).add(panel(40, 24, skin.text, radius=8))
    # The band that the keys move wears the accent, as every focused control does.
    thumb_focused = blank(40, 24).add(panel(40, 24, skin.accent, radius=8, stroke=skin.text))
    scale = blank(16, 202).add(panel(2, 202, skin.line, radius=0), x=7)
    for y in (0, 99, 198):
        scale = scale.add(panel(16, 4, skin.dim, radius=2), y=y)
    skin.resources("Res/Res_AudioPlayer.dll", {
        eq.IDB_ADOEQ_BAR_THUMB: thumb,
        eq.IDB_ADOEQ_BAR_THUMB_FOCUSED: thumb_focused,
        eq.IDB_ADOEQ_BAR_FILL: fill,
        eq.IDB_ADOEQ_BAR_TRACK: track,
        eq.IDB_ADOEQ_SCALE: scale,
        eq.IDB_ADOEQ_TAB: panel(82, 40, skin.raised),
        # The chosen style is marked as a chosen tab is, by a bar in the text colour under its name: the accent
        # is the focus's, and the focus stays with the bars and buttons.
        eq.IDB_ADOEQ_TAB_FOCUSED: panel(82, 40, skin.raised).add(panel(28, 3, skin.text, radius=1.5), y=35),
    })
