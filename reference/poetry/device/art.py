from qvimage.art import *


def draw(skin):
    skin.png("Icon/Poetry.png", program_icon("history_edu", skin.purple))
