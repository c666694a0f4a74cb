/*
 * Looks at windows and web pages as a person before the screen would, and reports blank bodies,
 * wrong titles or heads, cut texts, lost keyboard focus, bad placement and edges that cannot be
 * seen. The checks answer with a list of sentences, empty when nothing is wrong, so that results
 * can be added up. A window goes by its X id as decimal text, which also reaches windows of other
 * programs; overloads for a widget or a page add what only the inside can tell. Evidence comes
 * from xcb queries, from pixels of the screen and from layout measures. The key checks may close
 * the window, so they belong after those that only look.
 */
#include "support/census/census.h"

#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/keyboard/keyboard.h"
#include "support/web/page_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace test::census {
namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// The pointer closes the connection at the end of its scope. xcb_connect() gives an object even
// when it fails, so callers ask xcb_connection_has_error() instead of testing for null.
Connection connect()
{
    return {xcb_connect(nullptr, nullptr), &xcb_disconnect};
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The true means "only if it exists": a name that no client has made an atom of yet gives
    // XCB_NONE, and asking does not create it.
    const auto cookie = xcb_intern_atom(connection, true, uint16_t(std::strlen(name)), name);
    // Replies of xcb are allocated with malloc(), hence std::free. A failed request gives a null
    // reply.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : XCB_NONE;
}

/// The raw value of a property of \a window; empty when it has none.
QByteArray property(const QString& window, const char* name, int* format = nullptr)
{
    const Connection connection = connect();
    if (xcb_connection_has_error(connection.get()))
        return {};
    bool isNumber = false;
    xcb_window_t id = window.toUInt(&isNumber);
    // Empty text stands for the root window, which holds the properties of the whole desktop;
    // placementFaults() reads the work area that way. Other text that is no number names no
    // window.
    if (window.isEmpty())
        id = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    else if (!isNumber)
        return {};
    const xcb_atom_t key = atom(connection.get(), name);
    if (key == XCB_NONE)
        return {};
    // The length counts units of four bytes, so at most 16 KiB of a value are read.
    const auto cookie = xcb_get_property(connection.get(), false, id, key, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection.get(), cookie, nullptr), &std::free);
    if (!reply)
        return {};
    // The size of one element in bits: 8, 16 or 32, and 0 when the window lacks the property.
    if (format)
        *format = reply->format;
    // The value lies inside the reply, so it is copied out before the reply is freed.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// Empty for a property that is missing as well as for one whose elements are not 32 bits wide, so
// callers check the size before they take an element.
QList<quint32> cardinals(const QString& window, const char* name)
{
    int format = 0;
    const QByteArray value = property(window, name, &format);
    QList<quint32> numbers;
    if (format != 32)
        return numbers;
    // In the reply each number takes four bytes: 16 bytes give four numbers. memcpy() reads them
    // without asking for an aligned address.
    for (int i = 0; i + 4 <= value.size(); i += 4) {
        quint32 number = 0;
        std::memcpy(&number, value.constData() + i, 4);
        numbers << number;
    }
    return numbers;
}

QString titleOf(const QString& window)
{
    const QByteArray name = property(window, "_NET_WM_NAME");
    // _NET_WM_NAME is defined as UTF-8 and goes first; WM_NAME serves windows that set only the
    // older property.
    return QString::fromUtf8(name.isEmpty() ? property(window, "WM_NAME") : name);
}

QString describe(const QString& window)
{
    return QStringLiteral("window %1 \"%2\"").arg(window, titleOf(window));
}

QString describe(const QWidget* widget)
{
    // A widget without an object name goes by its class, so a fault reads like "okButton in
    // QDialog" or "QLabel in QDialog".
    QString text = widget->objectName();
    if (text.isEmpty())
        text = widget->metaObject()->className();
    return QStringLiteral("%1 in %2").arg(text, QString::fromLatin1(widget->window()->metaObject()->className()));
}

QImage screenImage(const QRect& area)
{
    // grabWindow() takes a negative width or height as "up to the screen's edge", so an empty
    // rectangle must not reach it.
    if (area.isEmpty())
        return {};
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

/// The most common colour of \a picture and how many pixels have another.
std::pair<QRgb, qint64> dominant(const QImage& picture)
{
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < picture.height(); ++y) {
        // The lines are read as 32-bit pixels, so the picture must have a format of that width.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // The alpha byte is set to opaque, so that pixels which differ only there count as one
        // colour.
        for (int x = 0; x < picture.width(); ++x)
            ++counts[line[x] | 0xff000000];
    }
    QRgb most = 0;
    // Starting below zero lets the first colour win in any case. A null picture has no colours and
    // leaves -1, which makes the result one other pixel: isBlank() then says true.
    qint64 mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount)
            std::tie(most, mostCount) = std::pair(it.key(), it.value());
    }
    return {most, qint64(picture.width()) * picture.height() - mostCount};
}

