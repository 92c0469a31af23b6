#!/usr/bin/python3
"""Workbooks written by other programs (openpyxl for .xlsx, xlwt for .xls) for
the import tests, and .xls files written record by record (xls_writer.py) for
what xlwt cannot write: python3 make_workbooks.py OUTDIR"""
import datetime
import os
import sys
import zipfile

import openpyxl
import openpyxl.utils.datetime
import xlwt

import hand_made_xls

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

# Heading row, then rows; a datetime.date/datetime is written as a date cell.
MIXED = [
    ["姓名", "报名时间", "金额", "电话", "备注"],
    ["张三", datetime.date(2012, 5, 20), 1234.5, 13800138000, "会开车"],
    ["李四", datetime.datetime(2012, 5, 21, 8, 30), 3000, None, None],
    ["王五", "2012-5-20", 0.1 + 0.2, "010-6543210", ""],
    [None, None, None, None, None],
    ["赵六", "2012年5月20日", -2, 1e20, "O'Brien \"引号\""],
    ["钱七", "2012/05/20", 7, None, "末行"],
]


def write_xlsx(path, sheets, epoch1904=False, date_format=None):
    wb = openpyxl.Workbook()
    if epoch1904:
        wb.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
    wb.remove(wb.active)
    for name, rows in sheets:
        ws = wb.create_sheet(name)
        for r, row in enumerate(rows, start=1):
            for c, value in enumerate(row, start=1):
                if value is None:
                    continue
                cell = ws.cell(row=r, column=c, value=value)
                if date_format and isinstance(value, datetime.date):
                    cell.number_format = date_format
    wb.save(path)


def write_xls(path, sheets, epoch1904=False, date_format=None):
    wb = xlwt.Workbook(encoding="utf-8")
    wb.dates_1904 = epoch1904
    date_style = xlwt.easyxf(num_format_str=date_format or "YYYY-MM-DD")
    stamp_style = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM")
    for name, rows in sheets:
        ws = wb.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value is None:
                    continue
                if isinstance(value, datetime.datetime):
                    ws.write(r, c, value, stamp_style)
                elif isinstance(value, datetime.date):
                    ws.write(r, c, value, date_style)
                else:
                    ws.write(r, c, value)
    wb.save(path)


def both(base, sheets):
    write_xlsx(os.path.join(OUT, base + ".xlsx"), sheets)
    write_xls(os.path.join(OUT, base + ".xls"), sheets)


# Reader fixtures.
both("mixed", [("学员", MIXED), ("第二页", [["编号"], ["A1"], ["A2"]])])
write_xlsx(os.path.join(OUT, "chinese-date.xlsx"), [("Sheet1", MIXED)], date_format='yyyy"年"m"月"d"日"')
write_xlsx(os.path.join(OUT, "epoch1904.xlsx"), [("Sheet1", MIXED)], epoch1904=True)
write_xls(os.path.join(OUT, "chinese-date.xls"), [("Sheet1", MIXED)], date_format='yyyy"年"m"月"d"日"')
write_xls(os.path.join(OUT, "epoch1904.xls"), [("Sheet1", MIXED)], epoch1904=True)
both("headings", [("Sheet1", [
    [" 姓名 ", None, "档案编号", "多余的列", None],
    ["张三", "无标题的值", "A001", "x", None],
    [None, None, None, None, None],
    [None, None, None, None, None],
])])

# A hand-made package: inline strings, cells without references, no styles and no shared strings.
with zipfile.ZipFile(os.path.join(OUT, "inline.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml",
               '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
               '<Default Extension="xml" ContentType="application/xml"/></Types>')
    z.writestr("_rels/.rels",
               '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="book/main.xml"/>'
               '</Relationships>')
    z.writestr("book/main.xml",
               '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
               '<sheets><sheet name="手工" sheetId="1" r:id="s1"/></sheets></workbook>')
    z.writestr("book/_rels/main.xml.rels",
               '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/book/s/one.xml"/>'
               '</Relationships>')
    z.writestr("book/s/one.xml",
               '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
               '<row><c t="inlineStr"><is><t>姓名</t></is></c><c t="inlineStr"><is><r><t>档案</t></r><r><t>编号</t></r></is></c></row>'
               '<row><c t="inlineStr"><is><t>孙八</t></is></c><c><v>42</v></c><c t="b"><v>1</v></c></row>'
               '<row r="5"><c r="B5" t="str"><v>公式结果</v></c></row>'
               '</sheetData></worksheet>')

# 10,000 rows in each format.
BIG = [["档案编号", "姓名", "报名时间", "收款金额"]]
for i in range(10000):
    BIG.append(["X%05d" % i, "学员%d" % i, datetime.date(2012, 1, 1) + datetime.timedelta(days=i % 3000), 1000 + i])
both("big", [("Sheet1", BIG)])

# Import fixtures: each table's stored headings, a few of them missing and one extra.
TRAINEES = [
    ["档案编号", "姓名", "身份证号", "报名时间", "性别", "联系方式", "收款金额", "科目一成绩", "日期项一", "不导入的列"],
    ["T001", "张三", "110101199001011234", datetime.date(2012, 5, 20), "男", "13800138000", 3000, 90, "2012/6/1", "x"],
    ["T002", "李四", "110101199202022345", "2012年5月21日", "女", 13900139000, "3200.5", None, None, "y"],
    [None, None, None, None, None, None, None, None, None, None],
    ["T003", "O'Brien", "", "2012-5-22", "男", "", None, "85", "", "z"],
]
both("trainees", [("学员资料", TRAINEES), ("空页", [])])
both("staff", [("Sheet1", [
    ["编号", "姓名", "性别", "部门", "职务", "出生日期", "录用日期", "特长"],
    ["101", "周教练", "男", "教练部", "教练员", datetime.date(1975, 3, 8), "2010-09-01", "倒车入库" * 40],
    ["102", "吴业务", "女", "招生部", "业务员", "1980年12月1日", datetime.date(2011, 2, 14), ""],
])])
both("vehicles", [("Sheet1", [
    ["车辆牌照", "车辆品牌", "车辆类型", "载重(吨)", "座位(个)", "开始里程(km)", "购入日期", "购入金额", "驾驶员"],
    ["京A12345", "捷达", "C1", 1.5, 5, 12000, datetime.date(2010, 6, 30), 86000, "周教练"],
    ["京B54321", "桑塔纳", "C1", "", "5", "", "", "", ""],
])])
both("duplicates", [("Sheet1", [
    ["档案编号", "姓名", "身份证号"],
    ["D001", "甲", "220101199001010001"],
    ["D002", "乙", "220101199001010002"],
    ["d001", "丙", "220101199001010003"],
    ["D004", "丁", "220101199001010002"],
    ["EXIST", "戊", "220101199001010005"],
    ["D006", "己", ""],
])])
for name, value in [("bad-date", "2012-13-45"), ("bad-number", "三千"), ("long-text", "长" * 51)]:
    column = {"bad-date": "报名时间", "bad-number": "收款金额", "long-text": "姓名"}[name]
    rows = [["档案编号", column], ["B001", "2012-01-01" if column == "报名时间" else ("1" if column == "收款金额" else "好")],
            ["B002", value]]
    both(name, [("Sheet1", rows)])

hand_made_xls.write_all(OUT)
