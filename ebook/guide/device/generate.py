"""The user's guide in each language, from its text file, as each of the three kinds of book."""

import io
import re
import zipfile
from pathlib import Path
from typing import NamedTuple
from xml.sax.saxutils import escape


class Guide(NamedTuple):
    source: str
    title: str
    language: str
    page: str  # the foot of a PDF page, for its number


GUIDES = [
    Guide("guide.txt", "User guide", "en", "User guide, page {}"),
    Guide("guide_chinese.txt", "用户指南", "zh-CN", "用户指南，第 {} 页"),
]
PAGE_WIDTH, MARGIN, BODY_SIZE = 800, 48, 18
# The widths of the printable ASCII characters, from the space on, in thousandths of the size, of the
# standard sans-serif font that a PDF names without embedding it.
BODY_WIDTHS = [int(width) for width in (
    "278 278 355 556 556 889 667 191 333 333 389 584 278 333 278 278 "
    "556 556 556 556 556 556 556 556 556 556 278 278 584 584 584 556 "
    "1015 667 667 722 722 667 611 778 722 278 500 667 556 833 722 778 "
    "667 778 722 667 611 722 667 944 667 667 611 278 278 278 469 556 "
    "333 556 556 500 556 556 278 556 556 222 222 500 222 833 556 556 "
    "556 556 333 500 278 556 500 722 500 500 500 334 260 334 584 "
).split()]
# A Chinese character is as wide as the size. The PDF names a standard Chinese font without embedding it,
# and Latin letters among the Chinese keep the sans-serif font above.
CHINESE_WIDTH = 1000
CHINESE_FONT = (
    "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H /DescendantFonts [<< /Type /Font "
    "/Subtype /CIDFontType0 /BaseFont /STSong-Light /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> "
    "/FontDescriptor << /Type /FontDescriptor /FontName /STSong-Light /Flags 6 /FontBBox [-25 -254 1000 880] "
    f"/ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 880 /StemV 93 >> /DW {CHINESE_WIDTH} >>] >>"
)
# A line may break before any Chinese character, but not before the punctuation that closes a phrase, nor
# after what opens one.
PIECES = re.compile(r"[“（]*(?:[!-~]+|[^\x00-\x7f\s])[，。：；、）”！？]*|\s+")


def chapters(guide):
    """(heading, paragraphs) for each."""
    for chapter in Path(__file__).with_name(guide.source).read_text(encoding="utf-8").split("# ")[1:]:
        heading, *paragraphs = chapter.strip().split("\n\n")
        yield heading, paragraphs


def text(guide):
    parts = ["\r\n\r\n".join([heading.upper(), *paragraphs]) for heading, paragraphs in chapters(guide)]
    whole = "\r\n\r\n\r\n".join(parts) + "\r\n"
    # The mark tells the reader that the file is UTF-8 rather than the system's code page.
    return whole.encode("ascii") if whole.isascii() else whole.encode("utf-8-sig")


def epub(guide):
    xml = '<?xml version="1.0" encoding="utf-8"?>\n'
    files = {
        "mimetype": "application/epub+zip",
        "META-INF/container.xml": xml + '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
        '<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>',
    }
    manifest = spine = references = contents = ""
    for number, (heading, paragraphs) in enumerate(chapters(guide), 1):
        name = f"chapter{number}.xhtml"
        body = "".join(f"<p>{escape(paragraph)}</p>" for paragraph in paragraphs)
        files[f"OEBPS/{name}"] = (
            f'{xml}<html xmlns="http://www.w3.org/1999/xhtml"><head><title>{heading}</title></head>'
            f"<body><h1>{heading}</h1>{body}</body></html>"
        )
        manifest += f'<item id="c{number}" href="{name}" media-type="application/xhtml+xml"/>'
        spine += f'<itemref idref="c{number}"/>'
        references += f'<reference type="text" title="{heading}" href="{name}"/>'  # the reader takes its names from here
        contents += f'<navPoint id="n{number}" playOrder="{number}"><navLabel><text>{heading}</text></navLabel><content src="{name}"/></navPoint>'
    files["OEBPS/toc.ncx"] = (
        f'{xml}<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1"><head><meta name="dtb:uid" content="qv-user-guide"/></head>'
        f"<docTitle><text>{escape(guide.title)}</text></docTitle><navMap>{contents}</navMap></ncx>"
    )
    files["OEBPS/content.opf"] = (
        f'{xml}<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">'
        f'<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>{escape(guide.title)}</dc:title><dc:language>{guide.language}</dc:language>'
        '<dc:identifier id="id">qv-user-guide</dc:identifier></metadata>'
        f'<manifest>{manifest}<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/></manifest>'
        f'<spine toc="ncx">{spine}</spine><guide>{references}</guide></package>'
    )

    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as book:
        for name, content in files.items():
            # A ZipInfo of our own has a fixed date, so that every build gives the same bytes.
            book.writestr(zipfile.ZipInfo(name), content, zipfile.ZIP_STORED if name == "mimetype" else zipfile.ZIP_DEFLATED)
    return out.getvalue()