/// Whether the picture has so few pixels off its one colour that a person sees nothing: a caret, a dot.
bool isBlank(const QImage& picture)
{
    const qint64 area = qint64(picture.width()) * picture.height();
    // 24 pixels are allowed in a small picture and one in 4000 in a large one: 400x300 may have 30
    // off its main colour, 200x100 still 24.
    return dominant(picture).second <= std::max<qint64>(24, area / 4000);
}

/// The screen's picture of the window's body, below its head, less a few pixels of its edge.
QImage bodyPicture(const QString& window, int headHeight)
{
    const QRect drawn = drawnGeometry(window);
    const int edge = 3;
    // In a window 300 pixels high with a head of 40, this leaves rows 40 to 296. The sides and the
    // bottom lose three pixels, so that a border does not pass for content.
    return screenImage(drawn.adjusted(edge, headHeight, -edge, -edge));
}

QString plainText(const QString& text)
{
    // Tags must not be measured or compared as if they were seen: "<b>Hi</b>" becomes "Hi", while
    // text without markup is returned as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

bool endsElided(const QString& text)
{
    return text.endsWith(QChar(0x2026)) || text.endsWith(QLatin1String("..."));
}

QString stem(QString text)
{
    // Only for a text that endsElided() accepts: one character goes for the ellipsis sign,
    // otherwise three for the dots. "Open file…" gives "Open file".
    text.chop(text.endsWith(QChar(0x2026)) ? 1 : 3);
    return text.trimmed();
}

/// An elided text needs its whole text at hand, in the tooltip; a text is taken for elided when it ends in the mark
/// right at the end of its room, as the kit's eliding leaves it.
bool elidedWithoutWhole(const QWidget* widget, const QString& text, int room)
{
    // A mark inside the text stands for what was left out of a part of it, such as a name in a line.
    const QString tip = plainText(widget->toolTip());
    const int mark = text.indexOf(QChar(0x2026));
    // With the mark inside, only the part before the first mark is compared: "Copy repo… to disk"
    // needs a tooltip that starts with "Copy repo" and is longer than the text shown.
    if (mark >= 0 && mark < text.size() - 1)
        return tip.size() <= text.size() || !tip.startsWith(text.left(mark));
    // A text that is nothing but the mark, as on a button for more choices, has nothing left out.
    if (!endsElided(text) || stem(text).isEmpty())
        return false;
    const int used = widget->fontMetrics().horizontalAdvance(text);
    // Eliding fills the room almost wholly. A text that ends more than a mark and a wide letter
    // short of it was written with its dots, such as "Save as…" on a broad button, and is whole.
    const int slack = widget->fontMetrics().horizontalAdvance(QStringLiteral("\u2026W"));
    if (used < room - slack)
        return false;
    // The tooltip must go on past the stem: for "Quarterly rep…", "Quarterly report" will do, but
    // "Quarterly rep" will not.
    return !(tip.startsWith(stem(text)) && tip.size() > stem(text).size());
}

QStringList labelFaults(const QLabel* label)
{
    // A label that shows a picture has no text to judge.
    if (label->text().isEmpty() || label->pixmap(Qt::ReturnByValue).isNull() == false)
        return {};
    const QString text = plainText(label->text());
    if (text.trimmed().isEmpty())
        return {};
    // contentsRect() already leaves out the frame, but not the label's margin, which is taken off
    // on each side here.
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QString quoted = QStringLiteral("\"%1\" (%2)").arg(text.simplified(), describe(label));
    if (label->wordWrap()) {
        // Wrapped text is judged by height alone: it is cut when the lines needed at the present
        // width are higher than the label. One pixel is forgiven.
        if (label->heightForWidth(label->width()) > label->height() + 1)
            return {QStringLiteral("cut text %1: %2 pixels high in %3")
                        .arg(quoted)
                        .arg(label->heightForWidth(label->width()))
                        .arg(label->height())};
        return {};
    }
    // Without wrapping, the widest line decides. Text too wide is reported as cut and goes no
    // further, so one label never gives two faults.
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    if (widest > room.width() + 1)
        return {QStringLiteral("cut text %1: %2 pixels wide in %3").arg(quoted).arg(widest).arg(room.width())};
    if (elidedWithoutWhole(label, text, room.width()))
        return {QStringLiteral("elided text %1 without its whole text").arg(quoted)};
    return {};
}

QStringList buttonFaults(const QAbstractButton* button)
{
    const QString text = button->text();
    if (text.trimmed().isEmpty())
        return {};
    // The icon takes its width and a gap of 4 pixels: a button 100 pixels wide with an icon of 16
    // leaves 80 for its text.
    const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const int room = button->width() - iconRoom;
    // The ampersand marks the shortcut letter and is not drawn as such, so "&Open" is measured as
    // "Open". The tooltip is searched for the text without it too.
    const int used = button->fontMetrics().horizontalAdvance(QString(text).remove('&'));
    const QString quoted = QStringLiteral("\"%1\" (%2)").arg(text, describe(button));
    // A button of the kit that elides its text keeps the whole in its tooltip.
    if (used > room && !plainText(button->toolTip()).contains(QString(text).remove('&')))
        return {QStringLiteral("cut text %1: %2 pixels wide in %3").arg(quoted).arg(used).arg(room)};
    if (used <= room && elidedWithoutWhole(button, text, room))
        return {QStringLiteral("elided text %1 without its whole text").arg(quoted)};
    return {};
}

QStringList fieldFaults(const QLineEdit* field)
{
    const QString hint = field->placeholderText();
    // The hint shows only while the field is empty, so a field with text in it is not judged.
    if (hint.isEmpty() || !field->text().isEmpty())
        return {};
    const QMargins margins = field->textMargins();
    // A line edit keeps a few pixels of its frame and of its own margin inside its contents rectangle.
    const int room = field->contentsRect().width() - margins.left() - margins.right() - 4;
    const int used = field->fontMetrics().horizontalAdvance(hint);
    const QString quoted = QStringLiteral("\"%1\" (%2)").arg(hint, describe(field));
    if (used > room)
        return {QStringLiteral("cut hint %1: %2 pixels wide in %3").arg(quoted).arg(used).arg(room)};
    if (endsElided(hint) && !plainText(field->toolTip()).startsWith(stem(hint)))
        return {QStringLiteral("elided hint %1 without its whole text").arg(quoted)};
    return {};
}

QStringList menuFaults(const QMenu* menu)
{
    QStringList faults;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator() || action->text().isEmpty())
            continue;
        // actionGeometry() wants a pointer to a non-const action, though it only looks the place
        // up.
        const QRect room = menu->actionGeometry(const_cast<QAction*>(action));
        // What follows the tab is the key shortcut, which the menu draws in a column of its own:
        // "&Open\tCtrl+O" is measured as "Open".
        const QString text = action->text().section('\t', 0, 0).remove('&');
        const int used = menu->fontMetrics().horizontalAdvance(text);
        // Too wide is cut. A text that ends in dots counts as elided only when it comes within 60
        // pixels of the item's width: in an item of 200, from 140 on. Shorter ones carry their
        // dots by intent, as for an action that opens a dialog.
        if (used > room.width())
            faults << QStringLiteral("cut menu item \"%1\" in %2").arg(text, describe(menu));
        else if (endsElided(text) && !action->toolTip().startsWith(stem(text)) && used >= room.width() - 60)
            faults << QStringLiteral("elided menu item \"%1\" without its whole text in %2").arg(text, describe(menu));
    }
    return faults;
}

