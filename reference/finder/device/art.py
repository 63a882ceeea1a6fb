from qvimage.art import *


def draw(skin):
    ids = skin.ids("reference/finder/images.h")
    skin.resources("ToolBoxRes/Res_Finder.dll", {
        ids.IDB_FINDER_BKGND: panel(64, 64, skin.bars, radius=0),
    })
    skin.png("Icon/Finder.png", program_icon("contact_phone", skin.plum))
