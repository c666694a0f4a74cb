#pragma once

#include <QMap>
#include <QStringList>

class QPalette;
class QWidget;

/// The suite's file dialog. It lives in a library of its own, "kcloudfiledialog", which is loaded when first needed.
class KCfdInputBoxBase
{
public:
    /// Named texts such as "Title" and "Filters"; a switch is "1" or "0".
    using Parameters = QMap<QString, QString>;

    enum class Mode { Save = 0, Open = 1 };
    /// In the save mode, Browse asks for an existing folder instead of a file name.
    enum class Flag { None = 0, Browse = 1 };

    /// The library's one export. The caller owns what it returns.
    using Factory = KCfdInputBoxBase* (*)();
    static constexpr char kFactoryName[] = "CreateCfdInputBoxProxy";

    virtual ~KCfdInputBoxBase() = default;

    virtual void setParameters(const Parameters& parameters) = 0;
    virtual void setPalette(const QPalette& palette) = 0;
    virtual void setDialogFlag(Flag flag) = 0;
    /// Shows the dialog modally. The chosen paths; none when it was cancelled.
    virtual QStringList exec(QWidget* parent, Mode mode) = 0;
};
