#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// Lets a text input take no more characters than its column holds (typed or
// pasted); inputs of long-text columns keep Qt's own limit.
void limitToColumn(QLineEdit* edit, const QString& table, const QString& column);
// The same for the text part of an editable pick list.
void limitToColumn(QComboBox* box, const QString& table, const QString& column);
// A search box: no longer than the longest text a column holds.
void limitToSearchText(QLineEdit* edit);
