/*
 * Tests the modal message box: its answer, keyboard use, focus, texts, position and closing by the
 * main window, and in the end the check box that belongs to it. makeBox fills a box with content
 * and buttons. As execMsgbox blocks until the box closes, run hands the test's steps to a timer
 * that fires inside the box's own event loop, and returns the answer. Steps that do not end the
 * box themselves must close it, or it stays until the time limit.
 */
#include "core/helpers/display_text.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/flat_button.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>

namespace {

/// A box as the features fill it.
std::unique_ptr<NarvBoxCommonMsgbox> makeBox(QWidget* parent, const QString& cancel = "Cancel")
{
    // The calls fill a box of 380 by 174 pixels, sizes on which the expected positions in the
    // tests are based. An empty cancel text gives a box without a Cancel button.
    auto box = std::make_unique<NarvBoxCommonMsgbox>(parent);
    box->setWindowType(NarvBoxCommonMsgbox::ApplicationModal, {380, 174});
    box->setContentText("The file will go to the recycle bin.");
    box->setOkButton("Delete", {60, 30});
    box->setCancelButton(cancel, {60, 30});
    return box;
}

/// Runs the box, doing \a act once it is shown. A box that \a act leaves open closes after a while, so that a
/// failure inside does not hold the test up.
int run(NarvBoxCommonMsgbox* box, const std::function<void()>& act)
{
    // The timer must be set before execMsgbox, which does not return while the box is open. With
    // the box as context the callbacks are dropped if it is destroyed first, and a failed check
    // inside returns from the lambda only.
    QTimer::singleShot(0, box, [=] {
        QTimer::singleShot(5000, box, &QWidget::close);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        act();
    });
    return box->execMsgbox();
}

NarvBoxFlatButton* button(NarvBoxCommonMsgbox* box, const char* name)
{
    // The buttons are told apart by their object names, "ok" and "cancel". The result is null if
    // the box has no such button.
    return box->findChild<NarvBoxFlatButton*>(name);
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void theResultSaysWhetherOkWasPressed_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << "ok" << int(QDialog::Accepted);
        QTest::newRow("cancel") << "cancel" << int(QDialog::Rejected);
        QTest::newRow("head's close") << "close" << int(QDialog::Rejected);
        QTest::newRow("escape") << "escape" << int(QDialog::Rejected);
        // The focus starts on Cancel, so Return gives the harmless answer and deletes nothing by
        // accident.
        QTest::newRow("return on cancel") << "return" << int(QDialog::Rejected);
    }

    void theResultSaysWhetherOkWasPressed()
    {
        QFETCH(QString, action);
        QFETCH(int, result);
        auto box = makeBox(nullptr);
        const int answer = run(box.get(), [&] {
            if (action == "ok")
                QTest::mouseClick(button(box.get(), "ok"), Qt::LeftButton);
            else if (action == "cancel")
                QTest::mouseClick(button(box.get(), "cancel"), Qt::LeftButton);
            else if (action == "close")
                QTest::mouseClick(box->findChild<KEasyFlatIconButton*>(), Qt::LeftButton);
            else
                QTest::keyClick(box.get(), action == "escape" ? Qt::Key_Escape : Qt::Key_Return);
        });
        QCOMPARE(answer, result);
    }

    void theKeyboardReachesNamesAndPressesEveryControl()
    {
        auto box = makeBox(nullptr);
        QStringList faults;
        run(box.get(), [&] {
            // The faults are gathered while the box is open and checked after it has closed, so
            // that a failure does not leave the box waiting.
            faults = test::keyboardFaults(box.get());
            box->close();
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void theFocusGoesToCancelOrElseToOk()
    {
        auto both = makeBox(nullptr);
        run(both.get(), [&] {
            QCOMPARE(QApplication::focusWidget(), button(both.get(), "cancel"));
            both->close();
        });

        auto okOnly = makeBox(nullptr, {});
        const int answer = run(okOnly.get(), [&] {
            QVERIFY(!button(okOnly.get(), "cancel"));
            NarvBoxFlatButton* ok = button(okOnly.get(), "ok");
            QCOMPARE(QApplication::focusWidget(), ok);
            // Alone, it stands at the right.
            QCOMPARE(ok->mapTo(okOnly.get(), ok->rect().topRight()).x(), okOnly->width() - 24 - 1);
            QTest::keyClick(okOnly.get(), Qt::Key_Return);
        });
        QCOMPARE(answer, int(QDialog::Accepted));
    }

    void withoutATitleTheContentComesFirst()
    {
        auto box = makeBox(nullptr);
        // The title shows its tags as typed, since its label must be plain text. The word "Delete"
        // identifies that label, as the content does not contain it.
        box->setText("<b>Delete</b> the file?");
        run(box.get(), [&] { box->close(); });
        const QLabel* content = box->findChild<QLabel*>("content");
        const auto labels = box->findChildren<QLabel*>();
        const auto title = std::find_if(labels.begin(), labels.end(),
                                        [](const QLabel* label) { return label->text().contains("Delete"); });
        QVERIFY(title != labels.end());
        QCOMPARE((*title)->textFormat(), Qt::PlainText);
        // The content has to start at least 10 pixels below the top of the title.
        QVERIFY((*title)->mapTo(box.get(), QPoint()).y() + 10 <= content->mapTo(box.get(), QPoint()).y());

        auto untitled = makeBox(nullptr);
        run(untitled.get(), [&] { untitled->close(); });
        const QLabel* first = untitled->findChild<QLabel*>("content");
        // Directly below the head, which is 48 pixels high.
        QCOMPARE(first->mapTo(untitled.get(), QPoint()).y(), 48);
    }

    void theHeadNamesTheProduct()
    {
        auto box = makeBox(nullptr);
        run(box.get(), [&] { box->close(); });
        const auto labels = box->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == narvbox::NarvBoxHelper::appDisplayName();
        }));
    }