def width_of(text, size):
    return sum(BODY_WIDTHS[ord(c) - 32] if " " <= c <= "~" else CHINESE_WIDTH for c in text) * size / 1000


def wrapped(paragraph, width):
    """Lines that fill the width, measured in the fonts in which the reader shows them."""
    lines, line = [], ""
    for piece in PIECES.findall(paragraph):
        if piece.isspace():
            piece = " " if line else ""
        elif line and width_of(line + piece, BODY_SIZE) > width:
            lines.append(line.rstrip())
            line = ""
        line += piece
    return lines + [line.rstrip()]


def show(line, latin, chinese, size):
    """Runs of Latin text in the one font and of Chinese in the other."""
    runs = []
    for run in re.findall(r"[ -~]+|[^ -~]+", line):
        if run.isascii():
            escaped = run.replace("\\", r"\\").replace("(", r"\(").replace(")", r"\)")
            runs.append(f"/{latin} {size} Tf ({escaped}) Tj")
        else:
            runs.append(f"/{chinese} {size} Tf <{run.encode('utf-16-be').hex().upper()}> Tj")
    return " ".join(runs)


def pdf_page(guide, number, heading, paragraphs):
    """The drawing commands of one page, which has the screen's proportions."""
    commands = [
        f"0.88 0.53 0.22 rg {MARGIN} 410 56 4 re f",
        "0.16 0.13 0.09 rg",
        f"BT {MARGIN} 426 Td {show(heading, 'Bold', 'Chinese', 30)} ET",
        f"BT 25 TL {MARGIN} 376 Td",
    ]
    for paragraph in paragraphs:
        commands += [f"{show(line, 'Body', 'Chinese', BODY_SIZE)} T*" for line in wrapped(paragraph, PAGE_WIDTH - 2 * MARGIN)]
        commands.append("0 -12 Td")
    commands.append(f"ET 0.53 0.47 0.38 rg BT {MARGIN} 20 Td {show(guide.page.format(number), 'Body', 'Chinese', 13)} ET")
    return "\n".join(commands)


def pdf(guide):
    def font(name, widths=""):
        return f"<< /Type /Font /Subtype /Type1 /BaseFont /{name} /Encoding /WinAnsiEncoding {widths}>>"

    # Given, so that a reader that substitutes another font still spaces the lines as they were wrapped.
    body_widths = f"/FirstChar 32 /LastChar {31 + len(BODY_WIDTHS)} /Widths [{' '.join(map(str, BODY_WIDTHS))}] "

    catalog, tree = "<< /Type /Catalog /Pages 2 0 R >>", 1
    objects, pages = [catalog, None], []
    for number, chapter in enumerate(chapters(guide), 1):
        content = pdf_page(guide, number, *chapter)
        objects.append(f"<< /Length {len(content)} >>\nstream\n{content}\nendstream")
        objects.append(f"<< /Type /Page /Parent 2 0 R /Contents {len(objects)} 0 R >>")
        pages.append(f"{len(objects)} 0 R")
    objects[tree] = (
        f"<< /Type /Pages /Kids [{' '.join(pages)}] /Count {len(pages)} /MediaBox [0 0 {PAGE_WIDTH} 480] "
        f"/Resources << /Font << /Body {font('Helvetica', body_widths)} /Bold {font('Helvetica-Bold')} "
        f"/Chinese {CHINESE_FONT} >> >> >>"
    )

    body, index = "%PDF-1.4\n", f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n"
    for number, content in enumerate(objects, 1):
        index += f"{len(body):010} 00000 n \n"
        body += f"{number} 0 obj\n{content}\nendobj\n"
    return f"{body}{index}trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{len(body)}\n%%EOF\n".encode("ascii")


def generate(image):
    for guide in GUIDES:
        for extension, book in (("txt", text), ("epub", epub), ("pdf", pdf)):
            image.write(f"NandFlash/Books/{guide.title}.{extension}", book(guide))
