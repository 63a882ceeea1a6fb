"""The user's guide from guide.txt, as each of the three kinds of book."""

import io
import textwrap
import zipfile
from pathlib import Path
from xml.sax.saxutils import escape

TITLE = "User guide"


def chapters():
    """(heading, paragraphs) for each."""
    for chapter in Path(__file__).with_name("guide.txt").read_text().split("# ")[1:]:
        heading, *paragraphs = chapter.strip().split("\n\n")
        yield heading, paragraphs


def text():
    parts = ["\r\n\r\n".join([heading.upper(), *paragraphs]) for heading, paragraphs in chapters()]
    return ("\r\n\r\n\r\n".join(parts) + "\r\n").encode()


def epub():
    xml = '<?xml version="1.0" encoding="utf-8"?>\n'
    files = {
        "mimetype": "application/epub+zip",
        "META-INF/container.xml": xml + '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
        '<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>',
    }
    manifest = spine = guide = contents = ""
    for number, (heading, paragraphs) in enumerate(chapters(), 1):
        name = heading.replace(" ", "_") + ".xhtml"
        body = "".join(f"<p>{escape(paragraph)}</p>" for paragraph in paragraphs)
        files[f"OEBPS/{name}"] = (
            f'{xml}<html xmlns="http://www.w3.org/1999/xhtml"><head><title>{heading}</title></head>'
            f"<body><h1>{heading}</h1>{body}</body></html>"
        )
        manifest += f'<item id="c{number}" href="{name}" media-type="application/xhtml+xml"/>'
        spine += f'<itemref idref="c{number}"/>'
        guide += f'<reference type="text" title="{heading}" href="{name}"/>'  # the reader takes its names from here
        contents += f'<navPoint id="n{number}" playOrder="{number}"><navLabel><text>{heading}</text></navLabel><content src="{name}"/></navPoint>'
    files["OEBPS/toc.ncx"] = (
        f'{xml}<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1"><head><meta name="dtb:uid" content="qv-user-guide"/></head>'
        f"<docTitle><text>{TITLE}</text></docTitle><navMap>{contents}</navMap></ncx>"
    )
    files["OEBPS/content.opf"] = (
        f'{xml}<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">'
        f'<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>{TITLE}</dc:title><dc:language>en</dc:language>'
        '<dc:identifier id="id">qv-user-guide</dc:identifier></metadata>'
        f'<manifest>{manifest}<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/></manifest>'
        f'<spine toc="ncx">{spine}</spine><guide>{guide}</guide></package>'
    )

    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as book:
        for name, content in files.items():
            # A ZipInfo of our own has a fixed date, so that every build gives the same bytes.
            book.writestr(zipfile.ZipInfo(name), content, zipfile.ZIP_STORED if name == "mimetype" else zipfile.ZIP_DEFLATED)
    return out.getvalue()


def pdf_page(number, heading, paragraphs):
    """The drawing commands of one page, which has the screen's proportions."""

    def show(line):
        return "(" + line.replace("(", r"\(").replace(")", r"\)") + ") Tj T*"

    commands = ["0.88 0.53 0.22 rg 48 410 56 4 re f", "0.16 0.13 0.09 rg", f"BT /Bold 30 Tf 48 426 Td {show(heading)} ET"]
    commands.append("BT /Body 18 Tf 25 TL 48 376 Td")
    for paragraph in paragraphs:
        commands += [*map(show, textwrap.wrap(paragraph, 84)), "0 -12 Td"]
    commands.append(f"ET 0.53 0.47 0.38 rg BT /Body 13 Tf 48 20 Td {show(f'{TITLE}, page {number}')} ET")
    return "\n".join(commands)


def pdf():
    def font(name):
        return f"<< /Type /Font /Subtype /Type1 /BaseFont /{name} /Encoding /WinAnsiEncoding >>"

    catalog, tree = "<< /Type /Catalog /Pages 2 0 R >>", 1
    objects, pages = [catalog, None], []
    for number, chapter in enumerate(chapters(), 1):
        content = pdf_page(number, *chapter)
        objects.append(f"<< /Length {len(content)} >>\nstream\n{content}\nendstream")
        objects.append(f"<< /Type /Page /Parent 2 0 R /Contents {len(objects)} 0 R >>")
        pages.append(f"{len(objects)} 0 R")
    objects[tree] = (
        f"<< /Type /Pages /Kids [{' '.join(pages)}] /Count {len(pages)} /MediaBox [0 0 800 480] "
        f"/Resources << /Font << /Body {font('Helvetica')} /Bold {font('Helvetica-Bold')} >> >> >>"
    )

    body, index = "%PDF-1.4\n", f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n"
    for number, content in enumerate(objects, 1):
        index += f"{len(body):010} 00000 n \n"
        body += f"{number} 0 obj\n{content}\nendobj\n"
    return f"{body}{index}trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{len(body)}\n%%EOF\n".encode("ascii")


def generate(image):
    for extension, book in (("txt", text), ("epub", epub), ("pdf", pdf)):
        image.write(f"NandFlash/Books/{TITLE}.{extension}", book())
