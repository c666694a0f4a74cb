/*
 * Shows real dialogs, message boxes, a popup and arrow bubbles, takes a picture of each and passes
 * it to test::scaledShot under a fixed name. The small subclasses at the top supply sample content
 * through the virtual hooks of the dialog and popup base classes. Windows are shown first and
 * waited for until exposed, since a picture taken earlier could miss their content. Message boxes
 * run their own loop, so their picture is taken from a timer inside that loop.
 */
#include "state_sheet.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "uikit/dialogs/common_dialog.h"
#include "uikit/dialogs/common_dialog_head.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/dialogs/dialog_base.h"
#include "uikit/widgets/arrow_widget.h"
#include "uikit/widgets/shadow_widget.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using test::Look;

namespace {

QLabel* paragraph(const QString& text)
{
    // The label has no parent here; adding it to a layout that is installed on a widget gives it
    // one, and with it an owner.
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(KLiteStyle::font(13));
    return label;
}

class SampleWindow : public NarvBoxCommonDialog
{
public:
    SampleWindow()
        : NarvBoxCommonDialog(nullptr, true, true)
    {
        setAppType(FileShare, {"NARV File Share", "File Share", "share"});
    }

protected:
    // Builds the page and hands it over through setContentWidget. The stretch below the paragraph
    // takes the spare height, so the text stays at the top.
    void initContentWidget() override
    {
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(px(24, 16, 24, 24));
        layout->addWidget(paragraph("Folders that you share appear here, with the people who can open them."));
        layout->addStretch();
        setContentWidget(body);
    }
};

class SampleDialog : public KNarvBoxDialogBase
{
public:
    SampleDialog()
        : KNarvBoxDialogBase(nullptr, false)
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    }

protected:
    // Unlike the window sample, this one puts its layout straight on the dialog, without a
    // separate body widget.
    void initContent() override
    {
        setFixedSize(px(360, 200));
        setBorderRadius(px(8));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(px(24, 24, 24, 24));
        layout->addWidget(paragraph("A frameless dialog with rounded corners. Drag it by any empty part."));
    }
};

class SamplePopup : public NarvBoxShadowWidget
{
protected:
    // The content goes back to the base class as the return value. Its fixed size keeps the popup
    // from shrinking to the text.
    QWidget* createContentWidget() override
    {
        auto* body = new QWidget(this);
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(px(16, 16, 16, 16));
        layout->addWidget(paragraph("Recent searches"));
        body->setFixedSize(px(240, 120));
        return body;
    }
};

/// Room around a window for its shadow.
int shadowRoom()
{
    return px(16);
}

/// The box as the screen shows it while it runs.
QPixmap runningBox(NarvBoxCommonMsgbox* box)
{
    // Stays null if the box is not exposed in time, so the caller then receives an empty picture.
    QPixmap picture;
    // The timer is started before execMsgbox and fires once the loop in there runs. Code placed
    // after execMsgbox would come too late, as the box is closed by then. The captured locals
    // remain valid because this function is still waiting in that call. With the box as context,
    // the timer is dropped if the box goes away.
    QTimer::singleShot(0, box, [&] {
        if (QTest::qWaitForWindowExposed(box))
            picture = test::screenPicture(box, shadowRoom());
        // Runs whether or not a picture was taken; without it execMsgbox would keep waiting for a
        // user.
        box->close();
    });
    box->execMsgbox();
    return picture;
}

} // namespace

class DialogsShots : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Desk> m_desk;