    void outsideTextStaysText()
    {
        // The name holds a tag, an ampersand and a line break, each of which would be lost or
        // changed if it reached the rich text label unescaped.
        const QString name = "a <b>report</b> & co\nfinal";
        auto box = makeBox(nullptr);
        box->setContentText("Delete <span style=\"color:#181819;\">" + NarvBoxCommonMsgbox::escaped(name) + "</span>?");
        run(box.get(), [&] { box->close(); });
        QTextDocument shown;
        shown.setHtml(box->findChild<QLabel*>("content")->text());
        // Reading the label's text back through a document gives what a user sees. Line separators
        // are turned into line breaks to match the name.
        QCOMPARE(shown.toPlainText().replace(QChar::LineSeparator, '\n'), "Delete " + name + "?");
    }

    void theMainWindowClosesOnlyABoxThatWasShown()
    {
        test::ScriptedService service;
        test::TestCore core;
        NarvBoxMainWindowBase* mainWindow = core.makeMainWindow();
        auto box = makeBox(nullptr);
        // This first signal comes before the box is shown and must not keep it from opening. The
        // second, sent from inside its event loop, ends it with Rejected.
        emit mainWindow->closePopupWindow();
        const int answer = run(box.get(), [&] {
            QVERIFY(box->isVisible());
            emit mainWindow->closePopupWindow();
        });
        QCOMPARE(answer, int(QDialog::Rejected));
        QVERIFY(!box->isVisible());
    }

    void onlyTypesOneAndTwoAreModal()
    {
        for (const int type : {0, 1, 2, 3}) {
            NarvBoxCommonMsgbox box;
            box.setWindowType(type, {300, 150});
            // The types outside 1 and 2 stay without modality, but the size is taken over for each
            // of them.
            QCOMPARE(box.isModal(), type == 1 || type == 2);
            QCOMPARE(box.size(), QSize(300, 150));
        }
    }

    void aBoxIsPulledInsideTheScreenOfItsParent_data()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QPoint>("expected");
        // The box is centred on its parent: the parent's centre is at (300, 250), and half the box
        // is 190 by 87, which puts its corner at (110, 163).
        QTest::newRow("centred") << QRect(100, 100, 400, 300) << QPoint(100 + 200 - 190, 100 + 150 - 87);
        // right() and bottom() of a QRect are the last pixels inside, so 1 is added before the
        // box's size is taken off.
        QTest::newRow("past the bottom right") << QRect(area.right() - 100, area.bottom() - 50, 100, 50)
                                               << QPoint(area.right() + 1 - 380, area.bottom() + 1 - 174);
        QTest::newRow("past the top left") << QRect(area.left(), area.top(), 100, 50) << area.topLeft();
    }

    void aBoxIsPulledInsideTheScreenOfItsParent()
    {
        QFETCH(QRect, parent);
        QFETCH(QPoint, expected);
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(parent);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto box = makeBox(&window);
        run(box.get(), [&] {
            QCOMPARE(box->pos(), expected);
            box->close();
        });
    }

    void theCheckBoxFindsItsPictures()
    {
        NarvboxEasyCheckbox box("Do not ask again");
        QCOMPARE(box.text(), "Do not ask again");
        // Reached with Tab, never taken by a click.
        QCOMPARE(box.focusPolicy(), Qt::TabFocus);
        const QRegularExpression images("url\\(\\s*([^)]+)\\)");
        int count = 0;
        // The loop would pass on a style sheet without pictures, so the matches are counted as
        // well and compared with the seven expected.
        for (auto matches = images.globalMatch(box.styleSheet()); matches.hasNext(); ++count) {
            const QString image = matches.next().captured(1);
            QVERIFY2(QFile::exists(image), qPrintable(image));
        }
        QCOMPARE(count, 7);
    }
};

NARVBOX_TEST(MessageBoxTest)
#include "message_box_test.moc"
