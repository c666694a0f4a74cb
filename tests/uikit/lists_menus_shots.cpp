/*
 * Builds one sheet of menu rows, a file menu, a list, scroll bar thumbs and small widgets, and
 * saves a picture of it. Each state is forced by attributes, properties or hand-made style
 * options, so no pointer is needed and the picture does not depend on where it stands. The helpers
 * return widgets without a parent; the layouts hand them to the sheet, which deletes them. The
 * second test takes the same sheet at scale two.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/base/shots.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/menus/action_widget.h"
#include "uikit/menus/file_common_menu.h"
#include "uikit/menus/rec_app.h"
#include "uikit/skin/file_type_icons.h"
#include "uikit/views/common_list_view.h"
#include "uikit/views/common_scroll_bar_style.h"
#include "uikit/widgets/flow_layout.h"
#include "uikit/widgets/loading_frame_widget.h"
#include "uikit/widgets/rotate_label.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// Answers with the same two entries for whatever file it is asked about, so the menu's extra rows
// do not depend on the machine.
class Provider : public KRecAppProvider
{
public:
    // Registers itself as the instance in use, so creating one is enough. It has to outlive the
    // menu that asks it.
    Provider() { setInstance(this); }

    QList<RecAppStruct> getRecAppList(const RecAppFileInfo&, int) override
    {
        return {{"pdf", "Convert to PDF"}, {"translate", "Translate the document"}};
    }
    void setParentWidget(QWidget*) override { }
    void setSourceName(const QString&) override { }
    void onRecAppAction() override { }
};

/// A page's placeholder: a title, two lines and a column of rows.
class Skeleton : public NarvBoxLoadingFrameWidget
{
public:
    using NarvBoxLoadingFrameWidget::NarvBoxLoadingFrameWidget;

protected:
    // The base class calls this to have the blocks defined; they are given as distances from the
    // edges, so the stretched ones follow the widget's width.
    void delayInit() override
    {
        setBlockColor(QColor("#eef0f4"));
        setBlockRadius(4);
        addTopLeftBlock(16, 16, 120, 16);
        addTopRightBlock(16, 16, 64, 16);
        addTopStretchBlock(48, 16, 16, 12);
        addTopStretchBlock(68, 16, 96, 12);
        // Gives four rows, at 96, 120, 144 and 168; the next would be at 192, beyond the limit.
        for (int top = 96; top < 176; top += 24)
            addTopStretchBlock(top, 48, 16, 16);
        addLeftStretchBlock(16, 96, 16, 24);
    }
};

QWidget* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(KLiteStyle::font(12, QFont::DemiBold));
    return label;
}

KNarvBoxSpace::KActionWidget* row(const QString& text, const QString& icon = {})
{
    auto* widget = new KNarvBoxSpace::KActionWidget;
    widget->setText(text);
    // Without a name the icon is never set, so the row shows how it looks with text alone.
    if (!icon.isEmpty())
        widget->setIcon(PyraLiteUi::KDrawHelper::loadIcon(icon));
    // One size for all rows, so that their states can be compared and a long text has to cope with
    // the width.
    widget->setFixedSize(px(200), px(30));
    return widget;
}

// Draws the bar four times, once for each state, by calling the style directly. No scroll bar
// widget is involved, since a real one could hardly be held in four states at once.
QPixmap thumbs(NarvBoxCommonScrollBarStyle& style)
{
    const QSize bar = px(6, 120);
    // The bars start at 8, 32, 56 and 80, and the last ends at 86, so all four fit into 110.
    QPixmap picture(px(110), bar.height());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The last state lacks State_Enabled, which is what makes it disabled.
    const QStyle::State states[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver,
                                    QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State_None};
    for (int i = 0; const QStyle::State state : states) {
        QStyleOptionSlider option;
        option.rect = QRect(QPoint(), bar);
        option.state = state;
        option.orientation = Qt::Vertical;
        // The minimum stays at its default of 0, so the thumb stands at 40 of 100.
        option.maximum = 100;
        option.sliderPosition = 40;
        option.subControls = QStyle::SC_All;
        // Saving and restoring keeps the shifts from adding up: without it the second bar would
        // start at 8 + 32 = 40.
        painter.save();
        painter.translate(px(8) + i++ * px(24), 0);
        // With no widget passed, the style has to draw from the option alone.
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
        painter.restore();
    }
    return picture;
}

} // namespace

/// Menu rows in their states, a file menu, a list with its overlay bar, the thumbs, and the small widgets.
class ListsMenusShots : public QObject
{
    Q_OBJECT

private slots:
    void sheet()
    {
        // Declared before the sheet, so that it is still there when the sheet and its menu are
        // destroyed.
        Provider provider;
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        auto* grid = new QGridLayout(&sheet);
        grid->setContentsMargins(px(16, 16, 16, 16));
        grid->setSpacing(px(16));

        auto* rows = new QVBoxLayout;
        rows->setSpacing(px(4));
        rows->addWidget(caption("Menu rows"));
        rows->addWidget(row("Open", "narvbox_share"));
        auto* hovered = row("Hovered row", "narvbox_share");
        // QWidget::underMouse() reads this attribute, so the row counts as hovered with no pointer
        // on it.
        hovered->setAttribute(Qt::WA_UnderMouse);
        rows->addWidget(hovered);
        auto* unclickable = row("Used 3.2 GB of 5 GB");
        // setProperty() also accepts names that no class declares, so a misspelt one would pass
        // without an error and the row would look like the others.
        unclickable->setProperty("noClickable", true);
        rows->addWidget(unclickable);
        auto* disabled = row("Disabled row");
        disabled->setEnabled(false);
        rows->addWidget(disabled);
        auto* flush = row("No icon column", "narvbox_share");
        flush->setNoIconIndent(true);
        rows->addWidget(flush);
        auto* centred = row("Centred");
        centred->setTextCenter(true);
        rows->addWidget(centred);
        // Far too long for the fixed width, to show what becomes of text that does not fit.
        rows->addWidget(row("Quarterly budget report for the northern region 2026.xlsx"));
        auto* separator = new KSeparatorActionWidget;
        separator->setFixedSize(separator->sizeHint());
        rows->addWidget(separator);
        // Takes up the spare height, so that the rows stay together at the top.
        rows->addStretch();
        grid->addLayout(rows, 0, 0);

        auto* menuColumn = new QVBoxLayout;
        menuColumn->addWidget(caption("File menu"));
        auto* menu = new NarvBoxFileRadarMenu;
        // A menu is a popup window by default. As a plain widget it can sit in the layout and be
        // part of the sheet's picture.
        menu->setWindowFlags(Qt::Widget);
        menu->init();
        // The new rows go in at the anchor, so this follows init(). The path need not exist: the
        // provider does not look at it.
        menu->insertRecAppActions(menu->recAppAnchorAction(), true, {.fileName = "a.docx", .localPath = "/a.docx"},
                                  &sheet, 4);
        // Measured after the insertion, so that the inserted rows count too.
        menu->setFixedWidth(menu->maxActionWidth() + px(40));
        // Highlights the second action as if the pointer were on it. With fewer than two actions,
        // value() gives null and nothing would be highlighted.
        menu->setActiveAction(menu->actions().value(1));
        menuColumn->addWidget(menu);
        menuColumn->addStretch();
        grid->addLayout(menuColumn, 0, 1);

        auto* listColumn = new QVBoxLayout;
        listColumn->addWidget(caption("List with its overlay bar"));
        QStandardItemModel model;
        const QStringList names = {"Budget 2026.xlsx", "Minutes.docx", "Roadmap.pptx", "Scan.pdf",   "Holiday.png",
                                   "Backup.zip",       "Theme.mp3",    "Notes.txt",    "Plan.xmind", "Site.html"};
        // The ten names go round three times. Thirty rows of 32 are 960 high against a view of
        // 240, which leaves plenty to scroll.
        for (int i = 0; i < 30; ++i) {
            const QString name = names[i % names.size()];
            // The icon depends on the suffix alone, so none of these files has to exist.
            auto* item = new QStandardItem(getFileListTypeIcon(QFileInfo(name).suffix()), name);
            item->setSizeHint({0, px(32)});
            model.appendRow(item);
        }
        NarvBoxCommonScrollBarStyle style(nullptr, 6);
        auto* list = new NarvBoxCommomListView;
        list->setModel(&model);
        list->setIconSize(px(20, 20));
        list->verticalScrollBar()->setStyle(&style);
        list->setCustomScrollBar(true, false, px(3));
        list->setFixedSize(px(240, 240));
        list->setCurrentIndex(model.index(2, 0));
        list->verticalScrollBar()->setValue(px(20));
        listColumn->addWidget(list);
        listColumn->addStretch();
        grid->addLayout(listColumn, 0, 2);

        auto* thumbColumn = new QVBoxLayout;
        thumbColumn->addWidget(caption("Thumbs: rest, hover, down, disabled"));
        auto* thumbLabel = new QLabel;
        thumbLabel->setPixmap(thumbs(style));
        thumbColumn->addWidget(thumbLabel);
        thumbColumn->addWidget(caption("Loading"));
        auto* spinner = new NarvBoxRotateLabel;
        spinner->setFixedSize(px(32, 32));
        spinner->setIcon(PyraLiteUi::KDrawHelper::loadIcon("loading32"));
        // The still picture catches the rotation at whatever angle it has reached.
        spinner->startRotate();
        thumbColumn->addWidget(spinner);
        thumbColumn->addStretch();
        grid->addLayout(thumbColumn, 0, 3);

        auto* skeletonColumn = new QVBoxLayout;
        skeletonColumn->addWidget(caption("Placeholder"));
        auto* skeleton = new Skeleton;
        skeleton->setFixedSize(px(360, 200));
        skeletonColumn->addWidget(skeleton);
        // Spans two columns, as the placeholder is wider than one column of rows.
        grid->addLayout(skeletonColumn, 1, 0, 1, 2);

        auto* flowColumn = new QVBoxLayout;
        flowColumn->addWidget(caption("Flow of search records"));
        auto* records = new QWidget;
        auto* flow = new KFlowLayout(0, px(8), px(12));
        records->setLayout(flow);
        for (const char* text :
             {"budget", "minutes 2026", "roadmap", "scan", "holiday photos", "backup", "quarterly report", "plan"}) {
            auto* chip = new QLabel(text);
            chip->setContentsMargins(px(10, 4, 10, 4));
            chip->setStyleSheet("background: #f6f7f9; border: 1px solid #e2e5ea; border-radius: 4px;");
            // Each chip goes in at the front, so they appear in reverse: "plan" comes first and
            // "budget" last.
            flow->insertWidget(0, chip);
        }
        // Too narrow for all the chips in one line, so the flow has to wrap.
        records->setFixedWidth(px(300));
        flowColumn->addWidget(records);
        flowColumn->addStretch();
        grid->addLayout(flowColumn, 1, 2, 1, 2);

        sheet.show();
        // Runs the event loop for a while, so that work put off until after showing is done before
        // the picture is taken.
        QTest::qWait(100);
        test::scaledShot(sheet.grab(), "uikit-lists-menus");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("lists_menus_shots")); }
};

NARVBOX_TEST(ListsMenusShots)
#include "lists_menus_shots.moc"
