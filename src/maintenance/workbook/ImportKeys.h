#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct ImportTarget;

// The numbers a table already holds that an imported row must not repeat: the
// file number (the plate, the staff number) and the identity number. Compared
// trimmed and without regard to case, as the database compares texts.
class ImportKeys {
public:
    // Nothing when the table cannot be read.
    static std::optional<ImportKeys> load(QSqlDatabase db, const ImportTarget& target);
    static QString normalized(const QString& text) { return text.trimmed().toCaseFolded(); }

    bool hasCode(const QString& normalizedCode) const { return codes_.contains(normalizedCode); }
    bool hasIdentity(const QString& normalizedIdentity) const { return identities_.contains(normalizedIdentity); }

private:
    QSet<QString> codes_;
    QSet<QString> identities_;
};
