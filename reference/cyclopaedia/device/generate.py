"""The encyclopedia's database, from articles.txt: topics and articles, in the device's code page."""

import os
import sqlite3
import tempfile

HERE = os.path.dirname(__file__)
SOURCE = os.path.join(HERE, "articles.txt")
INPUTS = [SOURCE]
CODE_PAGE = "gbk"
# Topic keys that the program never shows; the database keeps them for other uses.
HIDDEN_TOPICS = {1, 12, 16}


def parse(text):
    topics = []
    for line in text.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("=== "):
            topics[-1]["articles"].append({"title": line[4:], "lines": []})
        elif line.startswith("= "):
            topics.append({"name": line[2:], "articles": []})
        else:
            topics[-1]["articles"][-1]["lines"].append(line)
    return topics


def text(value):
    return value.encode(CODE_PAGE)


def build(topics, path):
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE CPD_List(List_ID INTEGER PRIMARY KEY, List_Name TEXT, Count INTEGER);
        CREATE TABLE CPD_Content(Cont_ID INTEGER PRIMARY KEY, List_ID INTEGER, Cont_Title TEXT, Content TEXT);
    """)
    article_id = 0
    topic_ids = (key for key in range(1, 1000) if key not in HIDDEN_TOPICS)
    for topic_id, topic in zip(topic_ids, topics):
        db.execute("INSERT INTO CPD_List VALUES (?, CAST(? AS TEXT), ?)",
                   (topic_id, text(topic["name"]), len(topic["articles"])))
        for article in topic["articles"]:
            article_id += 1
            db.execute("INSERT INTO CPD_Content VALUES (?, ?, CAST(? AS TEXT), CAST(? AS TEXT))",
                       (article_id, topic_id, text(article["title"]), text("\r\n".join(article["lines"]))))
    db.commit()
    db.close()


def generate(image):
    with open(SOURCE, encoding="utf-8") as source:
        topics = parse(source.read())
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "QV_Cyclopaedia.db")
        build(topics, path)
        with open(path, "rb") as built:
            image.write("NandFlash/UserApp/Cyclopaedia/QV_Cyclopaedia.db", built.read())
