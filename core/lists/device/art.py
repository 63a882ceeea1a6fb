"""The rows of lists, grown from their centre row and column, and the marks of menu items."""

from qvimage.art import *


def draw(skin):
    rule = blank(24, 1).add(panel(8, 1, skin.line, radius=0, opacity=0.25))
    focus = blank(24, 32).add(panel(24, 28, skin.raised)).add(panel(4, 8, skin.accent, radius=2), x=0)
    # A row kept lit while the keys work elsewhere: the focus's plate, fainter and without its bar.
    lit = blank(24, 32).add(panel(24, 28, skin.raised, opacity=0.55))

    skin.abm("LstCtl_ItemBk", rule, pooled=True)
    skin.abm("LstCtl_ItemBk_Sel", focus, pooled=True)
    ids = skin.ids("core/lists/images.h")
    skin.public({
        ids.IDP_LSTCTL_ITEM: rule,
        ids.IDP_LSTCTL_ITEM_SEL: focus,
        ids.IDP_LSTCTL_ITEM_LIT: lit,
        ids.IDP_POPMENU_TICK: glyph("check", 24, skin.accent),
        ids.IDP_POPMENU_SUBMENU: glyph("chevron_right", 24, skin.dim),
    })
