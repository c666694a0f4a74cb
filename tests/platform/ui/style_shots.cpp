/*
 * Renders the themed widgets and skin icons into pictures, one or more for each slot, and hands
 * them to test::shot under fixed names. One slot paints an icon sheet straight into a pixmap; the
 * others show real windows and grab them. Apart from the wait for the file list, nothing here
 * compares a result, so the value of a run lies in the pictures. Texts, sizes and states are
 * therefore fixed, and sizes go through the dpi helpers.
 */
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"
#include "platform/ui/widgets/loading_widget.h"
#include "platform/ui/widgets/shadow_border.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolTip>

class StyleShots : public QObject
{
    Q_OBJECT

private slots:
    void icons()
    {
        // The negative lookahead drops names that begin with filelist_type_ and keeps the rest.
        const QStringList names =
            KLiteSkin::current()->getResourceLoader()->iconNames().filter(QRegularExpression("^(?!filelist_type_)"));
        constexpr int columns = 6;
        const QSize cell = px(230, 56);
        // Adding columns - 1 before dividing rounds the row count up: 13 names give (13 + 5) / 6 =
        // 3 rows, the last holding one icon.
        QPixmap sheet(columns * cell.width(), (names.size() + columns - 1) / columns * cell.height());
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.setFont(KLiteStyle::font(11));
        for (int i = 0; i < names.size(); ++i) {
            const QPoint origin(i % columns * cell.width(), i / columns * cell.height());
            const QIcon icon = KDrawHelper::loadIcon(names[i]);
            icon.paint(&painter, KLiteStyle::dpiScaledRect(8, 8, 40, 40).translated(origin));
            icon.paint(&painter, KLiteStyle::dpiScaledRect(52, 20, 16, 16).translated(origin));
            painter.drawText(KLiteStyle::dpiScaledRect(76, 0, 150, 56).translated(origin),
                             Qt::AlignVCenter | Qt::TextWrapAnywhere, names[i]);
        }
        test::shot(sheet, "skin-icons");
    }

    void plainWidgets()
    {
        QDialog window;
        (new KLiteShadowBorder(&window))->setRadius(px(4));
        auto* grid = new QGridLayout(&window);
        grid->setContentsMargins(px(16, 16, 16, 16));
        grid->setSpacing(px(12));
        const auto add = [&]<typename Widget>(Widget* widget) {
            // The count is read before the widget joins the grid, so it is the new widget's index:
            // the seventh sees 6 and lands in row 2, column 0.
            grid->addWidget(widget, grid->count() / 3, grid->count() % 3);
            return widget;
        };
        add(new QPushButton("Default"))->setDefault(true);
        add(new QPushButton("Cancel"));
        add(new QPushButton("Disabled"))->setEnabled(false);
        add(new QCheckBox("Checked"))->setChecked(true);
        add(new QCheckBox("Not checked"));
        add(new QRadioButton("Chosen"))->setChecked(true);
        add(new QLineEdit)->setPlaceholderText("Search");
        add(new QComboBox)->addItem("All files");
        add(new QProgressBar)->setValue(30);
        auto* list = add(new QListWidget);
        for (int i = 1; i < 40; ++i)
            new QListWidgetItem(KDrawHelper::loadFileIconBySuffix("docx"), QString("Report %1 报告").arg(i), list);
        list->setCurrentRow(1);
        add(new KxCommonLoadingWidget);
        auto* menu = add(new QMenu);
        // As a plain widget the menu takes a cell of the grid and appears in the window's picture,
        // instead of opening as a popup.
        menu->setWindowFlags(Qt::Widget);
        menu->setActiveAction(menu->addAction("Open"));
        menu->addAction("Transfers")->setEnabled(false);
        menu->addSeparator();
        menu->addAction("Exit");
        window.resize(px(560, 340));
        window.show();
        menu->show();
        test::shot(&window, "style-widgets");

        QToolTip::showText({}, "Show in folder", &window);
        // Qt gives no access to its tip label, so it is found by class name among the top-level
        // widgets.
        for (QWidget* tip : QApplication::topLevelWidgets()) {
            if (tip->inherits("QTipLabel"))
                test::shot(tip, "style-tool-tip");
        }
    }

    void fileDialog()
    {
        test::writeFile("Documents/Budget.xlsx");
        QFileDialog dialog(nullptr, "Open", test::homePath("Documents"));
        dialog.resize(px(720, 420));
        dialog.show();
        auto* view = dialog.findChild<QAbstractItemView*>("treeView");
        // The dialog's model reads directories in the background, so the picture waits for the row
        // of the file written above.
        QVERIFY(test::waitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }));
        test::shot(&dialog, "style-file-dialog");
    }
};

NARVBOX_TEST(StyleShots)
#include "style_shots.moc"
