// Draws a drawing into a square PNG file, for the desktop's icon theme.
// usage: narvbox-render-icon DRAWING.svg PIXELS OUTPUT.png

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Returns 2 for a bad command line, 1 for an unreadable drawing or a failed write, and 0 once the
// picture is saved.
int main(int argc, char** argv)
{
    // Text that is no number converts to 0, so "abc", "-5" and a wrong argument count all end at
    // the usage message.
    const int pixels = argc == 4 ? QByteArray(argv[2]).toInt() : 0;
    if (pixels <= 0) {
        std::fprintf(stderr, "usage: %s DRAWING.svg PIXELS OUTPUT.png\n", argv[0]);
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "%s: %s is no drawing\n", argv[0], argv[1]);
        return 1;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    // The painter has to let go of the image before it is saved.
    painter.end();

    const QString output = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(QFileInfo(output).path());
    if (!image.save(output, "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
