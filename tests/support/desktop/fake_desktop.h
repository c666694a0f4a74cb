#pragma once

#include <QStringList>

namespace test {

/// A program that does nothing but note the arguments of each start.
class Recorder
{
public:
    explicit Recorder(const QString& path);

    QString path() const { return m_path; }
    /// The starts so far.
    QList<QStringList> starts() const;
    /// Waits for the first start that was not yet taken. When none comes, the test fails.
    QStringList next();
    /// From now on the program ends with this code.
    void setExitCode(int code);
    /// The next start ends only after letGo(), with the code that it found as it started.
    void holdNextStart();
    void letGo();

private:
    const QString m_path;
    int m_taken = 0;
};

/// Takes the place of the desktop's opener, for this process and those that it starts from now on.
class FakeDesktop
{
public:
    FakeDesktop();
    ~FakeDesktop();

    /// The paths and addresses opened so far. Showing a file in the file manager opens its folder.
    QStringList opened() const;
    /// Waits for the next thing to be opened. When nothing is, the test fails.
    QString next() { return m_opener.next().value(0); }
    /// Acts like a desktop that has no program for anything.
    void refuseEverything();
    /// The next opening answers only after letGo(), as a slow file manager does.
    void holdNextOpening();
    void letGo();

private:
    const QByteArray m_formerPath;
    Recorder m_opener;
};

/// Takes the place of the launcher and the picture viewer, for this process only.
class FakeLauncher : public Recorder
{
public:
    FakeLauncher();
    ~FakeLauncher();

    /// Waits for the next start, which is to open a page in the suite's browser, and returns the page's address; empty,
    /// and the test fails, for a start of another kind.
    QString nextBrowserPage();
};

} // namespace test
