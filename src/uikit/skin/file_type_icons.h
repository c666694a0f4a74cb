#pragma once

#include "uikit/skin/lazy_icon_engine.h"

/// The icon of a kind of file, from the one picture that is configured for it.
class KFileTypeIconEngine : public KLazyIconEngine
{
public:
    explicit KFileTypeIconEngine(QString path);

    /// Such as "filetypeicon_pdf". Here and below, a suffix has no dot.
    static QString iconNameForSuffix(const QString& suffix);
    /// The picture that the online-file configuration names, or else the platform's icon.
    static QIcon iconForSuffix(const QString& suffix);

    QString key() const override;
    QIconEngine* clone() const override;

protected:
    void loadSources() override;
    QString firstFile() const override { return m_path; }

private:
    QString m_path;
};

/// As KFileTypeIconEngine::iconForSuffix, with the skin's list icon as the last resort.
QIcon getFileListTypeIcon(const QString& suffix);
