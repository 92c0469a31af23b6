"""A small writer of Excel 97-2003 workbooks for the fixtures xlwt cannot write:
BIFF8 or Excel 5/95 (BIFF5) records in an OLE2 compound file, with control
over every record, so that formula results, MULRK, East Asian built-in date
formats, strings split across CONTINUE records and damaged containers can be
written on purpose."""
import struct

FREE, END, FAT_SECTOR, LIST_SECTOR = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFC
NO_ENTRY = 0xFFFFFFFF
MINI_CUTOFF = 4096

BOF, EOF, CONTINUE, FILEPASS, CODEPAGE, DATEMODE = 0x0809, 0x000A, 0x003C, 0x002F, 0x0042, 0x0022
FORMAT, XF, BOUNDSHEET, SST, LABELSST, LABEL = 0x041E, 0x00E0, 0x0085, 0x00FC, 0x00FD, 0x0204
NUMBER, RK, MULRK, FORMULA, STRING, BOOLERR, ARRAY = 0x0203, 0x027E, 0x00BD, 0x0006, 0x0207, 0x0205, 0x0221


def record(rid, data=b""):
    return struct.pack("<HH", rid, len(data)) + data


def unicode_string(text, count_format="<H"):
    """A BIFF8 string: its length, a flags byte, Latin-1 bytes or UTF-16."""
    try:
        chars, flags = text.encode("latin-1"), 0
    except UnicodeEncodeError:
        chars, flags = text.encode("utf-16-le"), 1
    return struct.pack(count_format, len(text)) + bytes([flags]) + chars


def byte_string(text, codec, count_format="<H"):
    """A BIFF5 string: its length and the bytes in the workbook's code page."""
    data = text.encode(codec)
    return struct.pack(count_format, len(data)) + data


def bof(sheet_type, biff5=False):
    if biff5:
        return record(BOF, struct.pack("<HHHH", 0x0500, sheet_type, 0x0DBB, 0x07CC))
    return record(BOF, struct.pack("<HHHHII", 0x0600, sheet_type, 0x0DBB, 0x07CC, 0, 6))


# Cell records; the style (XF) index comes last and defaults to the first cell style.
def label_sst(row, col, index, xf=15):
    return record(LABELSST, struct.pack("<HHHI", row, col, xf, index))


def label(row, col, text, xf=15, codec=None):
    body = byte_string(text, codec) if codec else unicode_string(text)
    return record(LABEL, struct.pack("<HHH", row, col, xf) + body)


def number(row, col, value, xf=15):
    return record(NUMBER, struct.pack("<HHHd", row, col, xf, value))


def rk_integer(value, hundredths=False):
    return ((value << 2) & 0xFFFFFFFF) | 2 | (1 if hundredths else 0)


def rk_float(value, hundredths=False):
    """The top 30 bits of the double; only for numbers whose other bits are zero."""
    bits = struct.unpack("<Q", struct.pack("<d", value))[0]
    assert bits & 0x3FFFFFFFF == 0, value
    return (bits >> 32) | (1 if hundredths else 0)


def rk(row, col, value, xf=15):
    return record(RK, struct.pack("<HHHI", row, col, xf, value))


def mulrk(row, first_col, values, xf=15):
    cells = b"".join(struct.pack("<HI", xf, v) for v in values)
    return record(MULRK, struct.pack("<HH", row, first_col) + cells + struct.pack("<H", first_col + len(values) - 1))


def formula(row, col, result, xf=15):
    """result: a number, or ("text",), ("bool", 0/1), ("error", code), ("empty",)."""
    if isinstance(result, tuple):
        kind = {"text": 0, "bool": 1, "error": 2, "empty": 3}[result[0]]
        value = result[1] if len(result) > 1 else 0
        cached = struct.pack("<BBBBHH", kind, 0, value, 0, 0, 0xFFFF)
    else:
        cached = struct.pack("<d", result)
    tokens = b"\x1e\x01\x00"  # the formula itself, =1; the reader keeps only the cached result
    return record(FORMULA, struct.pack("<HHH", row, col, xf) + cached + struct.pack("<HIH", 0, 0, len(tokens)) + tokens)


def boolerr(row, col, value, is_error=False, xf=15):
    return record(BOOLERR, struct.pack("<HHHBB", row, col, xf, value, 1 if is_error else 0))


