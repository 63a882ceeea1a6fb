from qvimage.art import *

SIZE = 32


def draw(skin):
    kinds = skin.ids("apppub/pub/files/file_types.h")
    icons = {
        kinds.FILE_ICON_NONE: ("insert_drive_file", skin.dim),
        kinds.FILE_ICON_FOLDER: ("folder", skin.dim),
        kinds.FILE_ICON_VIDEO: ("movie", skin.purple),
        kinds.FILE_ICON_AUDIO: ("music_note", skin.red),
        kinds.FILE_ICON_PICTURE: ("image", skin.green),
        kinds.FILE_ICON_TEXT: ("description", skin.dim),
        kinds.FILE_ICON_EXE: ("apps", skin.blue),
        kinds.FILE_ICON_NOTEBOOK: ("sticky_note_2", skin.gold),
        kinds.FILE_ICON_FLASH: ("animation", skin.red),
        kinds.FILE_ICON_EPUB: ("book", skin.orange),
        kinds.FILE_ICON_HTML: ("language", skin.teal),
        kinds.FILE_ICON_PDF: ("picture_as_pdf", skin.red),
        kinds.FILE_ICON_DOC: ("article", skin.blue),
        kinds.FILE_ICON_XLS: ("table_chart", skin.green),
        kinds.FILE_ICON_PPT: ("slideshow", skin.orange),
    }
    cells = (blank(SIZE, SIZE).add(glyph(name, 30, color)) for _, (name, color) in sorted(icons.items()))
    skin.abm("FilMng_FilTyp_IconList", strip(cells), pooled=True)

    def bar_button(icon, states=(NORMAL, PRESSED)):
        return [blank(56, 48).add(skin.button(52, 40, state, icon, flat=True)) for state in states]

    ids = skin.ids("apppub/pub/files/file_images.h")
    skin.public({
        ids.IDB_PUB_FILE_DELETE: bar_button("delete"),
        ids.IDB_PUB_FILE_RENAME: bar_button("drive_file_rename_outline"),
        ids.IDB_PUB_FILE_ATTRIBUTE: bar_button("info"),
        ids.IDB_PUB_FILE_DELETE_DISABLED: bar_button("delete", (DISABLED,)),
    })
