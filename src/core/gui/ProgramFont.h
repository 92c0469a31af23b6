#pragma once

class QApplication;

// Every window is laid out in the program's one font: WenQuanYi Micro Hei at
// 10 points, when it is installed (without a CJK font Chinese shows as boxes).
void useProgramFont(QApplication& app);
