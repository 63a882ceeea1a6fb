from qvimage.art import *

BAR_BUTTON = (56, 48)
SCREEN = (800, 480)
# Paper, parchment, snow, mint, sky and night, in tones that the screen holds exactly.
PAPERS = ("#F8F0E0", "#E8D8B8", "#F8FCF8", "#D8ECD8", "#D8E8F8", "#182028")


def draw(skin):
    ids = skin.ids("ebook/reader/images.h")

    def button(icon, states=(NORMAL, PRESSED)):
        return [blank(*BAR_BUTTON).add(skin.button(52, 44, state, icon, flat=True)) for state in states]

    def dimming_button(icon):
        return button(icon, (NORMAL, PRESSED, DISABLED))

    skin.resources("Res/Res_EBook.dll", {
        ids.IDB_EBK_LIST_SETTING: button("text_format"),
        ids.IDB_EBK_EDIT: button("edit"),
        ids.IDB_EBK_NEW_FOLDER: button("create_new_folder"),
        ids.IDB_EBK_NEW_NOTEBOOK: button("note_add"),
        ids.IDB_EBK_WATERMARK: glyph("auto_stories", 96, skin.page_dim).faded(0.3),
        ids.IDB_EBK_NOTE_WATERMARK: glyph("edit_note", 96, skin.page_dim).faded(0.3),
        ids.IDB_EBK_FOLDER_WATERMARK: glyph("folder_open", 72, skin.page_dim).faded(0.45),
        ids.IDB_EBK_EMPTY_NOTES: glyph("edit_note", 96, skin.dim).faded(0.35),
        ids.IDB_EBK_EMPTY_BOOKS: glyph("library_books", 96, skin.dim).faded(0.35),
        ids.IDB_EBK_PREV_DIR: button("drive_folder_upload", [NORMAL]),
        ids.IDB_EBK_EXIT: button("close"),
        ids.IDB_EBK_ROTATE: button("screen_rotation"),
        ids.IDB_EBK_PREV_FILE: button("skip_previous"),
        ids.IDB_EBK_NEXT_FILE: button("skip_next"),
        ids.IDB_EBK_BOOKMARK: button("bookmark"),
        ids.IDB_EBK_GOTO: button("find_in_page"),
        ids.IDB_EBK_SETTING: button("text_format"),
        ids.IDB_EBK_MUSIC_PAUSE: button("music_off"),
        ids.IDB_EBK_MUSIC_PLAY: dimming_button("music_note"),
        ids.IDB_EBK_OPEN_BM: dimming_button("bookmarks"),
        ids.IDB_EBK_SAVE_BM: dimming_button("bookmark_add"),
        ids.IDB_EBK_PREV_PAGE: button("chevron_left"),
        ids.IDB_EBK_NEXT_PAGE: button("chevron_right"),
        ids.IDB_EBK_ZOOM_IN: button("zoom_in"),
        ids.IDB_EBK_ZOOM_OUT: button("zoom_out"),
        ids.IDB_EBK_MENU: button("more_vert"),
    })
    skin.abm("EbkDsp_Console_Bkgnd", panel(8, 8, skin.bars, radius=0))
    for number, tone in enumerate(PAPERS):
        skin.bmp(f"Bmp/EBook_Bkgnd{number:02}.bmp", panel(*SCREEN, tone, radius=0))
