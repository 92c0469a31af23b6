"""The .xls fixtures written record by record (see xls_writer.py); the tests in
tst_workbook.cpp say what each must read as."""
import os
import struct

from xls_writer import (ARRAY, STRING, bof, boolerr, byte_string, compound_file, formula, label, label_sst,
                        mulrk, number, record, rk, rk_float, rk_integer, sst_data, unicode_string, workbook_stream)

DATE_XF = 17  # the cell style after the sixteen style XFs and the plain cell style
XFS = (0,) * 17 + (14,)


def write(out, name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


def book(stream, name="Workbook", **container):
    return compound_file([(name, stream)], **container)


def continued_strings():
    """Shared strings cut across CONTINUE records: the character width switches
    in both directions, rich-text runs and a phonetic block run over a boundary,
    and a string starts right at one."""
    def head(text, flags, extra=b""):
        return struct.pack("<HB", len(text), flags) + extra

    pieces = [
        struct.pack("<II", 5, 5) + head("ABCDEFGH中文姓名", 0) + b"ABCDEFGH",
        b"\x01" + "中文姓名".encode("utf-16-le") + head("张三abc", 1) + "张三".encode("utf-16-le"),
        b"\x00" + b"abc" + head("带注音", 0x0D, struct.pack("<HI", 2, 10)) + "带注音".encode("utf-16-le")
        + struct.pack("<HH", 0, 1),
        struct.pack("<HH", 2, 0) + b"\x00" * 10 + unicode_string("之后"),
        unicode_string("内容"),
    ]
    cells = [label_sst(0, 0, 4)] + [label_sst(r + 1, 0, r) for r in range(4)]
    return book(workbook_stream([("Sheet1", cells)], sst=pieces))


def cell_kinds():
    """RK and MULRK numbers, formula results of every kind, booleans and errors."""
    headings = [label(0, c, t) for c, t in enumerate(["整数", "百分之一", "负数", "小数", "公式", "日期"])]
    cells = headings + [
        mulrk(1, 0, [rk_integer(42), rk_integer(12345, True), rk_integer(-7), rk_float(1.5)]),
        formula(1, 4, 3.25),
        rk(1, 5, rk_integer(41049), DATE_XF),
        rk(2, 0, rk_integer(-100000, True)),
        rk(2, 1, rk_float(0.5, True)),
        rk(2, 2, rk_float(-2.25)),
        number(2, 3, 1e20),
        formula(2, 4, ("text",)),
        record(ARRAY, b"\x00" * 14),  # may stand between a formula and its text
        record(STRING, unicode_string("合计")),
        formula(2, 5, 41049.5, DATE_XF),
        formula(3, 0, ("bool", 1)),
        formula(3, 1, ("error", 0x07)),
        formula(3, 2, ("empty",)),
        boolerr(3, 3, 0),
        boolerr(3, 4, 0x2A, is_error=True),
        formula(3, 5, ("text",)),  # its STRING record is missing: the next cell is no text of it
        label(4, 0, "末行"),
    ]
    return book(workbook_stream([("Sheet1", cells)], xf_formats=XFS))


def east_asian_dates():
    """Dates in the built-in formats a Chinese Excel writes, and in formats of the workbook's own."""
    formats = [(180, 'yyyy"年"m"月"'), (181, '0.00"元"')]
    xfs = (0,) * 17 + (31, 57, 14, 180, 32, 181)
    headings = [label(0, c, t) for c, t in enumerate(["格式31", "格式57", "格式14", "自定义", "时间", "金额"])]
    cells = headings + [number(1, 0, 41049, 17), rk(1, 1, rk_integer(41049), 18), number(1, 2, 41049, 19),
                        number(1, 3, 41049, 20), number(1, 4, 0.75, 21), number(1, 5, 1234.5, 22)]
    return book(workbook_stream([("Sheet1", cells)], formats=formats, xf_formats=xfs))


def excel95(codepage, texts):
    """An Excel 5/95 workbook (stream "Book"), its texts as bytes in the code page."""
    codec = {936: "gbk", 1252: "cp1252"}[codepage]
    name, person, result = texts
    cells = [label(0, c, t, codec=codec) for c, t in enumerate(["Name", "Date", "Amount", "Formula"])] + [
        label(1, 0, person, codec=codec),
        number(1, 1, 41049, DATE_XF),
        rk(1, 2, rk_integer(3000)),
        formula(1, 3, ("text",)),
        record(STRING, byte_string(result, codec)),
    ]
    stream = workbook_stream([(name, cells)], biff5=True, codepage=codepage, xf_formats=(0,) * 17 + (164,),
                             formats=[(164, 'yyyy"年"m"月"d"日"' if codepage == 936 else "dd/mm/yyyy")])
    return book(stream, name="Book")


def simple_sheet(pad_to=0):
    cells = [label(0, 0, "姓名"), label(1, 0, "张三")]
    stream = workbook_stream([("学员", cells)])
    # Zero bytes after the last EOF keep a small workbook out of the mini stream.
    return stream + b"\0" * max(0, pad_to - len(stream))


def misplaced_sheet():
    """A worksheet whose BOUNDSHEET offset points past its BOF, into its cells."""
    stream = bytearray(simple_sheet())
    at = stream.find(struct.pack("<H", 0x0085)) + 4
    struct.pack_into("<I", stream, at, struct.unpack_from("<I", stream, at)[0] + 20)
    return book(bytes(stream))


def embedded_chart():
    """A chart sheet, and a worksheet holding a chart whose cached values are no cells of the sheet."""
    chart = bof(0x0020) + number(1, 0, 999) + record(0x000A)
    cells = [label(0, 0, "编号"), chart, label(1, 0, "A1"), label(2, 0, "A2")]
    return book(workbook_stream([("数据", cells)], chart_sheets=["图表1"]))


def write_all(out):
    write(out, "continued-strings.xls", continued_strings())
    write(out, "cell-kinds.xls", cell_kinds())
    write(out, "east-asian-dates.xls", east_asian_dates())
    write(out, "excel95-gbk.xls", excel95(936, ("学员资料", "张三", "王五")))
    write(out, "excel95-1252.xls", excel95(1252, ("Schüler", "Müller", "Café")))
    write(out, "embedded-chart.xls", embedded_chart())

    # The same sheet in each kind of container: in the mini stream, in 4 KiB
    # sectors, and behind more allocation table than the header can list.
    write(out, "mini-stream.xls", book(simple_sheet()))
    write(out, "big-sectors.xls", book(simple_sheet(pad_to=8192), sector_shift=12))
    padding = b"\0" * (110 * 128 * 512)
    write(out, "table-list-sectors.xls", compound_file([("Padding", padding), ("Workbook", simple_sheet(pad_to=4096))]))

    # Refused.
    write(out, "fat-loop.xls", book(simple_sheet(pad_to=4096), loop="Workbook"))
    write(out, "mini-loop.xls", book(simple_sheet(), loop="Workbook"))
    write(out, "misplaced-sheet.xls", misplaced_sheet())
    write(out, "password.xls", book(workbook_stream([("Sheet1", [label(0, 0, "秘密")])], filepass=True)))
    write(out, "encrypted.xlsx", compound_file([("EncryptionInfo", b"\x04\x00\x04\x00" + b"\0" * 60),
                                                ("EncryptedPackage", b"\0" * 5000)]))
    write(out, "excel4.xls", record(0x0409, struct.pack("<HHH", 0, 0x0010, 0)) + label(0, 0, "x") + record(0x000A))
