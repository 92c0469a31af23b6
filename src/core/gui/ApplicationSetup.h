#pragma once

class QApplication;

// What the program sets on its application object before the first window: its
// names, Chinese texts on the standard dialog buttons and a font that has every
// Chinese character. No display name is set: the window system would append it
// to every window caption.
void setUpApplication(QApplication& app);
