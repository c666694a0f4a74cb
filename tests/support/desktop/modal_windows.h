#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace test {

/// Acts on the next modal window of that class, once it is open. Call this ahead of the call that blocks in it.
template <typename Window>
void whenOpen(std::function<void(Window&)> act)
{
    QTimer::singleShot(1, qApp, [act] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()))
            act(*window);
        else
            whenOpen<Window>(act);
    });
}

/// Types a path, or several names in quotation marks, and confirms.
inline void choose(QFileDialog& dialog, const QString& text)
{
    // Typing would do this, if the window had the keyboard.
    dialog.findChild<QListView*>("listView")->clearSelection();
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    name->setText(text);
    QTest::keyClick(name, Qt::Key_Return);
}

/// Has the next file or folder dialog of this process answered with \a path.
inline void chooseInNextFileDialog(const QString& path)
{
    whenOpen<QFileDialog>([path](QFileDialog& dialog) { choose(dialog, path); });
}

} // namespace test
