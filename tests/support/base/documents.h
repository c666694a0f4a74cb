#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace test {

/// A zip file of these parts, in this order, deflated as office programs write them.
QByteArray zipOf(const QList<std::pair<QString, QByteArray>>& parts);

/// A word-processing document of one paragraph.
QByteArray docx(const QString& text);

/// An office file made to hurt whatever reads it, of at most 1 MiB.
struct HostileDocument
{
    QString name;
    QByteArray bytes;
    /// A word that the document holds, for those that still hold one that a reader can find.
    QString word;
};

/// One of each kind: offsets that lead outside the file, parts that unpack to far more than the file, parts that
/// overlap, a part nested deep, one long run of text, entities that expand, thousands of parts, and no zip at all.
QList<HostileDocument> hostileDocuments();

} // namespace test
