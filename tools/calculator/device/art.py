from qvimage.art import *

KEY = (116, 64)


def draw(skin):
    ids = skin.ids("tools/calculator/images.h")

    # The focused key is lifted a little towards the text and ringed in the accent, as focused tiles are.
    def key(face):
        return [panel(*KEY, face), panel(*KEY, mix(face, skin.text, 0.08), stroke=skin.accent)]

    display = panel(752, 88, skin.bars, PANEL_CORNER)
    sheet = panel(784, 416, skin.ground, PANEL_CORNER, opacity=0.88).add(display, y=16)
    root = f'<path d="M3 17 L8 15 L13 26 L19 5 H30" fill="none" stroke="{skin.accent_text}" stroke-width="2.2" stroke-linejoin="round"/>'
    skin.resources("ToolBoxRes/Res_Calculator.dll", {
        ids.IDB_CALCU_BKGND: sheet,
        ids.IDB_CALCU_RESULT_BKGND: display,
        ids.IDB_CALCU_SQRT: shape(32, 32, root),
        ids.IDB_CALCU_NUMBER_KEY: key(skin.raised),
        ids.IDB_CALCU_OPERATOR_KEY: key(skin.bars),
    })
    skin.abm("Calculator_Bkgnd", panel(32, 32, skin.ground, PANEL_CORNER, opacity=0.88))
    skin.png("Icon/Calculator.png", program_icon("calculate", skin.steel))
