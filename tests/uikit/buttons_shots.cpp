/*
 * Draws the toolkit's buttons and line edits in their various looks on sheets, one row a variant,
 * and saves each sheet as a picture. Small factory functions make the widgets, with a given
 * parent, and set their texts, icons, colours and sizes. The tests hand these factories to the
 * sheet, which pairs them with the looks it was created for. Sizes are fixed in the factories, so
 * no layout stretches a widget and changes its picture.
 */
#include "state_sheet.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/flat_button.h"
#include "uikit/widgets/gradient_button.h"
#include "uikit/widgets/icon_button.h"
#include "uikit/widgets/icon_line_edit.h"
#include "uikit/widgets/text_button.h"

namespace Draw = PyraLiteUi::KDrawHelper;
using test::Look;

namespace {

// These lists hold plain enum values, so they can be built before the application object exists,
// which pixmaps could not.
const QList<Look> allLooks = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled, Look::Focus, Look::Checked};
// Goes with the rows of buttons that have no checked look; the icon button and text button rows do
// without it.
const QList<Look> notCheckable = {Look::Checked};

/// The message box's buttons, with its colours.
NarvBoxFlatButton* messageBoxButton(QWidget* parent, bool primary)
{
    auto* button = new NarvBoxFlatButton(parent);
    button->setText(primary ? "OK" : "Cancel");
    button->setFixedSize(px(80, 30));
    button->setFont(KLiteStyle::font(14));
    // The colours come from the message box's own function, so a change there shows on the sheet.
    // The size and the font are set here and have to be kept in step by hand.
    NarvBoxCommonMsgbox::colourButton(button, primary ? NarvBoxCommonMsgbox::Primary : NarvBoxCommonMsgbox::Secondary);
    return button;
}

NarvBoxFlatButton* titleButton(QWidget* parent)
{
    auto* button = new NarvBoxFlatButton(parent);
    button->setFixedSize(px(20, 20));
    button->setBorderRadius(px(4));
    button->setIconSize(px(16, 16));
    button->setIcon(Draw::loadIcon("narvbox_window_closebutton"));
    // The same tint at rising opacity: none, then 10 of 255, about 4 %, then 20 of 255, about 8 %.
    // The title bar behind the button shows through.
    button->setBackgroundColors(QColor(0, 0, 0, 0), QColor(127, 133, 165, 10), QColor(127, 133, 165, 20));
    return button;
}

NarvBoxFlatButton* iconTextButton(QWidget* parent, int position)
{
    auto* button = new NarvBoxFlatButton(parent);
    button->setText("Feedback");
    button->setFont(KLiteStyle::font(13));
    button->setIcon(Draw::loadIcon("narvbox_feedback"));
    button->setIconSize(px(16, 16));
    button->setIconPosition(position);
    button->setContentsMargins(px(8, 4, 8, 4));
    button->setBorderRadius(px(4));
    button->setTextColors("#1c2330", "#1c2330", "#1c2330", "#a6adba");
    button->setBackgroundColors(QColor(0, 0, 0, 0), "#eef0f4", "#e3e6ec");
    // Must come last: the size hint is taken once, and text, font, icon or margins set later would
    // no longer fit the fixed size.
    button->setFixedSize(button->sizeHint());
    return button;
}

KEasyFlatIconButton* closeButton(QWidget* parent)
{
    auto* button = new KEasyFlatIconButton(parent);
    button->setFixedSize(px(16, 16));
    button->setIconSize(px(16, 16));
    QIcon icon;
    // The icon carries a picture for each of three modes. There is none for the disabled mode, for
    // which Qt derives one from those present.
    icon.addPixmap(Draw::loadIcon("close_normal").pixmap(px(16, 16)), QIcon::Normal);
    icon.addPixmap(Draw::loadIcon("close_active").pixmap(px(16, 16)), QIcon::Active);
    icon.addPixmap(Draw::loadIcon("close_select").pixmap(px(16, 16)), QIcon::Selected);
    button->setIcon(icon);
    return button;
}