def workbook_stream(sheets, biff5=False, codepage=None, date1904=False, formats=(), xf_formats=(0,) * 16 + (0,),
                    sst=None, filepass=False, chart_sheets=()):
    """The workbook stream: globals, then each sheet's BOF, records and EOF.
    sheets: [(name, [records])]; sst: the SST record's data and its CONTINUE
    records' data as a list; chart_sheets: names of chart sheets placed first."""
    codec = {936: "gbk", 1252: "cp1252"}.get(codepage, "latin-1") if biff5 else None

    def name_of(text):
        return byte_string(text, codec, "<B") if biff5 else unicode_string(text, "<B")

    head = bof(0x0005, biff5)
    if filepass:
        head += record(FILEPASS, struct.pack("<HHH", 0, 0x1234, 0x5678))
    head += record(CODEPAGE, struct.pack("<H", codepage or (1252 if biff5 else 1200)))
    head += record(DATEMODE, struct.pack("<H", 1 if date1904 else 0))
    for fid, code in formats:
        head += record(FORMAT, struct.pack("<H", fid) + (byte_string(code, codec, "<B") if biff5 else unicode_string(code)))
    for fmt in xf_formats:
        head += record(XF, struct.pack("<HH", 0, fmt) + b"\0" * (12 if biff5 else 16))
    tail = b""
    if sst:
        tail += record(SST, sst[0]) + b"".join(record(CONTINUE, piece) for piece in sst[1:])
    tail += record(EOF)

    bodies = [bof(0x0020, biff5) + record(EOF) for _ in chart_sheets]
    bodies += [bof(0x0010, biff5) + b"".join(records) + record(EOF) for _, records in sheets]
    entries = [(n, 2) for n in chart_sheets] + [(n, 0) for n, _ in sheets]
    bound_length = sum(len(record(BOUNDSHEET, b"\0" * 6 + name_of(n))) for n, _ in entries)
    offset = len(head) + bound_length + len(tail)
    bound = b""
    for (name, kind), body in zip(entries, bodies):
        bound += record(BOUNDSHEET, struct.pack("<IBB", offset, 0, kind) + name_of(name))
        offset += len(body)
    return head + bound + tail + b"".join(bodies)


def sst_data(strings):
    """The SST record's data for strings that fit in it whole."""
    return struct.pack("<II", len(strings), len(strings)) + b"".join(unicode_string(s) for s in strings)


def directory_entry(name, kind, start, size, child=NO_ENTRY, right=NO_ENTRY):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1)
            + struct.pack("<III", NO_ENTRY, right, child) + b"\0" * 20 + b"\0" * 16 + struct.pack("<IQ", start, size))


def compound_file(streams, sector_shift=9, loop=None):
    """An OLE2 compound file holding the streams [(name, bytes)] in its root
    storage; streams under 4 KiB live in the mini stream. loop names a stream
    whose chain is made to lead back to its start (a damaged file)."""
    size = 1 << sector_shift
    per_sector = size // 4
    sectors, fat = [], []

    def chain(data):
        if not data:
            return END
        first, count = len(sectors), -(-len(data) // size)
        for i in range(count):
            sectors.append(data[i * size:(i + 1) * size].ljust(size, b"\0"))
            fat.append(first + i + 1 if i < count - 1 else END)
        return first

    mini, mini_fat, entries = b"", [], []
    for name, data in streams:
        if len(data) < MINI_CUTOFF:
            count = -(-len(data) // 64)
            first = len(mini_fat) if count else END
            mini_fat += [first + i + 1 if i < count - 1 else END for i in range(count)]
            mini += data.ljust(count * 64, b"\0")
            if name == loop:
                mini_fat[first + count - 1] = first
        else:
            first = chain(data)
            if name == loop:
                fat[first + -(-len(data) // size) - 1] = first
        entries.append((name, first, len(data)))

    mini_start = chain(mini)
    mini_fat_bytes = b"".join(struct.pack("<I", n) for n in mini_fat)
    mini_fat_start = chain(mini_fat_bytes.ljust(-(-len(mini_fat_bytes) // size) * size, b"\xff"))
    directory = directory_entry("Root Entry", 5, mini_start, len(mini), child=1 if entries else NO_ENTRY)
    for i, (name, first, length) in enumerate(entries):
        directory += directory_entry(name, 2, first, length, right=i + 2 if i + 1 < len(entries) else NO_ENTRY)
    while len(directory) % size:
        directory += directory_entry("", 0, 0, 0)
    directory_start = chain(directory)

    # The allocation table covers every sector, its own and those of the lists
    # that name its sectors past the 109 the header holds.
    table_sectors = 1
    while True:
        list_sectors = max(0, -(-(table_sectors - 109) // (per_sector - 1)))
        if table_sectors * per_sector >= len(sectors) + table_sectors + list_sectors:
            break
        table_sectors += 1
    table_ids = list(range(len(sectors), len(sectors) + table_sectors))
    list_ids = list(range(table_ids[-1] + 1, table_ids[-1] + 1 + list_sectors))
    fat += [FAT_SECTOR] * table_sectors + [LIST_SECTOR] * list_sectors
    fat += [FREE] * (table_sectors * per_sector - len(fat))
    table = b"".join(struct.pack("<I", n) for n in fat)
    lists = b""
    for k, at in enumerate(list_ids):
        named = table_ids[109 + k * (per_sector - 1):109 + (k + 1) * (per_sector - 1)]
        named += [FREE] * (per_sector - 1 - len(named))
        lists += b"".join(struct.pack("<I", n) for n in named) + struct.pack("<I", list_ids[k + 1] if k + 1 < len(list_ids) else END)

    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, 3 if sector_shift == 9 else 4, 0xFFFE, sector_shift, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0 if sector_shift == 9 else len(directory) // size, table_sectors,
                          directory_start, 0, MINI_CUTOFF, mini_fat_start, len(mini_fat_bytes) and -(-len(mini_fat_bytes) // size),
                          list_ids[0] if list_ids else END, len(list_ids))
    header += b"".join(struct.pack("<I", n) for n in (table_ids[:109] + [FREE] * (109 - min(109, table_sectors))))
    return header.ljust(size, b"\0") + b"".join(sectors) + table + lists