bool showsOnScreen(const QWidget* widget)
{
    // isVisible() stays true for a widget that is scrolled out of its parent or clipped away; its
    // visible region is empty then.
    return widget->isVisible() && !widget->size().isEmpty() && !widget->visibleRegion().isEmpty();
}

/// Heads that the widget kit draws: the common dialogs', the message boxes', the web windows'.
bool isDrawnHead(const QWidget* widget)
{
    // The name must end this way, in any letter case: "DialogHead", "HeadBar" and "windowTitleBar"
    // match, "Header" does not. Class name and object name both count, so a plain widget can be
    // known by its object name.
    static const QRegularExpression name("Head(Widget|Bar)?$|TitleBar$", QRegularExpression::CaseInsensitiveOption);
    return name.match(QString::fromLatin1(widget->metaObject()->className())).hasMatch()
           || name.match(widget->objectName()).hasMatch();
}

QList<QWidget*> pageViews(QWidget* window)
{
    QList<QWidget*> views;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // inherits() goes by the class's name, so no web engine header is needed. findChildren()
        // also reaches into dialogs that are children of this window; their views belong to
        // another window and are left out.
        if (child->inherits("QWebEngineView") && child->window() == window)
            views << child;
    }
    return views;
}

/// The window of the root's that holds \a window: the window manager's frame round it, or the window itself.
xcb_window_t frameOf(xcb_connection_t* connection, const QString& window)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_window_t frame = window.toUInt();
    // Climbs from parent to parent until the next one is the root. A window manager that draws
    // frames puts the window into one, which is then the result; an unframed window is returned
    // itself. A window that is gone gives no reply and ends the climb with XCB_NONE.
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr), &std::free);
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root)
            return frame;
        frame = tree->parent;
    }
}

/// Where the window \a window lies with the window manager's frame round it, on the screen; the window's own place
/// when it has no frame.
QRect framedGeometry(const QString& window)
{
    const Connection connection = connect();
    if (xcb_connection_has_error(connection.get()))
        return drawnGeometry(window);
    const xcb_window_t frame = frameOf(connection.get(), window);
    // Any failure on the way, like a missing frame, falls back to the window's own place, so
    // frameAbove() then gives 0 rather than a false title bar.
    if (frame == XCB_NONE || QString::number(frame) == window)
        return drawnGeometry(window);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection.get(), xcb_get_geometry(connection.get(), frame), nullptr), &std::free);
    if (!geometry)
        return drawnGeometry(window);
    // X leaves the border out of width and height, while x and y are those of its outer corner. A
    // frame 300 wide with a border of 1 covers 302 pixels. Being a child of the root, it has its
    // position in screen coordinates.
    const int border = geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

