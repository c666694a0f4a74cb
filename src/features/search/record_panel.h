#pragma once

#include "uikit/widgets/flat_button.h"

#include <QLayout>
#include <QMap>
#include <QStyle>
#include <QWidget>

/// Lays its items out in rows from left to right, wrapping at the right edge. An added item goes first.
class NarvBoxMiniFlowLayout : public QLayout
{
    Q_OBJECT

public:
    NarvBoxMiniFlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing);
    ~NarvBoxMiniFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return m_items.size(); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return doLayout({0, 0, width, 0}, true); }
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;

private:
    int doLayout(const QRect& rect, bool testOnly) const;
    int spacingFor(int own, QStyle::PixelMetric metric, Qt::Orientation orientation, QWidget* widget) const;
    void relayout();

    QList<QLayoutItem*> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
};

/// One search record as a chip that searches it again.
class NarvBoxMiniRecordItem : public NarvBoxFlatButton
{
    Q_OBJECT

public:
    NarvBoxMiniRecordItem(const QString& text, QWidget* parent);

    QString fullText() const { return m_text; }

signals:
    void sigRecordItemClicked(const QString& text);

public slots:
    void onClicked();

private:
    QString m_text;
};

/// The last searches, newest first, with "Clear Records".
class NarvBoxMiniSearchRecordWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxMiniSearchRecordWidget(QWidget* parent = nullptr);

    bool isEmpty() const { return m_records.isEmpty(); }
    QStringList records() const { return m_records; }
    NarvBoxMiniRecordItem* chip(const QString& text) const { return m_items.value(text); }

signals:
    void setRecordToSearch(const QString& text);
    void clearRecords();

public slots:
    void onAddSearchRecord(const QString& text);
    void onClearRecords();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void removeChip(const QString& text);

    QStringList m_records;
    QMap<QString, NarvBoxMiniRecordItem*> m_items;
    QWidget* m_chipArea;
    NarvBoxMiniFlowLayout* m_flow;
};
