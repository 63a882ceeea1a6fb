from qvimage.art import *


def draw(skin):
    skin.png("Icon/Finder.png", program_icon("contact_phone", skin.steel))
