#!/usr/bin/python3
"""Writes the sample workbooks a new program home gets, one per import:
sample1.xls (staff), sample2.xls (vehicles), sample3.xls (trainees). Their
headings are the delivered field map's (cfg_import in ../seed.sql), so a school
that fills a copy imports it without matching a field.

    python3 make_samples.py        (from data/samples; needs python3-xlwt)
"""
import datetime
import os
import re

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = os.path.join(HERE, "..", "seed.sql")


def delivered_map():
    """(table, heading, column) of every offered field, in stored order."""
    text = open(SEED, encoding="utf-8").read()
    block = text[text.index("INSERT INTO cfg_import"):]
    block = block[:block.index(";")]
    rows = re.findall(r"\('(\w+)', 1, '([^']*)', '(\w+)', '([^']*)'\)", block)
    return [(table, heading, column) for table, _caption, column, heading in rows]


D = datetime.date
TRAINEES = [
    {"F_code": "20120501", "F_name": "刘晓明", "F_SFZcode": "110105199003071234", "F_BMdate": D(2012, 5, 2),
     "F_JTaddress": "北京市朝阳区望京西路12号", "F_BKcarType": "C1", "F_Sex": "男", "F_ZKZdate": D(2012, 5, 20),
     "F_LXphone": "13801234567", "F_JLemp": "王建国", "F_CPcode": "京A12345", "F_empName": "张丽",
     "F_SKdate": D(2012, 5, 2), "F_SKprice": 3800, "F_kemu1CJ": 92, "F_km1date": D(2012, 6, 8),
     "F_memo1": "周末练车"},
    {"F_code": "20120502", "F_name": "陈静", "F_SFZcode": "110108199511202345", "F_BMdate": D(2012, 5, 3),
     "F_JTaddress": "北京市海淀区中关村大街27号", "F_BKcarType": "C2", "F_Sex": "女", "F_LXphone": "13912345678",
     "F_JLemp": "李卫东", "F_CPcode": "京A23456", "F_empName": "张丽", "F_SKdate": D(2012, 5, 3),
     "F_SKprice": 4000, "F_memo1": ""},
    {"F_code": "20120503", "F_name": "赵强", "F_SFZcode": "130102198807153456", "F_BMdate": D(2012, 5, 6),
     "F_JTaddress": "河北省石家庄市长安区建设北大街8号", "F_BKcarType": "B2", "F_Sex": "男",
     "F_LXphone": "15033334444", "F_JLemp": "王建国", "F_CPcode": "京B34567", "F_empName": "孙伟",
     "F_SKdate": D(2012, 5, 6), "F_SKprice": 6500, "F_TKdate": D(2012, 5, 20), "F_TKprice": 500,
     "F_memo1": "已退部分学费"},
]
STAFF = [
    {"F_code": "001", "F_name": "王建国", "F_sex": "男", "F_dept": "教练部", "F_duty": "教练员", "F_xueLI": "高中",
     "F_phone": "13600001111", "F_birthday": D(1972, 8, 16), "F_SFZcode": "110102197208161111",
     "F_address": "北京市西城区", "F_JGaddress": "河北保定", "F_HYstatus": "已婚", "F_JZjibie": "A1",
     "F_LYdate": D(2005, 3, 1), "F_memo1": "教练组长"},
    {"F_code": "002", "F_name": "李卫东", "F_sex": "男", "F_dept": "教练部", "F_duty": "教练员", "F_xueLI": "大专",
     "F_phone": "13600002222", "F_birthday": D(1980, 1, 5), "F_SFZcode": "110102198001052222",
     "F_JZjibie": "B2", "F_LYdate": D(2008, 7, 15)},
    {"F_code": "003", "F_name": "张丽", "F_sex": "女", "F_dept": "招生部", "F_duty": "业务员", "F_xueLI": "本科",
     "F_phone": "13600003333", "F_email": "zhangli@example.com", "F_birthday": D(1986, 11, 23),
     "F_WYjibie": "四级", "F_JSJjibie": "二级", "F_LYdate": D(2010, 2, 20)},
]
VEHICLES = [
    {"F_code": "京A12345", "F_name": "捷达", "F_xingHao": "FV7160", "F_type": "C1", "F_yanSE": "白色",
     "F_FDJcode": "CLR012345", "F_CJcode": "LFV2A21K8A3012345", "F_ZaiZhong": 0.5, "F_ZuoWei": "5",
     "F_YouHao": "0.07", "F_KaiShiLC": 12000, "F_GRdate": D(2010, 6, 30), "F_GRprice": 86000,
     "F_JSYemp": "王建国", "F_dept": "教练部", "F_BanZu": "一组", "F_status": "正常"},
    {"F_code": "京A23456", "F_name": "桑塔纳", "F_xingHao": "SVW7182", "F_type": "C1", "F_yanSE": "银色",
     "F_ZuoWei": "5", "F_KaiShiLC": 3500, "F_GRdate": D(2011, 3, 12), "F_GRprice": 92000, "F_JSYemp": "李卫东",
     "F_dept": "教练部", "F_BanZu": "二组", "F_status": "正常"},
    {"F_code": "京B34567", "F_name": "解放", "F_xingHao": "CA1040", "F_type": "B2", "F_yanSE": "蓝色",
     "F_ZaiZhong": 2, "F_ZuoWei": "3", "F_GRdate": D(2009, 9, 1), "F_GRprice": 135000, "F_status": "维修"},
]


def write(file_name, table, rows):
    fields = [(heading, column) for t, heading, column in delivered_map() if t == table]
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    bold = xlwt.easyxf("font: bold on")
    date = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for c, (heading, _column) in enumerate(fields):
        sheet.write(0, c, heading, bold)
        sheet.col(c).width = 256 * max(10, 2 * len(heading) + 2)
    for r, row in enumerate(rows, start=1):
        for c, (_heading, column) in enumerate(fields):
            value = row.get(column)
            if value is None:
                continue
            sheet.write(r, c, value, date if isinstance(value, datetime.date) else xlwt.Style.default_style)
    book.save(os.path.join(HERE, file_name))


write("sample1.xls", "EmpList", STAFF)
write("sample2.xls", "CarList", VEHICLES)
write("sample3.xls", "T_employee", TRAINEES)
