#pragma once

#include <QDialog>

/// Whether the embedded browser can be used. It is installed with the program, so there is nothing to wait for; but
/// the engine would abort the whole process at its first page if the program that renders pages were missing.
class KxCefPluginState
{
public:
    enum State { Missing = 0, Ready = 1 };

    /// Starts nothing.
    static State state();
};

/// Shown while the browser is missing. It is accepted as soon as the browser has been installed.
class KCefLoadingProgressDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KCefLoadingProgressDlg(QWidget* parent = nullptr);
};