/// How far the window manager's frame reaches above the window \a window: its title bar, if it gave one.
int frameAbove(const QString& window)
{
    // A window whose top is at 124 in a frame that starts at 100 has 24 pixels above it.
    return drawnGeometry(window).top() - framedGeometry(window).top();
}

/// Whether the window \a upper lies above the window \a lower on the screen, with their frames.
bool isAbove(const QString& upper, const QString& lower)
{
    // When the server cannot be asked, the answer is true, so that placementFaults() reports an
    // overlap instead of passing over it.
    const Connection connection = connect();
    if (xcb_connection_has_error(connection.get()))
        return true;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const xcb_window_t upperFrame = frameOf(connection.get(), upper);
    const xcb_window_t lowerFrame = frameOf(connection.get(), lower);
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection.get(), xcb_query_tree(connection.get(), root), nullptr), &std::free);
    if (!tree)
        return true;
    // The root's children come from the bottom of the stack to its top.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // A frame that is not among the root's children keeps -1 and counts as the lowest. Two windows
    // in one frame get the same place, and neither is above the other.
    int upperAt = -1, lowerAt = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (children[i] == upperFrame)
            upperAt = i;
        if (children[i] == lowerFrame)
            lowerAt = i;
    }
    return upperAt > lowerAt;
}

/// Lays \a widget, a window out of the window manager's hands, right below the window \a window and its frame.
bool stackBelow(const QWidget* widget, const QString& window)
{
    const Connection connection = connect();
    if (xcb_connection_has_error(connection.get()))
        return false;
    const xcb_window_t frame = frameOf(connection.get(), window);
    if (frame == XCB_NONE)
        return false;
    // The values must stand in the order of their bits in the mask: the sibling first, then the
    // mode. The sibling is the frame, not the window, because X restacks only against a window of
    // the same parent, here the root.
    const uint32_t values[] = {frame, XCB_STACK_MODE_BELOW};
    // The checked request waits for the server's verdict, so the new order is in force when this
    // returns true.
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection.get(), xcb_configure_window_checked(
                                                connection.get(), xcb_window_t(widget->winId()),
                                                XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values)),
        &std::free);
    return !error;
}

void pressKeys(const QString& window, const QStringList& keys)
{
    pressIn(window, keys);
}

} // namespace

QString idOf(const QWidget* window)
{
    // The id of the whole window: asking a child widget for winId() would turn it into a native
    // window of its own.
    return QString::number(window->window()->winId());
}

bool inSight(const QString& window)
{
    const Connection connection = connect();
    bool isNumber = false;
    const xcb_window_t id = window.toUInt(&isNumber);
    if (!isNumber || xcb_connection_has_error(connection.get()))
        return false;
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection.get(), xcb_get_window_attributes(connection.get(), id), nullptr),
        &std::free);
    // Viewable means that the window and all its ancestors are mapped. It may still be covered by
    // others or lie off the screen. A window that was destroyed gives no reply and is not in
    // sight.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QStringList nothingToSee(const QString& window, int headHeight)
{
    const QRect drawn = drawnGeometry(window);
    if (drawn.isEmpty())
        return {QStringLiteral("%1 is not on the screen").arg(window)};
    // bodyPicture() takes the head and three more rows, so a minimum must be left to look at:
    // under a head of 40, a window of 48 is refused, and one of 49 leaves six rows.
    if (drawn.height() <= headHeight + 8)
        return {
            QStringLiteral("%1 has no room below its head: %2 pixels high").arg(describe(window)).arg(drawn.height())};
    // Lives outside the condition, so that the last picture taken is still there to describe when
    // the time runs out.
    QImage picture;
    // Something must come, in a while: a page that loads shows its skeleton within moments.
    const bool shows = waitFor(
        [&] {
            picture = bodyPicture(window, headHeight);
            return !picture.isNull() && !isBlank(picture);
        },
        10000);
    if (shows)
        return {};
    const auto [colour, others] = dominant(picture);
    return {QStringLiteral("%1 shows nothing below its head: all %2 but for %3 pixels")
                .arg(describe(window), QColor(colour).name())
                .arg(others)};
}

QStringList nothingToSee(const QString& window, int headHeight, PageDriver& page)
{
    QStringList faults = nothingToSee(window, headHeight);
    // A page that is hidden, or smaller than half the window, is not what the window shows below its head.
    const QRect drawn = drawnGeometry(window);
    // The page counts in its own units and the window in screen pixels, so the page's size is
    // multiplied by its pixel ratio. At ratio 2, a window 1000 pixels wide needs an innerWidth of
    // at least 250.
    const QString shows =
        QStringLiteral("document.visibilityState === 'visible' && innerWidth * devicePixelRatio >= %1 && innerHeight * "
                       "devicePixelRatio >= %2")
            .arg(drawn.width() / 2)
            .arg((drawn.height() - headHeight) / 2);
    if (!page.waitUntil(shows)) {
        faults << QStringLiteral("the page of %1 is hidden or smaller than the window: %2")
                      .arg(describe(window),
                           page.evaluate("document.visibilityState + ' ' + innerWidth + 'x' + innerHeight").toString());
    }
    return faults;
}

