/*
 * Paints one sheet with a cell for each listed suffix, holding its icon at three sizes and a label
 * with the icon's name and the suffix. The sheet goes to test::scaledShot as a single picture, and
 * no window is shown.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/base/shots.h"
#include "uikit/skin/file_type_icons.h"

#include <QPainter>

/// Every kind of file by one of its suffixes, as lists show it at 16 pixels and pages at 32 and 48.
class FileIconsShots : public QObject
{
    Q_OBJECT

private slots:
    void kinds()
    {
        // The empty last entry shows the icon for a file without a suffix.
        const QStringList suffixes = {"docx", "xlsx", "pptx", "pdf", "vsdx", "xmind",  "narvnote", "form", "txt",
                                      "png",  "svg",  "html", "xml", "url",  "zip",    "mp4",      "mp3",  "ttf",
                                      "exe",  "epub", "h5",   "otl", "dbt",  "narvsc", "ofd",      "uof",  ""};
        constexpr int columns = 3;
        const QSize cell = px(300, 64);
        // Adding columns - 1 rounds the row count up, so a partly filled last row still gets
        // space: 27 suffixes give 29 / 3 = 9 rows.
        QPixmap sheet(columns * cell.width(), (suffixes.size() + columns - 1) / columns * cell.height());
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.setFont(KLiteStyle::font(12));
        for (int i = 0; i < suffixes.size(); ++i) {
            const QPoint origin(i % columns * cell.width(), i / columns * cell.height());
            const QIcon icon = getFileListTypeIcon(suffixes[i]);
            // The three rectangles share a vertical centre at 32, half the cell's height.
            icon.paint(&painter, KLiteStyle::dpiScaledRect(8, 8, 48, 48).translated(origin));
            icon.paint(&painter, KLiteStyle::dpiScaledRect(64, 16, 32, 32).translated(origin));
            icon.paint(&painter, KLiteStyle::dpiScaledRect(104, 24, 16, 16).translated(origin));
            // Cuts off 13 characters, the length of "filetypeicon_", to keep the label short.
            const QString name = KFileTypeIconEngine::iconNameForSuffix(suffixes[i]).mid(13);
            painter.drawText(KLiteStyle::dpiScaledRect(128, 0, 170, 64).translated(origin), Qt::AlignVCenter,
                             QString("%1  .%2").arg(name, suffixes[i]));
        }
        test::scaledShot(sheet, "file-type-icons");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("file_icons_shots")); }
};

NARVBOX_TEST(FileIconsShots)
#include "file_icons_shots.moc"
