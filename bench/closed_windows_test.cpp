#include "features/folders/sharefolder/share_folder_widget.h"
#include "support/base/runner.h"

#include <QPointer>

/// What a window that is opened and closed again and again leaves behind in the process.
class ClosedWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void sharedFolderWindowsWearOnePicture()
    {
        QPointer<ShareFolderWidget> window;
        ShareFolderWidget::open(window, true, {});
        QVERIFY(window);
        // The window manager is handed the icon's pictures, which the pixmap cache keeps under the icon's key.
        const QIcon first = window->windowIcon();
        const qint64 firstPicture = first.pixmap(32).cacheKey();
        QPointer<ShareFolderWidget> closed = window;
        ShareFolderWidget::open(window, false, {});
        QTRY_VERIFY(!closed);

        ShareFolderWidget::open(window, true, {});
        QVERIFY(window);
        const QIcon again = window->windowIcon();
        QVERIFY(!again.isNull());
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QCOMPARE(again.pixmap(32).cacheKey(), firstPicture);
        ShareFolderWidget::open(window, false, {});
        QTRY_VERIFY(!window);
    }
};

NARVBOX_TEST(ClosedWindowsTest)
#include "closed_windows_test.moc"
