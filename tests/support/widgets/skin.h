#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>

class KSkin;

namespace test {

/// The application object of a widget test: the real style and translation. From now on an icon that is asked for and
/// absent fails the test.
std::unique_ptr<QCoreApplication> createWidgetsApplication(int& argc, char** argv);

/// Makes the shipped skin the platform's current one, as a host would.
KSkin* loadSkin();

/// Lays these classes, in the form of a built description, over the current skin until the object goes. Single
/// quotes stand for double ones, since moc cannot read raw string literals.
class ThemeOverlay
{
public:
    explicit ThemeOverlay(QByteArray classes);
    ~ThemeOverlay();

private:
    QString m_formerSkin;
};

/// While it lives, absent icons are collected instead of failing the test.
class MissingIcons
{
public:
    MissingIcons();
    ~MissingIcons();

    QStringList names;
};

} // namespace test
