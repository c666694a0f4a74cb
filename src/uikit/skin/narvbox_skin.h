#pragma once

#include "platform/ui/skin/skin.h"

/// The add-on's own skin, from the folder "res" beside the module.
class NarvBoxSkin : public KSkin
{
    Q_OBJECT

public:
    /// The skin that is always shipped, and on which the others lie.
    static constexpr const char* baseSkinName = addOnBaseSkinName;

    static NarvBoxSkin* instance();

    /// Loads the skin and hands it to the draw helper, once. The application's style is left as it is.
    void initSkin();

private:
    NarvBoxSkin();

    bool m_initialised = false;
};

/// Knows which theme of file icons the person has chosen in the suite.
class NarvBoxIconThemeMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The folder for KFileIconProvider::initIconItems; empty when none is chosen.
    QString iconThemePath() const;
};
