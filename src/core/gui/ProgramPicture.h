#pragma once

class QPainter;
class QRect;

// The program's picture, drawn to any size: a road running into the distance
// under a blue evening sky. The start-up window and the about box show it.
void paintProgramPicture(QPainter& painter, const QRect& area);