QStringList nothingToSee(QWidget* window, int headHeight)
{
    QStringList faults;
    const QList<QWidget*> views = pageViews(window);
    // One view on the screen is enough, since a window may keep several pages and show one at a
    // time. A window without views is judged by its pixels alone.
    if (!views.isEmpty() && std::none_of(views.cbegin(), views.cend(), showsOnScreen))
        faults << QStringLiteral("the page of %1 is hidden or of no size").arg(describe(window));
    return faults + nothingToSee(idOf(window), headHeight);
}

QStringList titleFaults(const QString& title)
{
    if (title.trimmed().isEmpty())
        return {QStringLiteral("no title")};
    // The suite's name stands alone for the suite; the product is "Narvbox", one word, in every title.
    static const QRegularExpression secondName("\\bNARV\\b|Zedaze|\\bNarv\\s+[Bb]ox\\b|\\bNarvBox\\b|\\bNARVBOX\\b|"
                                               "office assist|Assistant Mini|Cloud Service");
    // The pattern heeds letter case, so another capitalisation of the name is a fault while the
    // accepted one passes. A title that does not mention the product at all passes too.
    if (secondName.match(title).hasMatch())
        return {QStringLiteral("the title \"%1\" names the product otherwise than \"Narvbox\"").arg(title)};
    return {};
}

QStringList headFaults(const QString& window, Head head)
{
    // What the window manager says of its frame, or else where its frame lies.
    const QList<quint32> extents = cardinals(window, "_NET_FRAME_EXTENTS");
    // The extents come in the order left, right, top, bottom, so the title bar is at index 2. The
    // larger figure counts, since a window manager may publish none: extents of 1, 1, 24, 5 give
    // 24 even when the geometry shows no difference.
    const int top = std::max(extents.size() == 4 ? int(extents.at(2)) : 0, frameAbove(window));
    // A frame's border is a few pixels; a title bar is more than that.
    constexpr int kBorderOnly = 4;
    QStringList faults;
    if (head != Head::WindowManager && top > kBorderOnly)
        faults << QStringLiteral("%1 draws its own head and has the window manager's title bar too (%2 pixels)")
                      .arg(describe(window))
                      .arg(top);
    if (head == Head::WindowManager && top <= kBorderOnly)
        faults << QStringLiteral("%1 has no title bar of the window manager's").arg(describe(window));
    const QString title = titleOf(window);
    // A window without a head may go without a title, but one that it does have is checked like
    // any other.
    if (head == Head::None && title.isEmpty())
        return faults;
    for (const QString& fault : titleFaults(title))
        faults << QStringLiteral("%1: %2").arg(describe(window), fault);
    return faults;
}

QStringList headFaults(QWidget* window, Head head)
{
    QStringList faults = headFaults(idOf(window), head);
    // Only from inside can a second head be seen: the window manager's bar is there, and a widget
    // below it draws another.
    if (head == Head::WindowManager) {
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            if (isDrawnHead(child) && showsOnScreen(child))
                faults << QStringLiteral("%1 has the window manager's title bar and draws its own head, %2")
                              .arg(describe(window), describe(child));
        }
    }
    return faults;
}

QStringList cutTexts(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren() leaves out the window itself, which may be a label or a button too.
    widgets.prepend(window);
    for (const QWidget* widget : std::as_const(widgets)) {
        // Hidden or fully clipped widgets cannot show a cut text, and the widgets of child windows
        // are left for a check of their own window.
        if (!showsOnScreen(widget) || widget->window() != window->window())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            faults += labelFaults(label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            faults += buttonFaults(button);
        else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            faults += fieldFaults(field);
    }
    // An open menu is a top-level window, not found among the window's children, so those of the
    // whole application are looked through, whichever window opened them.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (const auto* menu = qobject_cast<const QMenu*>(top); menu && menu->isVisible())
            faults += menuFaults(menu);
    }
    return faults;
}

