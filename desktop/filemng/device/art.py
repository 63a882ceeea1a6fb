from qvimage.art import *


def draw(skin):
    def bar_button(icon, states=(NORMAL, PRESSED)):
        return [blank(56, 48).add(skin.button(52, 40, state, icon, flat=True)) for state in states]

    ids = skin.ids("desktop/filemng/images.h")
    skin.resources("Res/Res_Main.dll", {
        ids.IDB_FILMNG_COPY: bar_button("content_copy"),
        ids.IDB_FILMNG_CUT: bar_button("content_cut"),
        ids.IDB_FILMNG_PASTE: bar_button("content_paste"),
        ids.IDB_FILMNG_NEW_FOLDER: bar_button("create_new_folder"),
        ids.IDB_FILMNG_PASTE_DISABLED: bar_button("content_paste", (DISABLED,)),
        ids.IDB_FILMNG_COPY_DISABLED: bar_button("content_copy", (DISABLED,)),
        ids.IDB_FILMNG_CUT_DISABLED: bar_button("content_cut", (DISABLED,)),
        ids.IDB_FILMNG_NEW_FOLDER_DISABLED: bar_button("create_new_folder", (DISABLED,)),
    })