KIconButton* iconButton(QWidget* parent, bool withText)
{
    auto* button = new KIconButton(parent);
    button->setIcon(Draw::loadIcon("narvbox_search_icon"));
    button->setIconSize(px(16, 16));
    if (withText) {
        button->setText("Search");
        button->setSpacing(px(6));
        button->setContentsMargins(px(8, 4, 8, 4));
    }
    // Width and height are raised to the minimum separately: a hint of 16 by 16 becomes 24 by 24,
    // while one of 80 by 20 becomes 80 by 24. Without the minimum, a button with only an icon
    // could shrink to the icon.
    button->setFixedSize(button->sizeHint().expandedTo(px(24, 24)));
    return button;
}

KTextButton* textButton(QWidget* parent)
{
    auto* button = new KTextButton(parent);
    // Font and colours are left alone, so the row shows the widget's own defaults.
    button->setText("Show all");
    button->setContentsMargins(px(8, 4, 8, 4));
    button->setFixedSize(button->sizeHint());
    return button;
}

NarvBoxGradientButton* gradientButton(QWidget* parent)
{
    auto* button = new NarvBoxGradientButton(parent);
    button->setText("Upgrade");
    button->setFixedSize(px(72, 24));
    return button;
}

KIconLineEdit* lineEdit(QWidget* parent, const QString& text, bool readOnly = false)
{
    auto* edit = new KIconLineEdit(parent);
    // Shows only while the text is empty, so the row without text is the one that pictures it.
    edit->setPlaceholderText("Search documents");
    edit->setText(text);
    edit->setReadOnly(readOnly);
    edit->setFixedSize(px(220, 32));
    return edit;
}

} // namespace

class ButtonsShots : public QObject
{
    Q_OBJECT

private slots:
    void buttons()
    {
        test::StateSheet sheet(allLooks);
        sheet.addRow(
            "Flat: message box OK", [](QWidget* p) { return messageBoxButton(p, true); }, notCheckable);
        sheet.addRow(
            "Flat: message box cancel", [](QWidget* p) { return messageBoxButton(p, false); }, notCheckable);
        sheet.addRow("Flat: title button", titleButton, notCheckable);
        // The sheet calls a factory with the parent alone, so a lambda fixes any further argument.
        // The icon position is a bare number: 0 puts the icon to the left of the text, and 2 above
        // it.
        sheet.addRow(
            "Flat: icon left", [](QWidget* p) { return iconTextButton(p, 0); }, notCheckable);
        sheet.addRow(
            "Flat: icon above", [](QWidget* p) { return iconTextButton(p, 2); }, notCheckable);
        sheet.addRow("Easy icon: close", closeButton, notCheckable);
        sheet.addRow("Icon button", [](QWidget* p) { return iconButton(p, true); });
        sheet.addRow("Icon button, icon only", [](QWidget* p) { return iconButton(p, false); });
        sheet.addRow("Text button", textButton);
        sheet.addRow("Gradient", gradientButton, notCheckable);
        test::scaledShot(sheet.sheet(), "uikit-buttons");
    }

    void lineEdits()
    {
        // A line edit is neither pressed nor checked, so those two looks are left out for the
        // whole sheet rather than row by row.
        test::StateSheet sheet({Look::Normal, Look::Hover, Look::Disabled, Look::Focus});
        sheet.addRow("Empty", [](QWidget* p) { return lineEdit(p, {}); });
        sheet.addRow("With text", [](QWidget* p) { return lineEdit(p, "Quarterly report"); });
        // The same text as in the row above, so that any difference between the two comes from the
        // read-only state.
        sheet.addRow("Read-only", [](QWidget* p) { return lineEdit(p, "Quarterly report", true); });
        test::scaledShot(sheet.sheet(), "uikit-line-edit");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("buttons_shots")); }
};

NARVBOX_TEST(ButtonsShots)
#include "buttons_shots.moc"
