/*
 * Tests the behaviour that KNarvBoxDialogBase gives its subclasses: content built late, rounded
 * masks with a shadow border, remembered size and dragging. A minimal subclass supplies the
 * content and the settings key and counts how often it is asked to build. For remembered geometry,
 * a dialog is shown and closed, and a new one with the same key then reads the stored state back.
 * Dragging is tested with mouse events sent straight to the dialog, without a window manager.
 */
#include "core/settings/narvbox_settings.h"
#include "support/base/runner.h"
#include "uikit/dialogs/dialog_base.h"
#include "uikit/draw/rounded_region.h"
#include "widget_pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Dialogs with the same key share one stored geometry, which is how one dialog in a test finds
// what another has saved.
constexpr char kKey[] = "Sample Dialog";

class SampleDialog : public KNarvBoxDialogBase
{
public:
    // Remembering and the key can be switched off separately, since either one has to be enough to
    // prevent storing. The window is frameless, so pos() and geometry() name the same point.
    explicit SampleDialog(bool remember = true, QString key = kKey)
        : KNarvBoxDialogBase(nullptr, remember)
        , m_key(std::move(key))
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    }

    int builds = 0;
    // Holds what the base class's "_initializing_" property said while the content was being
    // built, as it is false again by the time show() has returned.
    bool builtWhileInitializing = false;

    using KNarvBoxDialogBase::shadowBorder;

protected:
    void initContent() override
    {
        ++builds;
        builtWhileInitializing = property("_initializing_").toBool();
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Content"));
    }

    QString geometrySettingsKey() const override { return m_key; }

private:
    QString m_key;
};

