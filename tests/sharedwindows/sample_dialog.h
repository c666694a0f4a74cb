/*
 * Supplies a dialog whose behaviour tests can read from outside: initByArguments() keeps the
 * request and puts its file into the title, and getResultArguments() returns that same request.
 * Tests find the dialog by this title, so provide() has to run before a window is requested.
 */
#pragma once

#include "sharedwindows/windows/dialog_base.h"
#include "sharedwindows/windows/handler.h"

/// A shared dialog that is titled "sample <file>" after its latest request, and gives that request back as its result.
class SampleDialog : public KSharedWindowsDlgBase
{
public:
    using KSharedWindowsDlgBase::KSharedWindowsDlgBase;

    static void provide()
    {
        KSharedWindowsHandler::provide<SampleDialog>(KSharedWindowType::KSharedWindowType_HistoryDlg);
        KSharedWindowsHandler::provide<SampleDialog>(KSharedWindowType::KSharedWindowType_FileConflictDlg);
    }

    void initByArguments(const QMap<QString, QString>& arguments) override
    {
        m_arguments = arguments;
        setWindowTitle("sample " + arguments.value("file"));
    }

    int timesBuilt = 0;
    bool escapeCloses = true;

private:
    void initUi() override
    {
        ++timesBuilt;
        // An accepted close destroys the object, while hide() keeps it. A pointer held across a
        // close has to be a QPointer.
        setAttribute(Qt::WA_DeleteOnClose);
        resize(300, 200);
    }

    bool isEscapeCloseEnabled(QKeyEvent*) override { return escapeCloses; }
    QMap<QString, QString> getResultArguments() override { return m_arguments; }

    QMap<QString, QString> m_arguments;
};
