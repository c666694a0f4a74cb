#include "support/base/shots.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace test {

void shot(const QPixmap& picture, const QString& name)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(name + " is missing"));
    const QDir folder(qEnvironmentVariable("NARVBOX_SHOTS", QDir::homePath()));
    QVERIFY(image.save(folder.filePath(name + ".png")));

    QImage plain = image;
    plain.fill(image.pixel(0, 0));
    QVERIFY2(image != plain, qPrintable(name + " is blank"));
}

void shot(QWidget* widget, const QString& name)
{
    shot(widget->grab(), name);
}

} // namespace test
