#pragma once

#include "platform/ui/cfd_input_box_base.h"

/// Asking the person for files. The answer is empty when they cancel, or when the dialog's library is missing.
namespace narvbox::NarvBoxHelper {

/// Shows nothing without a parent. An empty \a confirmButton keeps the dialog's own text.
QString showCloudSaveFileDialog(QWidget* parent, const QString& title, const QString& confirmButton,
                                const QString& initialPath, const QString& businessFrom);
/// The same for opening. An empty \a suffix offers every format.
QStringList showCloudOpenFileDialog(QWidget* parent, const QString& title, const QString& confirmButton,
                                    const QString& suffix, bool allowMultiSel, bool noCloudMetaData,
                                    const QString& businessFrom);

/// Runs the dialog modally, in the colours of the skin.
QStringList runCloudFileDialog(QWidget* parent, const KCfdInputBoxBase::Parameters& parameters,
                               KCfdInputBoxBase::Mode mode, KCfdInputBoxBase::Flag flag = KCfdInputBoxBase::Flag::None);

} // namespace narvbox::NarvBoxHelper