QStringList savedGroups()
{
    NarvBoxSettings settings;
    settings.beginGroup("Application Settings");
    // Groups and loose keys are listed together, so geometry stored without a group of its own
    // would be noticed too.
    return settings.childGroups() + settings.childKeys();
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global)
{
    // As in real events, the buttons still held are empty on a release, while a press or a move
    // reports the left one. The event is delivered synchronously, so a caller can check the
    // position right afterwards.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, widget->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class DialogBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        NarvBoxSettings settings;
        settings.remove("Application Settings");
    }

    void theContentIsBuiltOnceOnTheFirstShow()
    {
        SampleDialog dialog;
        QSignalSpy shown(&dialog, &KNarvBoxDialogBase::sigAboutToShow);
        QSignalSpy hidden(&dialog, &KNarvBoxDialogBase::sigAboutToHide);
        // The shadow border does not exist until the first show, so code that wants it earlier
        // gets null.
        QVERIFY(!dialog.shadowBorder());
        dialog.show();
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.builds, 1);
        QVERIFY(dialog.builtWhileInitializing);
        QCOMPARE(dialog.property("_initializing_").toBool(), false);
        QVERIFY(dialog.shadowBorder());
        QCOMPARE(shown.count(), 2);
        QCOMPARE(hidden.count(), 1);
    }

    void roundedRegionsCutEveryCorner()
    {
        // With radius 6 the arc's centre is about (6, 6). The point (3, 3) is some 4.2 away and
        // stays inside, while (0, 0) is some 8.5 away and is cut off.
        const QRegion region = narvbox::createRoundedRegion({0, 0, 40, 30}, 6);
        for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29)})
            QVERIFY2(!region.contains(corner), qPrintable(QString("%1,%2").arg(corner.x()).arg(corner.y())));
        for (const QPoint edge : {QPoint(20, 0), QPoint(0, 15), QPoint(39, 15), QPoint(20, 29), QPoint(3, 3)})
            QVERIFY2(region.contains(edge), qPrintable(QString("%1,%2").arg(edge.x()).arg(edge.y())));
        // Cutting the corners must not shrink the region: its edges still reach the full 40 by 30.
        QCOMPARE(region.boundingRect(), QRect(0, 0, 40, 30));
        QCOMPARE(narvbox::createRoundedRegion({0, 0, 40, 30}, 0), QRegion(0, 0, 40, 30));
    }

    void aNegativeRadiusGivesAPlainRectangle()
    {
        SampleDialog dialog;
        dialog.resize(200, 120);
        dialog.show();
        dialog.setBorderRadius(8);
        QVERIFY(!dialog.mask().contains(QPoint(0, 0)));
        QCOMPARE(dialog.shadowBorder()->radius(), 8);
        // A negative value is stored as 0. The mask then covers the whole dialog, and the shadow
        // border has to take over the same radius.
        dialog.setBorderRadius(-3);
        QCOMPARE(dialog.borderRadius(), 0);
        QCOMPARE(dialog.mask(), QRegion(dialog.rect()));
        QCOMPARE(dialog.shadowBorder()->radius(), 0);
    }

    void cornerColoursWaitForTheShadowBorder()
    {
        SampleDialog dialog;
        dialog.resize(200, 120);
        dialog.setBorderRadius(8);
        // Set before the first show, while there is no border to receive them, so the dialog has
        // to keep the colours and hand them over when it makes one.
        dialog.setBorderColors(Qt::red, Qt::green, Qt::blue, Qt::yellow);
        dialog.show();
        KNarvBoxDlgShadowBorder* border = dialog.shadowBorder();
        const int t = border->borderThickness();
        const auto cornerColours = [&] {
            // The border surrounds the dialog by t on each side, so a dialog pixel (x, y) is found
            // at (t + x, t + y). For 200 by 120 the last column is 199 and the last row 119, and
            // the points are read 3 pixels in from each corner.
            border->resize(dialog.size() + QSize(2 * t, 2 * t));
            const QImage image = test::picture(border);
            const int inset = 3;
            return QList<QColor>{image.pixelColor(t + inset, t + inset), image.pixelColor(t + 199 - inset, t + inset),
                                 image.pixelColor(t + inset, t + 119 - inset),
                                 image.pixelColor(t + 199 - inset, t + 119 - inset)};
        };
        QCOMPARE(cornerColours(), (QList<QColor>{Qt::red, Qt::green, Qt::blue, Qt::yellow}));
        // This time the border exists, so the change has to reach it directly.
        dialog.setBorderColors(Qt::white, Qt::white, Qt::white, Qt::black);
        QCOMPARE(cornerColours().last(), QColor(Qt::black));
        // The middle of the host's edges is left to the host.
        QCOMPARE(test::picture(border).pixelColor(t + 100, t + 1).alpha(), 0);
    }

    void withoutAKeyOrMemoryNothingIsStored()
    {
        // The first dialog remembers but has an empty key, and the second has a key but does not
        // remember. Widgets cannot be copied into a list, hence the pointers and the delete at the
        // end of the loop.
        for (auto* dialog : {new SampleDialog(true, {}), new SampleDialog(false)}) {
            dialog->resize(300, 200);
            dialog->showWithSavedGeometry();
            dialog->close();
            delete dialog;
        }
        QCOMPARE(savedGroups(), QStringList());
    }

    void theSizeAndMaximisedStateAreRestoredButNotThePosition()
    {
        {
            SampleDialog dialog;
            dialog.setMinimumSize(200, 150);
            dialog.setGeometry(50, 60, 420, 260);
            dialog.show();
            dialog.close();
        }
        {
            SampleDialog dialog;
            dialog.setMinimumSize(200, 150);
            // Set apart from the stored 50, 60, so that a restored position would show.
            dialog.move(10, 20);
            dialog.showWithSavedGeometry();
            QCOMPARE(dialog.size(), QSize(420, 260));
            QCOMPARE(dialog.pos(), QPoint(10, 20));
            QVERIFY(!dialog.isMaximized());
            // Closing while maximised must store the state without replacing the normal size by
            // that of the screen. The third dialog checks this through normalGeometry().
            dialog.showMaximized();
            dialog.close();
        }
        SampleDialog dialog;
        dialog.setMinimumSize(200, 150);
        dialog.showWithSavedGeometry();
        QVERIFY(dialog.isMaximized());
        QCOMPARE(dialog.normalGeometry().size(), QSize(420, 260));
    }

    void withNothingSavedADialogTakesItsSmallestSize()
    {
        SampleDialog resizable;
        resizable.setMinimumSize(200, 150);
        // The size given by resize() does not count when nothing is stored: the dialog shrinks
        // from 400 by 300 to its minimum.
        resizable.resize(400, 300);
        resizable.showWithSavedGeometry();
        QCOMPARE(resizable.size(), QSize(200, 150));
        QVERIFY(!resizable.isMaximized());

        SampleDialog fixed;
        // A fixed size sets minimum and maximum alike, so the smallest size is the size itself.
        fixed.setFixedSize(320, 180);
        fixed.showWithSavedGeometry();
        QCOMPARE(fixed.size(), QSize(320, 180));
    }

    void aDialogOffTheWorkAreaIsCentred()
    {
        SampleDialog dialog;
        dialog.setFixedSize(200, 100);
        dialog.move(-4000, -4000);
        dialog.showWithSavedGeometry();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // On a screen of 1600 by 900 this would be (700, 400). The centring uses the full screen,
        // not the work area.
        QCOMPARE(dialog.pos(), QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));
    }

    void draggingMovesTheDialogOnlyOverTheWorkArea()
    {
        SampleDialog dialog;
        dialog.setGeometry(100, 100, 200, 120);
        dialog.show();
        const QPoint start = dialog.pos();
        // The press holds the dialog 10, 10 from its corner. Moving the pointer to 60, 40
        // therefore shifts the dialog by 50, 30.
        sendMouse(&dialog, QEvent::MouseButtonPress, start + QPoint(10, 10));
        sendMouse(&dialog, QEvent::MouseMove, start + QPoint(60, 40));
        QCOMPARE(dialog.pos(), start + QPoint(50, 30));
        // A pointer outside the work area leaves the dialog where it last was, without pulling it
        // to the edge.
        sendMouse(&dialog, QEvent::MouseMove, QPoint(-50, -50));
        QCOMPARE(dialog.pos(), start + QPoint(50, 30));

        // The release ends the drag, also while moving is off.
        dialog.setMovable(false);
        sendMouse(&dialog, QEvent::MouseMove, start + QPoint(80, 80));
        QCOMPARE(dialog.pos(), start + QPoint(50, 30));
        sendMouse(&dialog, QEvent::MouseButtonRelease, start + QPoint(80, 80));
        dialog.setMovable(true);
        // This move still reports the left button as held, but the drag ended with the release.
        // Had the release been ignored while moving was off, the dialog would jump now.
        sendMouse(&dialog, QEvent::MouseMove, start + QPoint(90, 90));
        QCOMPARE(dialog.pos(), start + QPoint(50, 30));
    }
};

NARVBOX_TEST(DialogBaseTest)
#include "dialog_base_test.moc"
