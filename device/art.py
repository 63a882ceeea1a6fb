"""The wallpapers. They stay close to the skin's ground, so that its text is legible on each."""

from qvimage.art import *

WIDTH, HEIGHT = 800, 480


def plain(skin):
    return panel(WIDTH, HEIGHT, skin.ground, radius=0)


def hills(skin):
    sky = (
        f'<linearGradient id="sky" x2="0" y2="1"><stop stop-color="{mix(skin.ground, skin.blue, 0.08)}"/>'
        f'<stop offset="0.55" stop-color="{mix(skin.ground, skin.purple, 0.26)}"/>'
        f'<stop offset="0.8" stop-color="{mix(skin.ground, skin.orange, 0.36)}"/></linearGradient>'
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>'
    )
    ridges = [
        ("M0 340 Q110 280 230 330 T470 320 T800 300", 0.30),
        ("M0 380 Q160 340 300 385 T580 370 T800 385", 0.19),
        ("M0 440 Q180 395 400 435 T800 420", 0.08),
    ]
    land = "".join(f'<path d="{ridge} V{HEIGHT} H0Z" fill="{mix(skin.ground, skin.steel, tint)}"/>' for ridge, tint in ridges)
    return shape(WIDTH, HEIGHT, sky + land)


def glow(skin):
    lights = [(90, 470, 460, skin.teal), (740, 30, 440, skin.purple), (560, 540, 300, skin.blue)]
    return plain(skin).add(shape(WIDTH, HEIGHT, "".join(
        f'<radialGradient id="light{x}"><stop stop-color="{color}" stop-opacity="0.36"/>'
        f'<stop offset="0.5" stop-color="{color}" stop-opacity="0.14"/>'
        f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>'
        f'<circle cx="{x}" cy="{y}" r="{radius}" fill="url(#light{x})"/>'
        for x, y, radius, color in lights
    )))


def ripples(skin):
    return plain(skin).add(shape(WIDTH, HEIGHT, "".join(
        f'<circle cx="760" cy="500" r="{radius}" fill="{skin.green}" fill-opacity="0.045"/>' for radius in range(120, 800, 110)
    )))


def draw(skin):
    for number, wallpaper in enumerate([plain, hills, glow, ripples]):
        skin.bmp(f"DesktopPic/Desktop_Def_Bkgnd{number:02}.bmp", wallpaper(skin), dither=wallpaper is not plain)
