/*
 * Checks what copying files puts on the clipboard, in the formats that different readers look for:
 * URLs, a file manager's list, cloud ids and a drop effect. The rows of the data function feed one
 * test, which copies and then reads everything back from the system clipboard.
 */
#include "support/base/runner.h"
#include "web/helpers/file_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

using namespace narvbox::NarvBoxHelper;

namespace {

quint32 effectOf(const QMimeData& data)
{
    // Reads four bytes, low byte first, so the format has to be present with at least that length.
    return qFromLittleEndian<quint32>(data.data(dropEffectMimeType).constData());
}

} // namespace

class FileClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void whatACopyCarries_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("isMove");
        QTest::addColumn<quint32>("effect");
        QTest::addColumn<QByteArray>("fileManagerList");

        // The first line of the list names the operation, and the URLs follow without a final line
        // break. The blank in the path becomes %20.
        QTest::newRow("a file") << QStringList() << QStringList{"/tmp/a b.txt"} << false << quint32(Copy)
                                << QByteArray("copy\nfile:///tmp/a%20b.txt");
        QTest::newRow("moved") << QStringList() << QStringList{"/tmp/a", "/tmp/b"} << true << quint32(Move)
                               << QByteArray("cut\nfile:///tmp/a\nfile:///tmp/b");
        // Cloud items have no local path, so both the URLs and the file manager's list stay empty.
        QTest::newRow("cloud items") << QStringList{"11@2", "12@2"} << QStringList() << false << quint32(CloudCopy)
                                     << QByteArray();
    }

    void whatACopyCarries()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, paths);
        QFETCH(bool, isMove);
        QFETCH(quint32, effect);
        QFETCH(QByteArray, fileManagerList);

        QVERIFY(copyFilesToClipboard(ids, paths, isMove));
        const QMimeData& data = *QGuiApplication::clipboard()->mimeData();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        QCOMPARE(data.urls(), urls);
        QCOMPARE(data.data("x-special/gnome-copied-files"), fileManagerList);
        QCOMPARE(QString::fromUtf8(data.data(cloudIdsMimeType)), ids.join('\n'));
        QCOMPARE(effectOf(data), effect);

        QCOMPARE(clipboardHasFiles(false), true);
        // With true only local files count, so the row of cloud items gives false here and true
        // above.
        QCOMPARE(clipboardHasFiles(true), !paths.isEmpty());
    }

    void nothingToCopyLeavesTheClipboardAlone()
    {
        // Known text replaces what an earlier row left, so the last check finds no files.
        QGuiApplication::clipboard()->setText("kept");
        QVERIFY(!copyFilesToClipboard({}, {}, true));
        QCOMPARE(QGuiApplication::clipboard()->text(), "kept");
        QVERIFY(!clipboardHasFiles(false));
    }
};

NARVBOX_TEST(FileClipboardTest)
#include "file_clipboard_test.moc"