// The whole search runs inside the page and comes back as one JSON text. An element that elides is
// judged by its title or label alone: 20 letters 400 pixels wide in a box of 100 leave about 5,
// fewer than the 8 asked for, and are a fault even with the whole text at hand. For other texts
// the climb stops at the first box that scrolls, since what lies outside it can be reached; then
// the text's visible boxes are compared with the visible controls, with a pixel of tolerance.
QStringList cutTexts(PageDriver& page)
{
    // Each element with text of its own: its text's boxes against each box above it that clips, and against the
    // controls beside it. An elided text is cut too, unless its title holds the whole.
    static const QString script = QStringLiteral(R"((() => {
        const faults = [];
        const shown = (e) => { const s = getComputedStyle(e); return s.visibility !== 'hidden' && s.display !== 'none'
            && e.getClientRects().length > 0; };
        const ownText = (e) => Array.from(e.childNodes).filter((n) => n.nodeType === 3 && n.textContent.trim());
        const name = (e) => (e.id ? '#' + e.id : e.tagName.toLowerCase() + (e.className && typeof e.className ===
            'string' ? '.' + e.className.trim().split(/\s+/).join('.') : ''));
        // What is seen of an element: its box within every box above it that clips, such as a list that scrolls.
        const seen = (e) => {
            let r = e.getBoundingClientRect();
            let left = r.left, top = r.top, right = r.right, bottom = r.bottom;
            for (let a = e.parentElement; a && a !== document.documentElement; a = a.parentElement) {
                const s = getComputedStyle(a);
                if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
                const c = a.getBoundingClientRect();
                left = Math.max(left, c.left); top = Math.max(top, c.top);
                right = Math.min(right, c.right); bottom = Math.min(bottom, c.bottom);
            }
            return { left, top, right, bottom };
        };
        const controls = Array.from(document.querySelectorAll('button, [role=button], a[href], input, select'))
            .filter(shown);
        for (const e of document.body.querySelectorAll('*')) {
            const texts = ownText(e);
            if (!texts.length || !shown(e)) continue;
            const text = e.textContent.trim().replace(/\s+/g, ' ');
            const style = getComputedStyle(e);
            if (style.textOverflow === 'ellipsis' && e.scrollWidth > e.clientWidth + 1) {
                const holder = e.closest('[title], [aria-label]');
                const whole = ((holder && (holder.title || holder.getAttribute('aria-label'))) || '').trim();
                if (!whole.includes(text))
                    faults.push('elided text "' + text + '" without its whole text (' + name(e) + ')');
                // What is left of a text cut to a few letters says nothing, even with its whole text at hand.
                else if (text.length > 4 && text.length * e.clientWidth / e.scrollWidth < 8)
                    faults.push('text "' + text + '" cut to ' + e.clientWidth + ' of its ' + e.scrollWidth + ' pixels (' + name(e) + ')');
                continue;
            }
            const range = document.createRange();
            const boxes = [];
            for (const t of texts) { range.selectNodeContents(t); boxes.push(...Array.from(range.getClientRects())); }
            let cut = null;
            for (let a = e; a && a !== document.body && a !== document.documentElement && !cut; a = a.parentElement) {
                const s = getComputedStyle(a);
                if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
                if (s.overflowX === 'auto' || s.overflowX === 'scroll' || s.overflowY === 'auto' || s.overflowY === 'scroll') break;
                const r = a.getBoundingClientRect();
                for (const b of boxes)
                    if (b.width > 0 && (b.right > r.right + 1 || b.left < r.left - 1 || b.bottom > r.bottom + 1 || b.top < r.top - 1))
                        cut = a;
            }
            if (cut) { faults.push('cut text "' + text + '" (' + name(e) + ' in ' + name(cut) + ')'); continue; }
            // Only what is seen of the text can run under a control: a row scrolled out of its list cannot.
            const view = seen(e);
            const visible = boxes.map((b) => ({ left: Math.max(b.left, view.left), top: Math.max(b.top, view.top),
                right: Math.min(b.right, view.right), bottom: Math.min(b.bottom, view.bottom) }))
                .filter((b) => b.right > b.left && b.bottom > b.top);
            for (const c of controls) {
                if (c === e || c.contains(e) || e.contains(c)) continue;
                // A menu or a dialog lies over the page on purpose.
                const layer = c.closest('dialog, [role=menu], [role=dialog], [role=alertdialog]');
                if (layer && !layer.contains(e)) continue;
                const r = seen(c);
                if (r.right <= r.left || r.bottom <= r.top) continue;
                if (visible.some((b) => b.left < r.right - 1 && b.right > r.left + 1 && b.top < r.bottom - 1 && b.bottom > r.top + 1)) {
                    faults.push('text "' + text + '" (' + name(e) + ') runs under ' + name(c));
                    break;
                }
            }
        }
        return JSON.stringify(faults);
    })())");
    const QVariant answer = page.evaluate(script);
    // A page without faults answers with an empty array, which is valid; an invalid value means
    // that the script gave no result, and must not pass for "no faults".
    if (!answer.isValid())
        return {QStringLiteral("the page did not answer")};
    QStringList faults;
    for (const QJsonValue& fault : QJsonDocument::fromJson(answer.toString().toUtf8()).array())
        faults << fault.toString();
    // An empty title is let through here, because titleFaults() would call it a fault and a page
    // need not have one.
    if (const QString title = page.evaluate("document.title").toString();
        !title.isEmpty() && !titleFaults(title).isEmpty())
        faults << QStringLiteral("the page's title: %1").arg(titleFaults(title).join(", "));
    return faults;
}

