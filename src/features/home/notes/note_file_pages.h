#pragma once

#include <QWidget>

/// The notes tab's invitation to sign in, shown while nobody is signed in.
class NarvBoxNoteFileGuideLoginWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxNoteFileGuideLoginWidget(QWidget* parent = nullptr);

signals:
    /// The person wants to sign in.
    void btnClicked();
};

/// The notes tab's page for a page that could not be loaded, with a button that loads it again.
class NarvBoxNoteFileNetErrorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxNoteFileNetErrorWidget(QWidget* parent = nullptr);

signals:
    void btnClicked();
};

/// The notes tab where no notes site is configured: notes are an online account's, and this installation has none.
class NarvBoxNoteFileOnlineOnlyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxNoteFileOnlineOnlyWidget(QWidget* parent = nullptr);
};
