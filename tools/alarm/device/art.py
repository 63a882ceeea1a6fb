from qvimage.art import *


def draw(skin):
    ids = skin.ids("tools/alarm/images.h")
    icons = {
        ids.IDB_ALARM_SWITCH: "alarm",
        ids.IDB_ALARM_TIME: "schedule",
        ids.IDB_ALARM_TONE: "music_note",
        ids.IDB_ALARM_SNOOZE: "snooze",
        ids.IDB_ALARM_VOLUME: "volume_up",
    }
    skin.resources("ToolBoxRes/Res_Alarm.dll", {number: glyph(name, 30, skin.dim) for number, name in icons.items()})
    skin.public({
        ids.IDB_PUB_TICKED: glyph("check_box", 30, skin.accent_text),
        ids.IDB_PUB_UNTICKED: glyph("check_box_outline_blank", 30, skin.dim),
    })
    skin.png("Icon/Alarm.png", program_icon("alarm", skin.orange))