QStringList keyFaults(QWidget* window, bool closable)
{
    // Keys pressed here can close the window and even delete it. The guarded pointer turns null
    // then, which is why it is tested again after each step that handles events.
    QPointer<QWidget> guarded(window);
    QStringList faults = keyboardFaults(window);
    if (!closable || !guarded)
        return faults;
    // Keys pressed so far may have hidden the window, so it is brought back and made active before
    // Esc can be tried.
    if (!guarded->isVisible()) {
        guarded->show();
        guarded->activateWindow();
        // A window that its button closed for good has nothing left for Esc to close.
        if (!waitFor([&] { return !guarded || guarded->isActiveWindow(); }, 5000))
            return faults << QStringLiteral("%1 did not come back after Return").arg(describe(guarded));
        if (!guarded)
            return faults;
    }
    pressKeys(idOf(guarded), {"Escape"});
    // Hidden and deleted both count as closed, whatever the window does when it ends.
    if (!waitFor([&] { return !guarded || !guarded->isVisible(); }, 5000))
        faults << QStringLiteral("Esc does not close %1").arg(describe(guarded));
    return faults;
}

QStringList keyFaults(const QString& window, bool closable)
{
    // The first few stops of the round: each press must show where the focus went. A press that changes nothing
    // is the focus staying on the one control that it shows on, unless the window looks as before any Tab, with no
    // focus in sight.
    constexpr int kPresses = 4;
    QStringList faults;
    const QRect area = drawnGeometry(window);
    const QImage untouched = screenImage(area);
    // Two pictures are kept: this one moves on with each press, while the untouched one stays as
    // the window was before any Tab.
    QImage before = untouched;
    for (int press = 1; press <= kPresses; ++press) {
        pressKeys(window, {"Tab"});
        QImage after;
        // The mark of the focus is drawn some time after the key arrives, so the screen is looked
        // at again and again rather than once.
        const bool changed = waitFor(
            [&] {
                after = screenImage(drawnGeometry(window));
                return after != before;
            },
            3000);
        // If the first Tab changes nothing, the window still looks untouched and no focus is in
        // sight: a fault. If the second changes nothing after the first one did, the focus mark is
        // still there, and the round just ends below.
        if (!changed && after == untouched) {
            faults << QStringLiteral("Tab %1 of %2 lands where no focus shows").arg(press).arg(describe(window));
            break;
        }
        if (!changed)
            break;
        before = after;
    }
    // Esc comes last, since it takes the window away, and is tried even when the round ended
    // early.
    if (closable) {
        pressKeys(window, {"Escape"});
        if (!waitFor([&] { return !inSight(window); }, 5000))
            faults << QStringLiteral("Esc does not close %1").arg(describe(window));
    }
    return faults;
}

QStringList defaultButtonFaults(const QString& window, const std::function<bool()>& pressed)
{
    // Return goes to whatever has the focus, and a Tab before it can move that to another button,
    // so this belongs ahead of the checks that press Tab. The caller's condition tells that the
    // button has acted.
    pressKeys(window, {"Return"});
    if (!waitFor(pressed, 5000))
        return {QStringLiteral("Return does not take the default button of %1").arg(describe(window))};
    return {};
}

QStringList placementFaults(const QString& window, const QString& onTop)
{
    const QRect placed = drawnGeometry(window);
    if (placed.isEmpty())
        return {QStringLiteral("%1 is not on the screen").arg(window)};
    QStringList faults;
    // Read from the root window. The property holds x, y, width and height for each desktop, one
    // after the other; the first four numbers are used. Without a window manager that sets it,
    // this part is skipped.
    const QList<quint32> area = cardinals({}, "_NET_WORKAREA");
    if (area.size() >= 4) {
        const QRect work{int(area[0]), int(area[1]), int(area[2]), int(area[3])};
        if (!work.contains(placed))
            faults << QStringLiteral("%1 lies at %2,%3 %4x%5, off the work area %6,%7 %8x%9")
                          .arg(describe(window))
                          .arg(placed.x())
                          .arg(placed.y())
                          .arg(placed.width())
                          .arg(placed.height())
                          .arg(work.x())
                          .arg(work.y())
                          .arg(work.width())
                          .arg(work.height());
    }
    if (!onTop.isEmpty() && onTop != window) {
        const QRect above = drawnGeometry(onTop);
        // Overlapping is no fault by itself: the other window must also be the upper one, since
        // the placed window may well cover it.
        if (!above.isEmpty() && above.intersects(placed) && isAbove(onTop, window)) {
            const QRect covered = above.intersected(placed);
            faults << QStringLiteral("%1 lies %2x%3 pixels under %4")
                          .arg(describe(window))
                          .arg(covered.width())
                          .arg(covered.height())
                          .arg(describe(onTop));
        }
    }
    return faults;
}

