#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

/// A plain guide page: a picture over a title and a line of text, in the middle of the page.
class NarvBoxEasyGuideWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxEasyGuideWidget(QWidget* parent = nullptr);

protected:
    QLabel* pictureLabel() const { return m_picture; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }
    QVBoxLayout* guideLayout() const { return m_layout; }

private:
    QLabel* m_picture;
    QLabel* m_title;
    QLabel* m_text;
    QVBoxLayout* m_layout;
};
