#!/usr/bin/python3
"""Seed corpora for the fuzz targets, from the test workbooks written by
openpyxl, xlwt and our own .xls writer, and the delivered sample workbooks:
python3 make_corpus.py OUTDIR  ->  OUTDIR/{xls,xlsx,parts}/"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1]
SEPARATOR = b"\n=====\n"
PARTS = ["xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/sharedStrings.xml",
         "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"]

with tempfile.TemporaryDirectory() as work:
    subprocess.run(["/usr/bin/python3", os.path.join(HERE, "..", "tests", "maintenance", "make_workbooks.py"), work],
                   check=True)
    for kind in ("xls", "xlsx", "parts"):
        os.makedirs(os.path.join(OUT, kind), exist_ok=True)
    for name in sorted(os.listdir(work)):
        path = os.path.join(work, name)
        if os.path.getsize(path) > 100 * 1024:
            continue  # large seeds slow every run down
        data = open(path, "rb").read()
        # A compound file (an .xls, or an .xlsx saved with a password) seeds the .xls reader.
        if data.startswith(b"\xD0\xCF\x11\xE0"):
            open(os.path.join(OUT, "xls", name), "wb").write(data)
        elif name.endswith(".xlsx"):
            open(os.path.join(OUT, "xlsx", name), "wb").write(data)
            with zipfile.ZipFile(path) as z:
                names = set(z.namelist())
                parts = [z.read(p) if p in names else b"" for p in PARTS]
            open(os.path.join(OUT, "parts", name + ".txt"), "wb").write(SEPARATOR.join(parts))
for sample in sorted(glob.glob(os.path.join(HERE, "..", "data", "samples", "*.xls"))):
    shutil.copy(sample, os.path.join(OUT, "xls", os.path.basename(sample)))
