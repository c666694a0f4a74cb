#pragma once

#include <QCache>
#include <QListView>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>

class NarvBoxCommonScrollBarStyle;
class NarvBoxMiniSearchListModel;

/// Lays out and paints a result row: icon, highlighted name, time, size, location, a button that opens the location
/// while the row is hovered, and up to five highlighted snippets of content.
class NarvBoxMiniSearchListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct ItemRects
    {
        QRect icon;
        QRect title;
        QRect location;
        QRect locationButton;
        QRect time;
        QRect size;
        QRect snippets;
    };

    NarvBoxMiniSearchListDelegate(QObject* parent, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    virtual ItemRects calcItemRects(const QRect& rect, const QModelIndex& index) const;
    /// The characters of \a text that one of the words of \a keyword matches, as a search by name reads and compares
    /// them.
    static QVector<bool> highlightedCharacters(const QString& text, const QString& keyword);
    /// A snippet as rich text: the text escaped, its "<em>" pairs coloured as hits.
    static QString snippetHtml(const QString& text);
    /// Forgets the laid-out snippet lines, whose rows have gone.
    void forgetSnippets() { m_snippetLines.clear(); }

protected:
    virtual void drawBackground(QPainter* painter, const QStyleOptionViewItem& option) const;
    virtual void drawIcon(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    virtual void drawTitle(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                           const QModelIndex& index) const;
    virtual void drawLocation(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                              const QModelIndex& index) const;
    virtual void drawLocationButton(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                    const QModelIndex& index) const;
    virtual void drawTime(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    virtual void drawSize(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    virtual void drawSnippets(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    virtual void drawSnippetLine(QPainter* painter, const QRect& rect, const QString& text) const;
    virtual bool hasIcon(const QModelIndex& index) const;
    virtual bool hasTitle(const QModelIndex& index) const;
    virtual bool hasLocation(const QModelIndex& index) const;
    virtual bool hasLocationButton(const QModelIndex& index) const;
    virtual bool hasTime(const QModelIndex& index) const;
    virtual bool hasSize(const QModelIndex& index) const;
    virtual QMargins contentMargins() const;
    /// A snippet line laid out in \a font for a text rectangle \a width wide. Painting keeps each line that it lays
    /// out, for every row of a full list, so that paints and mouse moves only draw it.
    virtual QStaticText layOutSnippet(const QString& text, int width, const QFont& font) const;

private:
    bool hasPart(const QModelIndex& index, int part) const;

    int m_bandHeight;
    /// Laid-out snippet lines by their width and text.
    mutable QCache<QString, QStaticText> m_snippetLines;
};

/// The overlay scroll bar of a result list, shown while the mouse is over the list.
class NarvboxSearchListScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

public slots:
    void onRangeChanged(int minimum, int maximum) { setRange(minimum, maximum); }
    void onValueChanged(int value)
    {
        if (value != this->value())
            setValue(value);
    }
};

/// One result tab's list: tracks the mouse for the location button and reports opening and location clicks.
class NarvboxMiniSearchListView : public QListView
{
    Q_OBJECT

public:
    explicit NarvboxMiniSearchListView(QWidget* parent = nullptr);
    ~NarvboxMiniSearchListView() override;

    /// Each takes only its first non-null value.
    void setSearchModel(NarvBoxMiniSearchListModel* model);
    void setSearchDelegate(NarvBoxMiniSearchListDelegate* delegate);
    void setTabName(const QString& name) { m_tabName = name; }
    QString tabName() const { return m_tabName; }

signals:
    void itemIconClicked(const QModelIndex& index);
    void itemDoubleClicked(const QString& tab, const QModelIndex& index);

public slots:
    void onRecentActivated(const QModelIndex& index);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect locationButtonRect(const QModelIndex& index) const;

    NarvBoxMiniSearchListModel* m_model = nullptr;
    NarvBoxMiniSearchListDelegate* m_delegate = nullptr;
    NarvboxSearchListScrollBar* m_overlay;
    NarvBoxCommonScrollBarStyle* m_scrollStyle;
    QString m_tabName;
};
