#pragma once

#include "support/base/runner.h"

/// The address of a scene of the gallery, the page that shows the toolkit at work.
inline QString galleryScene(const QString& name)
{
    return test::testProgram("pages/gallery/index.html") + "?" + name;
}
