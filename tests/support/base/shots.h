#pragma once

#include <QString>

class QPixmap;
class QWidget;

namespace test {

/// Saves <name>.png in the folder of ./dev shots. A picture that is missing or of one colour fails the run.
void shot(const QPixmap& picture, const QString& name);
void shot(QWidget* widget, const QString& name);

} // namespace test
