/*
 * Runs copies and moves on real files and checks both the result and what is left on disk. An
 * operation is built from a kind, a source and a destination, may be given callbacks for progress
 * and for overwriting, and does its work in run(). Each slot works in a folder named after itself,
 * so the files of one do not meet those of another. A destination that is an existing folder
 * receives the source inside it; otherwise its last part is the new name.
 */
#include "platform/os/file_operation.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QTemporaryDir>

#include <sys/stat.h>

using os::FileOperation;
using Answer = FileOperation::Answer;
using Kind = FileOperation::Kind;
using Result = FileOperation::Result;

class FileOperationTest : public QObject
{
    Q_OBJECT

    QString path(const QString& name) const { return test::homePath(QTest::currentTestFunction()) + '/' + name; }
    QString write(const QString& name, const QByteArray& contents) { return test::writeFile(path(name), contents); }
    QByteArray read(const QString& name) const { return test::readFile(path(name)); }
    QStringList list(const QString& name) const
    {
        // Hidden and system entries are listed as well, so that a temporary file or a dangling
        // link left behind makes a comparison fail.
        return QDir(path(name)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private slots:
    void copiesATreeFaithfully()
    {
        // Linux file systems commonly allow 255 bytes in a name, so a temporary name made by
        // adding more than five to this one could not be created.
        const QString longName(250, 'n');
        const QString script = write("tree/sub/" + longName, "deep");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
        write("tree/.back\\slash", "");
        QFile::link("..", path("tree/sub/up"));

        QCOMPARE((FileOperation{Kind::Copy, path("tree"), path("new/copy")}.run()), Result::Done);
        QCOMPARE(list("new/copy"), list("tree"));
        const QFileInfo copy(path("new/copy/sub/" + longName));
        QCOMPARE(test::readFile(copy.filePath()), "deep");
        QCOMPARE(copy.permissions(), QFile::permissions(script));
        QCOMPARE(copy.lastModified(), QFileInfo(script).lastModified());
        // The link holds the relative path "..", which is copied as it stands and therefore leads
        // to the copy's own top folder, not back to the source.
        QCOMPARE(QFile::symLinkTarget(path("new/copy/sub/up")), path("new/copy"));
    }

    void aMoveMergesAndLeavesWhatWasSkipped()
    {
        for (const QString name : {"a", "b", "c", "d"})
            write("tree/" + name, "new");
        for (const QString name : {"a", "b", "c"})
            write("there/tree/" + name, "old");
        // The clash on a is skipped, and the one on b is answered for the rest, so c is replaced
        // without a question and d has no clash. This relies on a being asked about first. A third
        // question would get Cancel and change the result.
        QList<Answer> answers{Answer::Skip, Answer::ReplaceAll};
        FileOperation move{Kind::Move, path("tree"), path("there")};
        move.askOverwrite = [&](const QString&) { return answers.isEmpty() ? Answer::Cancel : answers.takeFirst(); };

        QCOMPARE(move.run(), Result::Skipped);
        QCOMPARE(list("tree"), QStringList{"a"});
        QCOMPARE(read("there/tree/a") + read("there/tree/b") + read("there/tree/c") + read("there/tree/d"),
                 "oldnewnewnew");
    }

    void movesBetweenDisks()
    {
        // A rename cannot cross file systems, so this move has to copy the tree and then remove
        // the source.
        const QTemporaryDir other("/dev/shm/narvbox-XXXXXX");
        if (!other.isValid())
            QSKIP("There is no second file system.");
        write("tree/sub/a", "a");
        QCOMPARE((FileOperation{Kind::Move, path("tree"), other.path()}.run()), Result::Done);
        QCOMPARE(test::readFile(other.filePath("tree/sub/a")), "a");
        QVERIFY(!QFile::exists(path("tree")));
    }

    void cancellingKeepsTheOldFileAndLeavesNoRemains()
    {
        // Resizing makes a file of 2 GiB without writing its contents, large enough for progress
        // to be reported before the copy is complete.
        QFile::resize(write("large", {}), qint64(2) << 30);
        write("there/large", "old");
        FileOperation copy{Kind::Copy, path("large"), path("there")};
        // Returning false cancels. The report at zero bytes passes, so the copy is stopped after
        // it has begun to write.
        copy.progress = [](qint64 done, qint64) { return done == 0; };
        QCOMPARE(copy.run(), Result::Cancelled);
        QCOMPARE(list("there"), QStringList{"large"});
        QCOMPARE(read("there/large"), "old");
    }

    void refusesWhatWouldHarm()
    {
        write("tree/a", "a");
        write("clash/a/inner", "inner");
        QFile::link(path("tree"), path("alias"));
        QFile::link(path("tree/a"), path("link"));
        ::mkfifo(QFile::encodeName(path("pipe")), 0600);
        // The alias leads back to the tree, and a file copied into its own folder would land on
        // itself. In "clash" a folder already has the name a, which a file may not replace. The
        // link points to tree/a, so putting it there would destroy the contents it leads to.
        const std::tuple<QString, QString, Result> cases[] = {
            {"tree", "tree/sub/x", Result::IntoItself}, {"tree", "alias", Result::IntoItself},
            {"tree/a", "tree", Result::IntoItself},     {"tree/a", "clash", Result::Failed},
            {"link", "tree/a", Result::Failed},         {"missing", "tree", Result::Failed},
        };
        for (const auto& [source, destination, result] : cases) {
            for (const Kind kind : {Kind::Copy, Kind::Move})
                QVERIFY2((FileOperation{kind, path(source), path(destination)}.run()) == result,
                         qPrintable(source + " to " + destination));
        }
        // Opening a pipe to read waits for a writer, so it must be refused by its type before it
        // is opened, or the run would hang.
        QCOMPARE((FileOperation{Kind::Copy, path("pipe"), path("tree")}.run()), Result::Failed);
        QCOMPARE(list("tree"), QStringList{"a"});
        QCOMPARE(read("tree/a") + read("clash/a/inner"), "ainner");
    }
};

NARVBOX_TEST(FileOperationTest)
#include "file_operation_test.moc"
