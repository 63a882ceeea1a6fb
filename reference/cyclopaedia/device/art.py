from qvimage.art import *


def draw(skin):
    skin.png("Icon/Cyclopaedia.png", program_icon("auto_stories", skin.blue))
