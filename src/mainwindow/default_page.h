#pragma once

#include <QWidget>

/// The page in sight until a tab's page is shown: the product's picture, name and motto.
class NarvBoxDefaultWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxDefaultWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
