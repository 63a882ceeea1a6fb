"""The built-in skins and languages; the first of each is the default."""

LANGUAGES = ["English", "Chinese"]

# The same in every skin: the book's page, and the squares behind the programs' icons.
_COMMON = {
    "page": "#F8F0E0",
    "ink": "#282018",
    "page_dim": "#887860",
    "on_accent": "#282018",
    "white": "#F0F4F8",
    "orange": "#E08838",
    "red": "#D85868",
    "purple": "#8868D0",
    "green": "#40A878",
    "steel": "#587890",
    "teal": "#38A0B0",
    "gold": "#B89838",
    "blue": "#4888D8",
    "olive": "#789850",
    "grey": "#687888",
    "indigo": "#6068C8",
    "plum": "#B060B0",
    "brown": "#A87050",
    "rose": "#D06898",
}

# Large areas take colours that RGB565 holds exactly; others get a tint on the screen.
SKINS = {
    "Dark": _COMMON | {
        "name_chinese": "深色",
        "ground": "#101820",
        "bars": "#182430",
        "raised": "#283848",
        "line": "#405060",
        "text": "#F0F4F8",
        "dim": "#94A6B8",
        "disabled": "#586878",
        "accent": "#F8B040",
        "accent_text": "#F8B040",
        "danger": "#F06860",
    },
    "Light": _COMMON | {
        "name_chinese": "浅色",
        "ground": "#F0F4F8",
        "bars": "#E0E8F0",
        "raised": "#D0DCE8",
        "line": "#B0C0D0",
        "text": "#182430",
        "dim": "#586878",
        "disabled": "#A0ACB8",
        "accent": "#E08818",
        # The accent is too pale for text on these faces; this shade reads at 5:1 on a raised face.
        "accent_text": "#8C4800",
        "danger": "#C83830",
    },
}