private slots:
    // The desk is made before the first shot and held as a member, so it lasts through all the
    // tests of this class.
    void initTestCase() { m_desk = std::make_unique<test::Desk>(); }

    void messageBoxes()
    {
        // The question has a title text, rich content and two buttons; the notice below has
        // content and a single button. The file name contains "<2024>", which rich text would read
        // as a tag, so it goes through escaped() before it is joined to the markup.
        NarvBoxCommonMsgbox question;
        question.setWindowType(NarvBoxCommonMsgbox::ApplicationModal, px(380, 174));
        question.setText("Delete this file?");
        question.setContentText("Delete <span style=\"color:#181819;\">"
                                + NarvBoxCommonMsgbox::escaped("Budget <2024>.xlsx")
                                + "</span>? It goes to the recycle bin.");
        question.setOkButton("Delete", px(60, 30));
        question.setCancelButton("Cancel", px(60, 30));
        test::scaledShot(runningBox(&question), "uikit-message-box");

        NarvBoxCommonMsgbox notice;
        notice.setWindowType(NarvBoxCommonMsgbox::ApplicationModal, px(380, 174));
        notice.setContentText("The folder does not exist or has been deleted.");
        notice.setOkButton("OK", px(60, 30));
        test::scaledShot(runningBox(&notice), "uikit-message-box-notice");
    }

    void checkBoxes()
    {
        test::StateSheet sheet({Look::Normal, Look::Hover, Look::Pressed, Look::Disabled, Look::Checked});
        sheet.addRow("Easy check box", [](QWidget* parent) {
            auto* box = new NarvboxEasyCheckbox("Do not ask again");
            box->setParent(parent);
            return box;
        });
        test::scaledShot(sheet.sheet(), "uikit-check-box");
    }

    void applicationWindow()
    {
        SampleWindow window;
        window.showDialog(true, true);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::scaledShot(test::screenPicture(&window, shadowRoom()), "uikit-application-window");
        // The head is switched to its maximised look and grabbed by itself, so this second shot
        // does not include the window's content or shadow.
        window.headWidget()->showWindowMaximized(true);
        test::scaledShot(window.headWidget()->grab(), "uikit-application-head-maximised");
    }

    void dialogBase()
    {
        SampleDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::scaledShot(test::screenPicture(&dialog, shadowRoom()), "uikit-dialog-base");
    }

    void popups()
    {
        SamplePopup popup;
        popup.setShadowMargin(px(8));
        popup.setBorderRadius(px(4));
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // Without a compositor the window is cut to its content.
        test::scaledShot(test::screenPicture(&popup, 0), "uikit-shadow-popup");

        // The bubbles are placed on a plain coloured widget, which makes their outline and shadow
        // visible. Its background must be filled automatically for the palette colour to show. The
        // backdrop lives on the stack and deletes the bubbles as its children.
        QWidget backdrop;
        backdrop.setAutoFillBackground(true);
        QPalette palette = backdrop.palette();
        palette.setColor(QPalette::Window, QColor("#f6f7f9"));
        backdrop.setPalette(palette);
        auto* row = new QHBoxLayout(&backdrop);
        row->setContentsMargins(px(16, 16, 16, 16));
        row->setSpacing(px(16));
        for (const auto direction : {KNarvBoxArrowWidget::ArrowLeft, KNarvBoxArrowWidget::ArrowTop,
                                     KNarvBoxArrowWidget::ArrowRight, KNarvBoxArrowWidget::ArrowBottom}) {
            auto* bubble = new KNarvBoxArrowWidget(&backdrop);
            bubble->setArrowDirection(direction);
            // The arrow position is a fraction: 0.8 for the top arrow and 0.3 for the other three,
            // so the shots cover both halves of a side.
            bubble->setArrowPosition(direction == KNarvBoxArrowWidget::ArrowTop ? 0.8 : 0.3);
            auto* content = new QLabel("Sync is paused");
            content->setFont(KLiteStyle::font(13));
            content->setContentsMargins(px(8, 4, 8, 4));
            bubble->setContentWidget(content);
            row->addWidget(bubble);
        }
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        test::scaledShot(backdrop.grab(), "uikit-arrow-bubbles");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("dialogs_shots")); }
};

NARVBOX_X11_TEST(DialogsShots)
#include "dialogs_shots.moc"
