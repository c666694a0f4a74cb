#pragma once

#include "platform/ui/lite_style.h"
#include "support/base/scaled_shots.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace test {

/// Gives a bare main window something to be covered: a page with a heading and a few lines.
inline void furnish(QWidget* mainWindow)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(px(32, 24, 32, 24));
    auto* heading = new QLabel("Recent documents");
    heading->setFont(KLiteStyle::font(20, QFont::DemiBold));
    layout->addWidget(heading);
    for (const char* line : {"Budget 2027.ux", "Minutes of the board.narv", "Product plan.qvw", "Team photo.png"}) {
        auto* row = new QLabel(line);
        row->setFont(KLiteStyle::font(14));
        layout->addWidget(row);
    }
    layout->addStretch();
    if (auto* window = qobject_cast<QMainWindow*>(mainWindow))
        window->setCentralWidget(page);
}

/// An overlay as it looks over its main window.
inline QPixmap overWindow(QWidget* mainWindow, QWidget* overlay)
{
    QPixmap picture = mainWindow->grab();
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, overlay->grab());
    return picture;
}

} // namespace test