QStringList edgeFaults(const QString& window)
{
    // The window with the window manager's frame, if it has one: the frame's border is an edge too.
    const QRect drawn = framedGeometry(window);
    if (drawn.isEmpty())
        return {QStringLiteral("%1 is not on the screen").arg(window)};
    // What lies behind is a window of the colour that this one has just inside its edge, as a white window behind a
    // white one: only an edge of its own tells them apart.
    const QImage inside = screenImage(drawn.adjusted(4, drawn.height() / 2, -4, -drawn.height() / 2 + 4));
    // Taken from a thin strip across the middle, four pixels in from the sides: rows 100 to 103 of
    // a window 200 high. Its most common colour leaves out letters that the strip happens to
    // cross.
    const QColor colour = QColor(dominant(inside.isNull() ? QImage(1, 1, QImage::Format_RGB32) : inside).first);
    // It takes no input: the pointer stays over what it was over, and a pop-up that goes when the pointer leaves
    // its control stays.
    QWidget behind(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus
                                | Qt::WindowTransparentForInput);
    // Showing the window must not take the focus, or a pop-up that closes when it loses it would
    // be gone before its edge is looked at.
    behind.setAttribute(Qt::WA_ShowWithoutActivating);
    behind.setAutoFillBackground(true);
    QPalette colours = behind.palette();
    colours.setColor(QPalette::Window, colour);
    behind.setPalette(colours);
    // Reaches 40 pixels out on every side, well past the points 18 pixels out that are probed
    // below.
    behind.setGeometry(drawn.adjusted(-40, -40, 40, 40));
    behind.show();
    // A new window comes up on top and covers the one to be checked, so it is moved below it as
    // soon as it is exposed. The order matters: being mapped later could raise it again.
    if (!QTest::qWaitForWindowExposed(&behind, 5000) || !stackBelow(&behind, window))
        return {QStringLiteral("nothing could be laid behind %1").arg(describe(window))};
    // Looked for beside a corner on the screen: a window that the window manager puts at the screen's edge has its
    // surroundings partly off it.
    const QRect around = drawn.adjusted(-18, -18, 18, 18);
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint corners[] = {around.topLeft(), around.topRight(), around.bottomLeft(), around.bottomRight()};
    // The first corner that lies on the screen is enough. If none does, the condition below never
    // holds, and the check ends with a fault instead of a guess.
    const auto onScreen = std::find_if(std::begin(corners), std::end(corners),
                                       [&](const QPoint& corner) { return screen.contains(corner); });
    const auto behindShows = [&] {
        return onScreen != std::end(corners) && screenImage(QRect(*onScreen, QSize(1, 1))).pixelColor(0, 0) == colour;
    };
    if (!waitFor(behindShows, 5000))
        return {QStringLiteral("nothing could be laid behind %1").arg(describe(window))};
    // The probe proves a single pixel. The pause gives the rest of the surroundings time to be
    // drawn.
    QTest::qWait(200);

    // Along each side, two pixels away from the corners: a pixel that differs from what lies behind, on the way in
    // from the window's outermost line a little way, where a drawn shadow or a margin may come first.
    const int depth = qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 ? 24 : 12;
    // One pixel wider on every side, which shifts the coordinates by one: the window's outermost
    // columns are 1 and w here, its outermost rows 1 and h.
    const QImage picture = screenImage(drawn.adjusted(-1, -1, 1, 1));
    const int w = drawn.width();
    const int h = drawn.height();
    QStringList melted;
    // Adds up the differences of the three channels. Against white, a grey of 247 differs by 8 in
    // each, 24 in all, and counts; 248 makes 21 and does not.
    const auto differs = [&](QPoint point) {
        const QColor a = picture.pixelColor(point);
        return std::abs(a.red() - colour.red()) + std::abs(a.green() - colour.green())
                   + std::abs(a.blue() - colour.blue())
               >= 24;
    };
    // Each side is walked from its start along "step", and from every point inwards along "in".
    // Some eight pixels at both ends are left out, since rounded corners show what lies behind.
    const struct
    {
        const char* name;
        QPoint start, step, in;
        int length;
    } lines[] = {
        {"top", {8, 1}, {1, 0}, {0, 1}, w - 16},
        {"bottom", {8, h}, {1, 0}, {0, -1}, w - 16},
        {"left", {1, 8}, {0, 1}, {1, 0}, h - 16},
        {"right", {w, 8}, {0, 1}, {-1, 0}, h - 16},
    };
    for (const auto& line : lines) {
        int seen = 0;
        for (int i = 0; i < line.length; ++i) {
            const QPoint edge = line.start + line.step * i;
            bool found = false;
            // Goes inwards only until the first pixel that differs, so a thin line is enough,
            // whether it is the outermost one or follows a margin.
            for (int d = 0; d < depth && !found; ++d)
                found = differs(edge + line.in * d);
            seen += found;
        }
        // Nine points in ten must show an edge: of 100, 90 pass and 89 do not. A side of 16 pixels
        // or less has no points to judge and is passed over.
        if (line.length > 0 && seen * 10 < line.length * 9)
            melted << line.name;
    }
    if (melted.isEmpty())
        return {};
    return {QStringLiteral("%1 shows no edge over a window of its colour %2 at its %3")
                .arg(describe(window), colour.name(), melted.join(", "))};
}

} // namespace test::census
