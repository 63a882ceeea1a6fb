from qvimage.art import *


def draw(skin):
    skin.png("Icon/Travel.png", program_icon("landscape", skin.olive))
